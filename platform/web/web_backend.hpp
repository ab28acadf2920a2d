#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/kit/pointer_tracker.hpp"
#include "platform/kit/shown_frame.hpp"
#include "platform/scenery_layer.hpp"
#include "platform/web/web_capture.hpp"

namespace chitayka {

// The game in a browser's page. The page's JavaScript layer (web/) does what only a
// browser can: it draws each display list on a canvas, decodes pictures and sounds,
// and hands over the pointer, the keys and the packaged files it has fetched.
//
// Files come in two kinds: texts (layouts, lists) whose bytes the page hands over
// before the game starts, and pictures and recordings that the page keeps itself.
// A recording's clip exists as soon as the game asks for it and gets its samples
// when the page has decoded them; until then it plays nothing, except that a play
// asked for shortly before the samples come (a letter tapped, its recording fetched
// and decoded on this first use) is played as they come.
//
// The canvas keeps what it shows between frames, so a frame draws only where its
// display list differs from the last one (ShownFrame), as the desktop does.
//
// Looping scenery (the menu's turning sun) is played by the page itself, as a small layer
// of elements over the canvas that the browser's compositor animates (web/scenery.js):
// the page builds it when the engine hands it over in another form, and is told each
// frame where its loops stand, so that it keeps the engine's time.
class WebBackend : public Backend {
public:
    WebBackend();

    // What the page tells the game.
    // The canvas's pixels; the safe-area insets are read again with them (a turn changes both).
    void setScreenSize(Vec2 pixels);
    void addFile(const std::string& path, std::optional<std::string> bytes);
    void soundDecoded(const std::string& path, std::vector<float> samples);
    PointerTracker& pointer() { return pointer_; }
    // Coming to rest, the canvas shows exactly what the last frame holds.
    void settle();
    // The canvas lost what it showed (its pixels went, the page came back): all of it next frame.
    void forgetShown() { shown_.forget(); }
    bool quitRequested() const { return quitRequested_; }
    // Off, the scenery is drawn on the canvas frame by frame, as without a layer (for the
    // page's tests that compare the canvas's pixels); the layer goes at once.
    void setPlaysScenery(bool on);
    bool playsScenery() const override { return playsScenery_; }
    void showScenery(const SceneryLayer* layer) override;

    Vec2 screenSize() const override { return screenSize_; }
    EdgeInsets safeArea() const override { return safeArea_; }
    TextMeasure& textMeasure() override { return measure_; }
    std::optional<std::string> readPackagedFile(const std::string& path) const override;
    bool hasPackagedFile(const std::string& path) const override;
    SoundClip readPackagedSound(const std::string& path) const override;
    void present(const DisplayList& list) override;
    void playSound(const SoundClip& clip, float volume, double time) override;
    void playBeforeSamples(const SoundClip& clip, float volume, double time) override;
    void quit() override;
    void openUrl(const std::string& link) override;
    void log(const std::string& line) override;
    // A download the browser keeps where it keeps downloads.
    SavedFile saveFile(const std::string& name, const std::string& text) override;
    SoundCapture* soundCapture() override { return &capture_; }

private:
    class CanvasMeasure : public TextMeasure {
    public:
        int lineWidth(std::string_view line, int pixelSize) override;
        int lineHeight(int pixelSize) override;
        int lineSkip(int pixelSize) override { return lineHeight(pixelSize); }
    };

    int pictureId(const std::string& path);
    ItemBounds boundsAt(const Viewport& viewport) const;
    void draw(const DirtyRegion& region);
    void drawItem(const DrawItem& item, const Viewport& viewport);
    void drawText(const DrawItem& item, const Viewport& viewport);

    // A play of a clip whose samples had not come yet, by the clip's name.
    struct LatePlay {
        float volume;
        double askedAt;  // the page's clock
    };

    Vec2 screenSize_{1280, 800};
    std::map<std::string, LatePlay> latePlays_;
    EdgeInsets safeArea_;
    std::map<std::string, std::optional<std::string>> files_;  // every packaged file; texts with their bytes
    // Clips handed out, filled in when their recording is decoded. Mutable: asking for a
    // clip is a read of the packaged files, and the clip is made on the first ask.
    mutable std::map<std::string, std::shared_ptr<ClipData>> sounds_;
    std::map<std::string, int> pictureIds_;
    CanvasMeasure measure_;
    PointerTracker pointer_;
    ShownFrame shown_;
    WebCapture capture_;
    bool quitRequested_ = false;
    bool playsScenery_ = true;
    bool sceneryShown_ = false;
    SceneryLayer shownScenery_;  // what the page's layer was built from
};

}  // namespace chitayka
