// The frame loop of the window: input, one engine frame, pacing, and sleeping
// while nothing on the screen changes.
#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace chitayka {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// The earlier of two wake-up times, either of which may be negative for none.
double earliestWake(double a, double b)
{
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

}  // namespace

int SdlBackend::run(Engine& engine)
{
    double screenshotAt = options_.screenshotPath.empty() ? -1 : std::max(0.0, options_.screenshotAfter);
    bool firstFrame = true;
    while (!quitRequested_) {
        double now = secondsSinceStart();
        double nextWake = earliestWake(engine.routines().nextWakeTime(), screenshotAt);
        if (!firstFrame && mayWaitForInput(engine, now, nextWake)) waitForInput(engine, now, nextWake);
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event, engine);
        if (quitRequested_) break;

        double frameStart = secondsSinceStart();
        bool screenshotDue = screenshotAt >= 0 && frameStart >= screenshotAt;
        if (screenshotDue) captureNextFrame();
        engine.runFrame(frameStart);
        firstFrame = false;
        if (screenshotDue) return saveScreenshot() ? 0 : 1;
        pace(frameStart);
    }
    return 0;
}

bool SdlBackend::mayWaitForInput(const Engine& engine, double now, double nextWake) const
{
    if (engine.isAnimating() || pointer_.isHeld()) return false;
    return nextWake < 0 || nextWake - now > kFrameSeconds;
}

// Sleeps until something happens: input, a window event, or the next timed wake-up.
void SdlBackend::waitForInput(Engine& engine, double now, double nextWake)
{
    SDL_Event event;
    int got = 0;
    if (nextWake < 0) {
        got = SDL_WaitEvent(&event);
    } else {
        // Woken a little early rather than late: the frames until the wake-up run normally.
        int milliseconds = static_cast<int>(std::floor((nextWake - now) * 1000));
        got = SDL_WaitEventTimeout(&event, std::max(1, milliseconds));
    }
    if (got) handleEvent(event, engine);
}

void SdlBackend::pace(double frameStart) const
{
    if (vsync_) return;
    double remaining = frameStart + kFrameSeconds - secondsSinceStart();
    if (remaining > 0) SDL_Delay(static_cast<Uint32>(remaining * 1000));
}

void SdlBackend::handleEvent(const SDL_Event& event, Engine& engine)
{
    switch (event.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: handlePointerEvent(event, engine); break;
        default: break;  // window changes need nothing: the next frame draws at the new size
    }
}

void SdlBackend::handlePointerEvent(const SDL_Event& event, Engine& engine)
{
    std::optional<PointerEvent> pointer;
    Vec2 output = screenSize();
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            PointerSource finger{PointerSource::Kind::Finger, static_cast<std::int64_t>(event.tfinger.fingerId)};
            Vec2 at{event.tfinger.x * output.x, event.tfinger.y * output.y};  // touches come normalised to 0..1
            if (event.type == SDL_FINGERDOWN) pointer = pointer_.press(finger, at);
            else if (event.type == SDL_FINGERMOTION) pointer = pointer_.move(finger, at);
            else pointer = pointer_.release(finger, at);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch also arrives as a made-up mouse click; the finger already counted.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            PointerSource mouse{PointerSource::Kind::Mouse, 0};
            Vec2 at = windowToOutput(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            pointer = event.type == SDL_MOUSEBUTTONDOWN ? pointer_.press(mouse, at) : pointer_.release(mouse, at);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 at = windowToOutput(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            pointer = pointer_.move(PointerSource{PointerSource::Kind::Mouse, 0}, at);
            break;
        }
        default: break;
    }
    if (pointer) engine.queuePointer(*pointer);
}

// Window coordinates to the renderer's pixels, which differ on high-density displays.
Vec2 SdlBackend::windowToOutput(float x, float y) const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    Vec2 output = screenSize();
    if (width <= 0 || height <= 0) return {x, y};
    return {x * output.x / static_cast<float>(width), y * output.y / static_cast<float>(height)};
}

bool SdlBackend::saveScreenshot()
{
    std::optional<CapturedFrame> frame = takeCapturedFrame();
    if (!frame) {
        log(std::string("no screenshot: the frame could not be read back: ") + SDL_GetError());
        return false;
    }
    std::string error;
    if (!savePng(*frame, options_.screenshotPath, error)) {
        log("no screenshot: " + options_.screenshotPath + ": " + error);
        return false;
    }
    return true;
}

}  // namespace chitayka
