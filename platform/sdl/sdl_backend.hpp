#pragma once

#include <SDL.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/desktop/data_folder.hpp"
#include "platform/kit/pointer_tracker.hpp"
#include "platform/frame_pacer.hpp"
#include "platform/kit/shown_frame.hpp"
#include "platform/kit/pausable_clock.hpp"
#include "platform/sdl/audio_output.hpp"
#include "platform/sdl/frame_capture.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_options.hpp"
#include "platform/sdl/sdl_runtime.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace chitayka {

class Engine;

// The game in a real window: SDL's renderer draws the display lists, mouse and
// touch become the engine's pointer, an audio device plays the one-shots.
//
// A frame draws only what changed since the screen last showed: nothing at all when
// nothing did. SDL's software renderer draws into the window's own pixels, which stay
// from frame to frame, so it draws and presents only the dirty rectangles; a GPU's
// renderer draws the whole frame whenever anything changed.
class SdlBackend : public Backend {
public:
    // Opens the window; throws std::runtime_error when there is no display to open it on.
    explicit SdlBackend(const SdlOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Runs frames until the window is closed or the game quits; the exit status.
    int run(Engine& engine);
    // Pictures decoded before the window could draw them: the first frames draw them without
    // decoding them again.
    void adoptDecodedPictures(DecodedPictures pictures);

    Vec2 screenSize() const override;
    TextMeasure& textMeasure() override { return *fonts_; }
    std::optional<std::string> readPackagedFile(const std::string& path) const override;
    bool hasPackagedFile(const std::string& path) const override;
    void present(const DisplayList& list) override;
    void playSound(const SoundClip& clip, float volume, double time) override;
    void quit() override { quitRequested_ = true; }
    void openUrl(const std::string& link) override;
    void log(const std::string& line) override;
    // Into the folder of the settings file, the game's data folder.
    SavedFile saveFile(const std::string& name, const std::string& text) override;
    SoundCapture* soundCapture() override { return capture_.get(); }

    // The next present() also reads its frame back, before it reaches the screen.
    void captureNextFrame() { captureRequested_ = true; }
    std::optional<CapturedFrame> takeCapturedFrame();
    // Draws what the screen shows again, all of it, and reads it back: what the frames
    // drawn in parts must add up to.
    std::optional<CapturedFrame> redrawWholeAndCapture();
    // What the last frame drew: nothing, some rectangles or the whole window.
    const DirtyRegion& lastDrawn() const { return lastDrawn_; }
    // True when presenting waits for the display's refresh, so frames need no other pacing.
    bool hasVsync() const { return vsync_; }
    bool drawsInSoftware() const { return software_; }
    SDL_Window& window() const { return *window_; }
    std::string rendererName() const;

private:
    // The game's clock: the seconds since the run started, less every span away.
    double secondsSinceStart() const;
    double counterSeconds() const;
    void goAway(Engine& engine);
    void comeBack(Engine& engine);
    void handleEvent(const SDL_Event& event, Engine& engine);
    void handlePointerEvent(const SDL_Event& event, Engine& engine);
    std::optional<PointerEvent> fromFinger(Uint32 type, const SDL_TouchFingerEvent& finger);
    std::optional<PointerEvent> fromMouseButton(Uint32 type, const SDL_MouseButtonEvent& button);
    std::optional<PointerEvent> fromMouseMotion(const SDL_MouseMotionEvent& motion);
    Vec2 windowToOutput(float x, float y) const;
    void waitForNextFrame(Engine& engine, double due, double screenshotAt);
    void waitForEvent(Engine& engine, double until);
    double displayPeriod() const;
    ItemBounds boundsAt(const Viewport& viewport, double now);
    void draw(DirtyRegion region, double now);
    void showOnScreen(const DirtyRegion& region);
    void makeDrawing();
    void followWindowSurface();
    void waitForWindowPixels();
    void dropStaleTextures(double now);
    bool saveScreenshot();
    // Opens the audio device, once the first frame is on the screen, and plays what was asked for before.
    void startSound();

    // Declared in the order they are made: the sound stops first on the way out, and
    // textures and fonts go before the renderer that made them, SDL itself last.
    SdlOptions options_;
    DataFolder data_;
    std::future<std::optional<std::string>> fontFile_;  // read while SDL starts and opens the window
    SdlRuntime runtime_;
    WindowHandle window_;
    RendererHandle renderer_;
    SDL_Surface* windowPixels_ = nullptr;  // the window's, drawn into by the software renderer; null on a GPU
    std::future<void> windowPixelsBacked_;  // see OpenedRenderer::pixelsBacked
    bool software_ = true;
    bool vsync_ = false;
    std::unique_ptr<FontSet> fonts_;  // kept across renderers: the engine measures labels with it
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<AudioOutput> audio_;
    struct HeldPlay {
        SoundClip clip;
        float volume;
    };
    std::vector<HeldPlay> heldPlays_;  // asked for before the audio device was open
    std::unique_ptr<SoundCapture> capture_;  // closed before the audio subsystem goes
    PointerTracker pointer_;
    ShownFrame shown_;
    FramePacer pacer_;
    double workDoneAt_ = 0;  // when the last frame's work ended: before any wait for the display
    bool presented_ = false;  // whether the last frame reached the screen
    DirtyRegion lastDrawn_;
    // Where the painter places items, as boundsAt last asked: held here, so that the
    // function it gives holds only a pointer and asks for no memory each frame.
    Viewport boundsViewport_;
    double boundsNow_ = 0;
    std::vector<SDL_Rect> shownRects_;  // scratch for showOnScreen, kept for the room it has
    Uint64 startCounter_ = 0;
    PausableClock clock_;  // on counterSeconds; it starts with the first frame
    double lastSweep_ = 0;
    bool quitRequested_ = false;
    bool captureRequested_ = false;
    std::optional<CapturedFrame> captured_;
};

}  // namespace chitayka
