#include "platform/sdl/sdl_backend.hpp"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "platform/desktop/file_capture.hpp"
#include "platform/desktop/open_link.hpp"
#include "platform/desktop/saved_file.hpp"
#include "platform/sdl/sdl_capture.hpp"
#include "platform/sdl/renderer_setup.hpp"

namespace chitayka {

namespace {

constexpr const char* kFontPath = "fonts/Andika-Regular.ttf";
// Textures that no frame has drawn for this long are freed; a screen's own come back at once.
constexpr double kTextKeepSeconds = 3;
constexpr double kPictureKeepSeconds = 30;

WindowHandle openWindow(const SdlOptions& options)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowHandle window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags));
    if (!window) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    return window;
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options)
    : options_(options),
      data_(options.dataFolder),
      fontFile_(std::async(std::launch::async, [this] { return data_.read(kFontPath); })),
      window_(openWindow(options_)),
      startCounter_(SDL_GetPerformanceCounter())
{
    OpenedRenderer opened = openRenderer(*window_, options_.renderer);
    renderer_ = std::move(opened.renderer);
    windowPixels_ = opened.windowPixels;
    windowPixelsBacked_ = std::move(opened.pixelsBacked);
    software_ = windowPixels_ != nullptr;
    vsync_ = opened.vsync;
    log("renderer: " + opened.choice);
    pacer_.setPeriod(displayPeriod());
    std::optional<std::string> font = fontFile_.get();
    if (!font) log(std::string("no font, labels stay blank: ") + kFontPath);
    fonts_ = std::make_unique<FontSet>(font ? std::move(*font) : std::string{});
    makeDrawing();
    if (!options_.microphonePath.empty())
        capture_ = std::make_unique<FileCapture>(options_.microphonePath);
    else
        capture_ = std::make_unique<SdlCapture>([this](const std::string& line) { log(line); });
}

