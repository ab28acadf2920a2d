#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/desktop/data_folder.hpp"
#include "platform/headless/plain_text_measure.hpp"
#include "platform/scenery_layer.hpp"

namespace chitayka {

// No window and no speaker: every play and platform request is recorded, and the
// last display list is kept, so that tests and scripts can look at what a child
// would see and hear.
class HeadlessBackend : public Backend {
public:
    struct Play {
        std::string clip;
        float volume;
        double time;
    };
    // One line per event as it happens: "sound CLIP VOLUME", "log LINE", "url LINK", "quit".
    using EventSink = std::function<void(const std::string& event)>;

    explicit HeadlessBackend(std::string dataFolder, Vec2 screenSize = {1280, 800});

    Vec2 screenSize() const override { return screenSize_; }
    TextMeasure& textMeasure() override { return measure_; }
    std::optional<std::string> readPackagedFile(const std::string& path) const override { return data_.read(path); }
    bool hasPackagedFile(const std::string& path) const override { return data_.has(path); }
    void present(const DisplayList& list) override { lastFrame_ = list; }
    void playSound(const SoundClip& clip, float volume, double time) override;
    void quit() override;
    void openUrl(const std::string& link) override;
    void log(const std::string& line) override;
    // Writes the file beside the settings when a save folder is set; without one it is
    // kept here only, as a browser's download leaves the game. Either way it is
    // recorded, and "saved WHERE" is an event.
    SavedFile saveFile(const std::string& name, const std::string& text) override;

    struct Saved {
        std::string name;
        std::string text;
    };
    void setSaveFolder(std::string folder) { saveFolder_ = std::move(folder); }
    const std::vector<Saved>& savedFiles() const { return saved_; }
    SoundCapture* soundCapture() override { return capture_; }
    // The microphone a recording hears (a file, or a test's own); none by default.
    void useSoundCapture(SoundCapture* capture) { capture_ = capture; }

    void setEventSink(EventSink sink) { sink_ = std::move(sink); }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // As a phone's browser reports them, in window pixels.
    void setSafeArea(EdgeInsets insets) { safeArea_ = insets; }
    EdgeInsets safeArea() const override { return safeArea_; }

    const std::vector<Play>& plays() const { return plays_; }
    const std::vector<std::string>& logs() const { return logs_; }
    const std::vector<std::string>& urls() const { return urls_; }
    bool quitRequested() const { return quit_; }
    const DisplayList& lastFrame() const { return lastFrame_; }
    // Takes scenery as a browser does (off by default, as a window draws it all): the
    // layer the last frame handed over, or none.
    void setPlaysScenery(bool on) { playsScenery_ = on; }
    bool playsScenery() const override { return playsScenery_; }
    void showScenery(const SceneryLayer* layer) override { scenery_ = layer ? std::optional(*layer) : std::nullopt; }
    const std::optional<SceneryLayer>& scenery() const { return scenery_; }
    void clearRecords();

private:
    void emit(const std::string& event);

    DataFolder data_;
    Vec2 screenSize_;
    EdgeInsets safeArea_;
    PlainTextMeasure measure_;
    EventSink sink_;
    std::vector<Play> plays_;
    std::vector<std::string> logs_;
    std::vector<std::string> urls_;
    std::string saveFolder_;
    std::vector<Saved> saved_;
    bool quit_ = false;
    DisplayList lastFrame_;
    bool playsScenery_ = false;
    std::optional<SceneryLayer> scenery_;
    SoundCapture* capture_ = nullptr;
};

}  // namespace chitayka
