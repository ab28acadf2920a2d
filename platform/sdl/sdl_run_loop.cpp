// The frame loop of the window: input, one engine frame, pacing on the display's beat,
// and sleeping while nothing on the screen changes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine.hpp"
#include "platform/kit/frame_report.hpp"
#include "platform/sdl/app_presence.hpp"
#include "platform/sdl/key_events.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace chitayka {

int SdlBackend::run(Engine& engine)
{
    // The game's clock starts with its first frame, not when the window opened: loading the
    // first screen takes a moment that no wait of the screen should lose.
    startCounter_ = SDL_GetPerformanceCounter();
    clock_.start(0);
    double screenshotAt = options_.screenshotPath.empty() ? -1 : std::max(0.0, options_.screenshotAfter);
    bool firstFrame = true;
    double due = 0;
    FrameReport report(options_.report, options_.reportFrames, options_.startedAt);
    pacer_.restart(0);
    engine.setDrawOnlyChanges(true);  // nothing but the engine's frame writes to the tree
    while (!quitRequested_) {
        if (!firstFrame) waitForNextFrame(engine, due, screenshotAt);
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event, engine);
        // Away, nothing runs (no frame, no timed wake-up) until the app is back.
        while (clock_.paused() && !quitRequested_) waitForEvent(engine, -1);
        if (quitRequested_) break;

        double frameStart = secondsSinceStart();
        bool screenshotDue = screenshotAt >= 0 && frameStart >= screenshotAt;
        if (screenshotDue) captureNextFrame();
        engine.runFrame(frameStart);
        // Coming to rest, the screen shows exactly what the last frame holds.
        if (!engine.isAnimating())
            if (DirtyRegion settled = shown_.settle(boundsAt(shown_.viewport(), frameStart)); !settled.isEmpty())
                draw(settled, frameStart);
        bool wasFirstFrame = firstFrame;
        firstFrame = false;
        if (screenshotDue) return saveScreenshot() ? 0 : 1;
        if (report.active())
            if (std::optional<std::string> line = report.afterFrame(workDoneAt_ - frameStart)) {
                log(*line);
                return 0;
            }
        // The audio device takes a while to open: the first frame does not wait for it.
        if (wasFirstFrame) startSound();
        // A present that waited for the display has just met its beat.
        if (vsync_ && presented_) pacer_.restart(secondsSinceStart());
        due = pacer_.nextDue(secondsSinceStart());
    }
    return 0;
}

// Until the next beat while something moves; until something happens while nothing does.
void SdlBackend::waitForNextFrame(Engine& engine, double due, double screenshotAt)
{
    double now = secondsSinceStart();
    FrameWait wait = engine.nextFrame(now, pacer_.period(), screenshotAt);
    // A measured run draws every frame, whether anything moves or not.
    if (options_.report != SdlOptions::Report::None) wait = {FrameWait::Kind::NextBeat, 0};
    if (wait.kind == FrameWait::Kind::NextBeat) {
        if (wait.beats > 1) due = pacer_.skipBeats(wait.beats - 1);
        if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        return;
    }
    waitForEvent(engine, wait.kind == FrameWait::Kind::Event ? -1 : wait.until);
    pacer_.restart(secondsSinceStart());
}

// Sleeps until input or a window event comes, or until `until` (negative: no limit).
void SdlBackend::waitForEvent(Engine& engine, double until)
{
    SDL_Event event;
    int got = 0;
    if (until < 0) {
        got = SDL_WaitEvent(&event);
    } else {
        // Woken a little early rather than late: the frames until the wake-up run normally.
        int milliseconds = static_cast<int>(std::floor((until - secondsSinceStart()) * 1000));
        got = SDL_WaitEventTimeout(&event, std::max(1, milliseconds));
    }
    if (got) handleEvent(event, engine);
}

void SdlBackend::handleEvent(const SDL_Event& event, Engine& engine)
{
    if (std::optional<Presence> presence = presenceChangeOf(event))
        *presence == Presence::Away ? goAway(engine) : comeBack(engine);
    switch (event.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // A finger or button held when the window goes to the background may never be released here.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (std::optional<PointerEvent> up = pointer_.cancel()) engine.queuePointer(*up);
                    break;
                // What was on the screen is gone, or in other places: the next frame draws it all.
                case SDL_WINDOWEVENT_EXPOSED: shown_.forget(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    followWindowSurface();
                    shown_.forget();
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: pacer_.setPeriod(displayPeriod()); break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: shown_.forget(); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: handlePointerEvent(event, engine); break;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            if (std::optional<KeyEvent> key = keyEventFrom(event)) engine.queueKey(*key);
            break;
        default: break;
    }
}
// The game's clock and its sound stop where they are; a finger down is let go, as no release may come.
void SdlBackend::goAway(Engine& engine)
{
    if (clock_.paused()) return;
    clock_.pause(counterSeconds());
    if (audio_) audio_->pause(true);
    if (std::optional<PointerEvent> up = pointer_.cancel()) engine.queuePointer(*up);
}

// Everything goes on from where it stopped; what the window showed may be gone.
void SdlBackend::comeBack(Engine& engine)
{
    if (!clock_.paused()) return;
    engine.skipWallClock(clock_.resume(counterSeconds()));
    if (audio_) audio_->pause(false);
    pacer_.restart(secondsSinceStart());
    shown_.forget();
}

void SdlBackend::handlePointerEvent(const SDL_Event& event, Engine& engine)
{
    std::optional<PointerEvent> pointer;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: pointer = fromFinger(event.type, event.tfinger); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: pointer = fromMouseButton(event.type, event.button); break;
        case SDL_MOUSEMOTION: pointer = fromMouseMotion(event.motion); break;
        default: break;
    }
    if (pointer) engine.queuePointer(*pointer);
}

std::optional<PointerEvent> SdlBackend::fromFinger(Uint32 type, const SDL_TouchFingerEvent& finger)
{
    PointerSource source{PointerSource::Kind::Finger, static_cast<std::int64_t>(finger.fingerId)};
    Vec2 output = screenSize();
    Vec2 at{finger.x * output.x, finger.y * output.y};  // touches come normalised to 0..1
    if (type == SDL_FINGERDOWN) return pointer_.press(source, at);
    if (type == SDL_FINGERMOTION) return pointer_.move(source, at);
    return pointer_.release(source, at);
}

std::optional<PointerEvent> SdlBackend::fromMouseButton(Uint32 type, const SDL_MouseButtonEvent& button)
{
    // A touch also arrives as a made-up mouse click; the finger has already counted.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return std::nullopt;
    PointerSource mouse{PointerSource::Kind::Mouse, 0};
    Vec2 at = windowToOutput(static_cast<float>(button.x), static_cast<float>(button.y));
    return type == SDL_MOUSEBUTTONDOWN ? pointer_.press(mouse, at) : pointer_.release(mouse, at);
}

std::optional<PointerEvent> SdlBackend::fromMouseMotion(const SDL_MouseMotionEvent& motion)
{
    if (motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    Vec2 at = windowToOutput(static_cast<float>(motion.x), static_cast<float>(motion.y));
    return pointer_.move(PointerSource{PointerSource::Kind::Mouse, 0}, at);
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