void SdlBackend::startSound()
{
    if (!options_.sound || audio_) return;
    audio_ = std::make_unique<AudioOutput>([this](const std::string& line) { log(line); });
    for (const HeldPlay& held : heldPlays_) audio_->play(held.clip, held.volume);
    heldPlays_.clear();
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::adoptDecodedPictures(DecodedPictures pictures)
{
    pictures_->adoptDecoded(std::move(pictures), secondsSinceStart());
}

// What draws with the renderer: pictures, labels and the painter, all made with it.
void SdlBackend::makeDrawing()
{
    pictures_ = std::make_unique<PictureCache>(*renderer_, [this](const std::string& path) { return data_.read(path); });
    texts_ = std::make_unique<TextRenderer>(*renderer_, *fonts_);
    painter_ = std::make_unique<Painter>(*renderer_, *pictures_, *texts_);
    painter_->setWindowPixels(windowPixels_);
}

// A resized window has a new surface; the software renderer and all it made go with the old one.
void SdlBackend::followWindowSurface()
{
    if (!software_) return;
    waitForWindowPixels();  // before the old surface goes
    painter_.reset();
    texts_.reset();
    pictures_.reset();
    renderer_.reset();
    OpenedRenderer opened = openSoftwareRenderer(*window_);
    if (!opened.renderer) throw std::runtime_error(std::string("no renderer for the resized window: ") + SDL_GetError());
    renderer_ = std::move(opened.renderer);
    windowPixels_ = opened.windowPixels;
    windowPixelsBacked_ = std::move(opened.pixelsBacked);
    makeDrawing();
    shown_.forget();
}

void SdlBackend::waitForWindowPixels()
{
    if (windowPixelsBacked_.valid()) windowPixelsBacked_.get();
}

Vec2 SdlBackend::screenSize() const
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

std::optional<std::string> SdlBackend::readPackagedFile(const std::string& path) const { return data_.read(path); }

bool SdlBackend::hasPackagedFile(const std::string& path) const { return data_.has(path); }

void SdlBackend::present(const DisplayList& list)
{
    double now = secondsSinceStart();
    Vec2 output = screenSize();
    Viewport viewport = Viewport::fit(output, list.canvasSize);
    PixelRect screen{0, 0, static_cast<int>(std::lround(output.x)), static_cast<int>(std::lround(output.y))};
    // A screenshot shows the frame exactly; otherwise what moved by less than a pixel's half can wait.
    float tolerance = captureRequested_ ? 0.0f : ShownFrame::kUnseenPixels;
    draw(shown_.update(list, viewport, screen, boundsAt(viewport, now), tolerance), now);
}

// Where items lie on the screen, as the painter sets them for this viewport. Valid until
// the next call: each caller asks for it as it uses it.
ItemBounds SdlBackend::boundsAt(const Viewport& viewport, double now)
{
    boundsViewport_ = viewport;
    boundsNow_ = now;
    return [this](const DrawItem& item) { return painter_->boundsOf(item, boundsViewport_, boundsNow_); };
}

void SdlBackend::draw(DirtyRegion region, double now)
{
    // The GPU's back buffer holds nothing of earlier frames: it is drawn whole or not at all,
    // and whole when it is to be read back.
    if (!software_ && (!region.isEmpty() || captureRequested_)) region = DirtyRegion::all();
    if (!region.isEmpty()) {
        waitForWindowPixels();
        painter_->paint(shown_.list(), shown_.bounds(), shown_.viewport(), region, screenSize(), now);
    }
    if (captureRequested_) {
        captured_ = readFrame(*renderer_);
        captureRequested_ = false;
    }
    lastDrawn_ = region;
    presented_ = !region.isEmpty();
    if (presented_) showOnScreen(region);
    if (software_ || !presented_) workDoneAt_ = secondsSinceStart();  // else set before the wait for the display
    dropStaleTextures(now);
}

void SdlBackend::showOnScreen(const DirtyRegion& region)
{
    if (!software_) {
        // The work ends where the wait for the display begins.
        SDL_RenderFlush(renderer_.get());
        workDoneAt_ = secondsSinceStart();
        SDL_RenderPresent(renderer_.get());
        return;
    }
    SDL_RenderFlush(renderer_.get());
    void* pixelsBefore = windowPixels_->pixels;
    int shown = 0;
    if (region.whole) {
        shown = SDL_UpdateWindowSurface(window_.get());
    } else {
        shownRects_.clear();
        for (const PixelRect& rect : region.rects) shownRects_.push_back({rect.x, rect.y, rect.w, rect.h});
        shown = SDL_UpdateWindowSurfaceRects(window_.get(), shownRects_.data(), static_cast<int>(shownRects_.size()));
    }
    // Some platforms hand the window a fresh buffer after each update, holding an older
    // frame or nothing; a failed update leaves the screen as it was. Either way the next
    // frame draws it all.
    if (shown != 0 || windowPixels_->pixels != pixelsBefore) shown_.forget();
}

std::optional<CapturedFrame> SdlBackend::redrawWholeAndCapture()
{
    captureRequested_ = true;
    draw(DirtyRegion::all(), secondsSinceStart());
    return takeCapturedFrame();
}

void SdlBackend::playSound(const SoundClip& clip, float volume, double /*time*/)
{
    // Plays go out as they come: a frame's latency is below what a child could hear. Those of
    // the first frame wait the moment until the device is open.
    if (audio_) audio_->play(clip, volume);
    else if (options_.sound) heldPlays_.push_back({clip, volume});
}

void SdlBackend::openUrl(const std::string& link)
{
    if (!openLink(link)) log("could not open " + link);
}

void SdlBackend::log(const std::string& line) { std::clog << line << '\n'; }

SavedFile SdlBackend::saveFile(const std::string& name, const std::string& text)
{
    SavedFile saved = writeIntoFolder(std::filesystem::path(options_.settingsPath).parent_path().string(), name, text);
    if (saved.way == SavedFile::Way::Failed) log("could not save " + name + ": " + saved.where);
    return saved;
}

std::optional<CapturedFrame> SdlBackend::takeCapturedFrame()
{
    std::optional<CapturedFrame> frame = std::move(captured_);
    captured_.reset();
    return frame;
}

std::string SdlBackend::rendererName() const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// The display's refresh period, where it says; the pacer's default where it does not (a virtual display).
double SdlBackend::displayPeriod() const
{
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0;
    return 1.0 / mode.refresh_rate;
}

double SdlBackend::counterSeconds() const
{
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double SdlBackend::secondsSinceStart() const { return clock_.gameTime(counterSeconds()); }

void SdlBackend::dropStaleTextures(double now)
{
    if (now - lastSweep_ < 1) return;
    lastSweep_ = now;
    texts_->dropUnusedSince(now - kTextKeepSeconds);
    pictures_->dropUnusedSince(now - kPictureKeepSeconds);
}

}  // namespace chitayka
