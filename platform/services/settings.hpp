#pragma once

#include <map>
#include <optional>
#include <string>

namespace chitayka {

// Where the settings live: one small file on a desktop, memory in tests.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> read() = 0;
    // Replaces the stored text as a whole: never half-written.
    virtual bool writeAtomically(const std::string& text) = 0;
    // Moves a damaged file out of the way, keeping it for a look later.
    virtual void setAside() = 0;
};

// Integers by key, written through on every change.
class Settings {
public:
    explicit Settings(SettingsStore& store);

    int getInt(const std::string& key, int defaultValue) const;
    void setInt(const std::string& key, int value);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // What went wrong when the stored file was read, if anything.
    const std::string& loadProblem() const { return loadProblem_; }

private:
    void save();
    SettingsStore& store_;
    std::map<std::string, int> values_;
    std::string loadProblem_;
};

// Keeps settings in memory only.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> text;
    int setAsideCount = 0;
    std::optional<std::string> read() override { return text; }
    bool writeAtomically(const std::string& t) override
    {
        text = t;
        return true;
    }
    void setAside() override
    {
        ++setAsideCount;
        text.reset();
    }
};

}  // namespace chitayka
