#include "platform/web/web_backend.hpp"

#include <algorithm>
#include <cmath>

#include "platform/kit/links.hpp"
#include "platform/kit/item_geometry.hpp"
#include "platform/web/browser.hpp"
#include "platform/web/scenery_json.hpp"

namespace chitayka {

namespace {

// The browser's recordings: the same as the desktop's WAV files, compressed.
constexpr const char* kSoundExtension = ".mp3";
// How late a play may still sound once its recording has come: a tap's answer, not a surprise.
constexpr double kLatePlayWindow = 1.0;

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

void WebBackend::setScreenSize(Vec2 pixels)
{
    screenSize_ = pixels;
    safeArea_ = browser::safeArea();
}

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
    auto late = latePlays_.find(path);
    if (late == latePlays_.end()) return;
    LatePlay play = late->second;
    latePlays_.erase(late);
    if (browser::now() - play.askedAt <= kLatePlayWindow && !clip->samples.empty())
        browser::playSamples(clip->name, clip->samples.data(), static_cast<int>(clip->samples.size()), play.volume);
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
    Viewport viewport = Viewport::fit(screenSize_, list.canvasSize);
    PixelRect screen{0, 0, static_cast<int>(std::lround(screenSize_.x)), static_cast<int>(std::lround(screenSize_.y))};
    draw(shown_.update(list, viewport, screen, boundsAt(viewport), ShownFrame::kUnseenPixels));
}

void WebBackend::setPlaysScenery(bool on)
{
    playsScenery_ = on;
    if (!on) showScenery(nullptr);
}

// The page builds its layer again only when it changed in more than where its loops stand.
void WebBackend::showScenery(const SceneryLayer* layer)
{
    if (!layer) {
        if (sceneryShown_) browser::hideScenery();
        sceneryShown_ = false;
        return;
    }
    if (!sceneryShown_ || !layer->sameShape(shownScenery_)) {
        browser::showScenery(sceneryJson(*layer, [this](const std::string& path) { return pictureId(path); }));
        shownScenery_ = *layer;
        sceneryShown_ = true;
    }
    browser::syncScenery(sceneryPhases(*layer));
}

void WebBackend::settle() { draw(shown_.settle(boundsAt(shown_.viewport()))); }

// Where an item's pixels may land. A label's lines may reach past its box, and letters a
// little past what was measured of them.
ItemBounds WebBackend::boundsAt(const Viewport& viewport) const
{
    return [viewport](const DrawItem& item) {
        PixelRect box = boxBoundsOf(item, viewport);
        if (item.kind != DrawItem::Kind::Text) return box;
        Vec2 lines = item.linesSize + Vec2{2.0f, 2.0f} * static_cast<float>(item.outlinePixels);
        int overhang = 2 + item.pixelSize / 4;
        return unionOf(box, boundsOfTurnedBox(viewport.toScreen(item.center), Vec2{std::fabs(item.size.x) * viewport.scale, 0} + lines,
                                              item.angle, overhang));
    };
}

void WebBackend::draw(const DirtyRegion& region)
{
    if (region.isEmpty()) return;
    const DisplayList& list = shown_.list();
    const std::vector<PixelRect>& bounds = shown_.bounds();
    browser::beginFrame(list.background, region.whole ? std::vector<PixelRect>{} : region.rects);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (!region.whole && std::none_of(region.rects.begin(), region.rects.end(),
                                          [&](const PixelRect& rect) { return overlaps(bounds[i], rect); }))
            continue;
        drawItem(list.items[i], shown_.viewport());
    }
    browser::endFrame();
}

void WebBackend::drawItem(const DrawItem& item, const Viewport& viewport)
{
    if (item.color.a <= 0.5f / 255) return;
    Vec2 center = viewport.toScreen(item.center);
    Vec2 size = item.size * viewport.scale;
    switch (item.kind) {
        case DrawItem::Kind::Panel:
            browser::drawPanel(center, size, item.angle, item.color, item.cornerRadius * viewport.scale);
            break;
        case DrawItem::Kind::Picture:
            browser::drawPicture(pictureId(item.picture), center, size, item.angle, item.color, item.preserveAspect);
            break;
        case DrawItem::Kind::Text: drawText(item, viewport); break;
    }
}

// The lines as the engine set them, placed in the label's box as the desktop places them.
void WebBackend::drawText(const DrawItem& item, const Viewport& viewport)
{
    if (isBlank(item.text)) return;
    Vec2 box = Vec2{std::fabs(item.size.x), std::fabs(item.size.y)} * viewport.scale;
    Vec2 offset = alignedOffset(box, item.linesSize, item.hAlign, item.vAlign);
    Vec2 mirror{item.size.x < 0 ? -1.0f : 1.0f, item.size.y < 0 ? -1.0f : 1.0f};
    offset = {offset.x * mirror.x, offset.y * mirror.y};  // a mirrored label mirrors its alignment too
    // The label turns about its box's centre, so its offset within the box turns with it.
    Vec2 center = viewport.toScreen(item.center) + turned(offset, item.angle);
    int outline = item.outlineColor.a > 0.5f / 255 ? item.outlinePixels : 0;
    browser::drawTextLines(joinLines(item.lines), item.pixelSize, center, item.linesSize, item.angle, mirror,
                           item.color, static_cast<int>(item.hAlign), outline, item.outlineColor);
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

void WebBackend::playBeforeSamples(const SoundClip& clip, float volume, double /*time*/)
{
    if (clip && clip->samples.empty()) latePlays_[clip->name] = {volume, browser::now()};
}

void WebBackend::quit()
{
    quitRequested_ = true;
    browser::leavePage();
}

SavedFile WebBackend::saveFile(const std::string& name, const std::string& text)
{
    if (browser::offerDownload(name, text)) return {SavedFile::Way::Downloaded, name};
    log("could not offer " + name + " as a download");
    return {SavedFile::Way::Failed, "the page refused the download"};
}

void WebBackend::openUrl(const std::string& link)
{
    // A browser has no store app to follow a store link to: it opens the store's page instead.
    if (isOpenableLink(link))
        browser::openLink(storePageOnTheWeb(link));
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
