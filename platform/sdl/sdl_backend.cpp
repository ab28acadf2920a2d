#include "platform/sdl/sdl_backend.hpp"

#include <iostream>
#include <stdexcept>

#include "platform/desktop/open_link.hpp"
#include "platform/sdl/driver_libraries.hpp"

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

// The hardware renderer with vsync where there is one; the software renderer when
// asked for, or when the hardware one will not start (a virtual display without GL).
RendererHandle openRenderer(SDL_Window& window, bool software)
{
    if (!software) {
        DriverLibraries driver;
        RendererHandle accelerated(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        driver.keepLoadedUntilExit();
        if (accelerated) return accelerated;
    }
    // Pixels go straight to the window, not through a GL texture SDL would otherwise set up
    // behind the software renderer: the software path then needs no GL at all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RendererHandle fallback(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
    if (!fallback) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    return fallback;
}

// The software renderer may carry the vsync flag, yet it never waits for the display.
bool presentsWithVsync(SDL_Renderer& renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options)
    : options_(options),
      data_(options.dataFolder),
      window_(openWindow(options_)),
      renderer_(openRenderer(*window_, options_.softwareRenderer)),
      vsync_(presentsWithVsync(*renderer_)),
      startCounter_(SDL_GetPerformanceCounter())
{
    pictures_ = std::make_unique<PictureCache>(
        *renderer_, [this](const std::string& path) { return data_.read(path); });
    std::optional<std::string> font = data_.read(kFontPath);
    if (!font) log(std::string("no font, labels stay blank: ") + kFontPath);
    texts_ = std::make_unique<TextRenderer>(*renderer_, font.value_or(std::string{}));
    painter_ = std::make_unique<Painter>(*renderer_, *pictures_, *texts_);
    if (options_.sound) audio_ = std::make_unique<AudioOutput>([this](const std::string& line) { log(line); });
}

SdlBackend::~SdlBackend() = default;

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
    painter_->paint(list, screenSize(), now);
    if (captureRequested_) {
        captured_ = readFrame(*renderer_);
        captureRequested_ = false;
    }
    SDL_RenderPresent(renderer_.get());
    dropStaleTextures(now);
}

void SdlBackend::playSound(const SoundClip& clip, float volume, double /*time*/)
{
    // Plays go out as they come: a frame's latency is below what a child could hear.
    if (audio_) audio_->play(clip, volume);
}

void SdlBackend::openUrl(const std::string& link)
{
    if (!openLink(link)) log("could not open " + link);
}

void SdlBackend::log(const std::string& line) { std::clog << line << '\n'; }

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

double SdlBackend::secondsSinceStart() const
{
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::dropStaleTextures(double now)
{
    if (now - lastSweep_ < 1) return;
    lastSweep_ = now;
    texts_->dropUnusedSince(now - kTextKeepSeconds);
    pictures_->dropUnusedSince(now - kPictureKeepSeconds);
}

}  // namespace chitayka
