#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.hpp"

namespace chitayka::testing {

// The screen that opens `screen` when that is not the menu (the parents' own
// screens open from the parents' screen); null for a screen the menu opens.
const char* openedFrom(const std::string& screen);

// What must hold however a child plays, checked frame by frame while the monkey
// plays. The monkey tells of every touch and key it gives and of every change of
// screen; after each frame the rules look at what was heard and logged. The first
// rule broken is kept, in words.
class MonkeyRules {
public:
    enum class Input { Pointer, Back, Typing };

    explicit MonkeyRules(std::string homeScreen) : home_(std::move(homeScreen)) {}

    // A fresh engine: its time starts again, nothing but the settings carries over.
    void launched();
    // An event queued for the next frame.
    void input(Input kind);
    // A screen was loaded after `playsBefore` plays of this launch had been heard.
    void screenLoaded(const std::string& name, size_t playsBefore);
    // A frame at `time` has run; `plays` and `logs` are all of this launch so far.
    void frameRan(double time, const std::vector<HeadlessBackend::Play>& plays, const std::vector<std::string>& logs);

    // Keeps `what` as the rule broken, unless one broke before.
    void breaks(const std::string& what);
    bool broken() const { return !broken_.empty(); }
    const std::string& whatBroke() const { return broken_; }
    const std::string& screen() const { return screen_; }
    const std::map<std::string, int>& visits() const { return visits_; }
    // Screens asked for that have no layout yet.
    const std::vector<std::string>& missingScreens() const { return missing_; }

    // The pace of a syllable run: one syllable every 2.5 s.
    static constexpr double kSyllableSeconds = 2.5;

private:
    struct Load {
        std::string name;
        size_t playsBefore;
    };
    void heard(const HeadlessBackend::Play& play, double frameTime);
    void loaded(const std::string& name);
    void logged(const std::string& line);

    const std::string home_;
    std::string broken_;
    std::string screen_;
    std::map<std::string, int> visits_;
    std::vector<std::string> missing_;
    std::vector<Load> pendingLoads_;
    size_t playsSeen_ = 0;
    size_t logsSeen_ = 0;
    double lastTime_ = -1;
    long frame_ = 0;

    // Touches and keys.
    long inputs_ = 0;
    long lastInputFrame_ = -1000;
    Input lastInput_ = Input::Pointer;
    std::string screenAtLastInput_;
    bool touchedSinceLoad_ = false;
    int loadsSinceInput_ = 0;

    // The last syllable that a run spoke by itself, no touch just before it.
    double lastRunSyllableTime_ = -1;
    long inputsAtLastRunSyllable_ = -1;
    std::string lastRunSyllable_;
};

}  // namespace chitayka::testing
