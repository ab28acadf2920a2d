#include "platform/web/web_backend.hpp"

#include <algorithm>
#include <cmath>

#include "platform/kit/links.hpp"
#include "platform/web/browser.hpp"

namespace chitayka {

namespace {

// The browser's recordings: the same as the desktop's WAV files, compressed.
constexpr const char* kSoundExtension = ".mp3";
// Layouts of labels that no frame has drawn for this long are forgotten.
constexpr double kLabelKeepSeconds = 3;

// A turn by `degrees` clockwise on screen (y points down).
Vec2 turned(Vec2 point, float degrees)
{
    float angle = radians(degrees);
    float cs = std::cos(angle), sn = std::sin(angle);
    return {point.x * cs - point.y * sn, point.x * sn + point.y * cs};
}

// Where a laid-out label sits in its box, as the offset of its centre from the box's centre.
Vec2 alignedOffset(Vec2 box, Vec2 content, HAlign hAlign, VAlign vAlign)
{
    Vec2 slack = (box - content) * 0.5f;
    float x = hAlign == HAlign::Left ? -slack.x : hAlign == HAlign::Right ? slack.x : 0;
    float y = vAlign == VAlign::Top ? -slack.y : vAlign == VAlign::Bottom ? slack.y : 0;
    return {x, y};
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    return joined;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

WebBackend::WebBackend() = default;

void WebBackend::addFile(const std::string& path, std::optional<std::string> bytes) { files_[path] = std::move(bytes); }

void WebBackend::soundDecoded(const std::string& path, std::vector<float> samples)
{
    std::shared_ptr<ClipData>& clip = sounds_[path];
    if (!clip) {
        clip = std::make_shared<ClipData>();
        clip->name = path;
    }
    // A clip is filled once: a voice that plays it never sees its samples move.
    if (clip->samples.empty()) clip->samples = std::move(samples);
}

std::optional<std::string> WebBackend::readPackagedFile(const std::string& path) const
{
    auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

bool WebBackend::hasPackagedFile(const std::string& path) const { return files_.count(path) != 0; }

SoundClip WebBackend::readPackagedSound(const std::string& path) const
{
    if (!hasPackagedFile(path + kSoundExtension)) return nullptr;
    std::shared_ptr<ClipData>& clip = sounds_[path];
    if (!clip) {
        clip = std::make_shared<ClipData>();
        clip->name = path;
    }
    if (clip->samples.empty()) browser::wantSound(path);
    return clip;
}

void WebBackend::present(const DisplayList& list)
{
    double now = browser::now();
    Viewport viewport = Viewport::fit(screenSize_, list.canvasSize);
    browser::beginFrame(list.background);
    for (const DrawItem& item : list.items) {
        if (item.color.a <= 0.5f / 255) continue;
        Vec2 center = viewport.toScreen(item.center);
        Vec2 size = item.size * viewport.scale;
        switch (item.kind) {
            case DrawItem::Kind::Panel:
                browser::drawPanel(center, size, item.angle, item.color, item.cornerRadius * viewport.scale);
                break;
            case DrawItem::Kind::Picture:
                browser::drawPicture(pictureId(item.picture), center, size, item.angle, item.color, item.preserveAspect);
                break;
            case DrawItem::Kind::Text: drawText(item, viewport, now); break;
        }
    }
    browser::endFrame();
    if (now - lastSweep_ >= 1) {
        lastSweep_ = now;
        labels_.dropUnusedSince(now - kLabelKeepSeconds);
    }
}

void WebBackend::drawText(const DrawItem& item, const Viewport& viewport, double now)
{
    if (isBlank(item.text)) return;
    Vec2 box = Vec2{std::fabs(item.size.x), std::fabs(item.size.y)} * viewport.scale;
    LabelRequest request;
    request.text = item.text;
    request.fontSize = item.fontSize;
    request.bestFit = item.bestFit;
    request.minSize = item.minSize;
    request.maxSize = item.maxSize;
    request.boxWidth = static_cast<int>(std::lround(box.x));
    request.boxHeight = static_cast<int>(std::lround(box.y));
    request.scale = viewport.scale;
    request.hAlign = item.hAlign;
    const LabelLines& laid = labels_.get(request, now);

    Vec2 content{static_cast<float>(laid.width), static_cast<float>(laid.height)};
    Vec2 offset = alignedOffset(box, content, item.hAlign, item.vAlign);
    Vec2 mirror{item.size.x < 0 ? -1.0f : 1.0f, item.size.y < 0 ? -1.0f : 1.0f};
    offset = {offset.x * mirror.x, offset.y * mirror.y};  // a mirrored label mirrors its alignment too
    // The label turns about its box's centre, so its offset within the box turns with it.
    Vec2 center = viewport.toScreen(item.center) + turned(offset, item.angle);
    // A thin outline still shows: at least one pixel, as on the desktop.
    int outline = item.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(item.outlineWidth * viewport.scale))) : 0;
    if (item.outlineColor.a <= 0.5f / 255) outline = 0;
    browser::drawTextLines(joinLines(laid.lines), laid.pixelSize, center, content, item.angle, mirror, item.color,
                           static_cast<int>(item.hAlign), outline, item.outlineColor);
}

int WebBackend::pictureId(const std::string& path)
{
    auto [it, added] = pictureIds_.emplace(path, static_cast<int>(pictureIds_.size()));
    if (added) browser::namePicture(it->second, path);
    return it->second;
}

void WebBackend::playSound(const SoundClip& clip, float volume, double /*time*/)
{
    if (!clip || clip->samples.empty()) return;
    browser::playSamples(clip->name, clip->samples.data(), static_cast<int>(clip->samples.size()), volume);
}

void WebBackend::quit()
{
    quitRequested_ = true;
    browser::leavePage();
}

void WebBackend::openUrl(const std::string& link)
{
    if (isOpenableLink(link))
        browser::openLink(link);
    else
        log("could not open " + link);
}

void WebBackend::log(const std::string& line) { browser::log(line); }

int WebBackend::CanvasMeasure::lineWidth(std::string_view line, int pixelSize)
{
    if (line.empty()) return 0;
    return browser::measureLineWidth(std::string(line), pixelSize);
}

int WebBackend::CanvasMeasure::lineHeight(int pixelSize) { return browser::fontLineHeight(pixelSize); }

}  // namespace chitayka
