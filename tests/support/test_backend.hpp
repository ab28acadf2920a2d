#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.hpp"

namespace chitayka::testing {

// The headless backend on the packaged data as a test arranges it: files put in
// place of packaged ones (a list of its own, a layout written by the test) or taken
// away (a fault in the data on a child's tablet). Every clip heard is kept whole,
// so that a clip made at run time can be compared sample by sample.
class TestBackend : public HeadlessBackend {
public:
    struct Heard {
        SoundClip clip;
        double time;
    };

    TestBackend() : HeadlessBackend(CHITAYKA_DATA_DIR) {}

    // `text` in place of the packaged file at `path`, or as a file of its own.
    void put(const std::string& path, std::string text) { changes_[path] = std::move(text); }
    void takeAway(const std::string& path) { changes_[path] = std::nullopt; }

    std::optional<std::string> readPackagedFile(const std::string& path) const override
    {
        auto change = changes_.find(path);
        return change != changes_.end() ? change->second : HeadlessBackend::readPackagedFile(path);
    }
    bool hasPackagedFile(const std::string& path) const override
    {
        auto change = changes_.find(path);
        return change != changes_.end() ? change->second.has_value() : HeadlessBackend::hasPackagedFile(path);
    }

    void playSound(const SoundClip& clip, float volume, double time) override
    {
        heard_.push_back({clip, time});
        HeadlessBackend::playSound(clip, volume, time);
    }
    // Every clip heard, whole, in the order of plays().
    const std::vector<Heard>& heardWhole() const { return heard_; }

    // Forgets what was heard, logged and asked for; the files stay as the test put them.
    void clearRecords()
    {
        HeadlessBackend::clearRecords();
        heard_.clear();
    }
    // The lines logged, one a line, for a failure's message.
    std::string logText() const
    {
        std::string text;
        for (const std::string& line : logs()) text += line + "\n";
        return text;
    }

private:
    std::map<std::string, std::optional<std::string>> changes_;  // nullopt: taken away
    std::vector<Heard> heard_;
};

}  // namespace chitayka::testing
