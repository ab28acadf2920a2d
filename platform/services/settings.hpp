#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace chitayka {

// What reading a store found.
struct StoredSettings {
    enum class State {
        Missing,   // nothing stored yet
        Found,     // `text` is what is stored
        TooLong,   // more than SettingsStore::kMaxBytes: damaged
        Unusable,  // something that is not a settings file, or cannot be read: left as it is
        Entries,   // `entries`: a store that keeps each value under its own key, as written
    };
    State state = State::Missing;
    std::string text;
    std::string problem;  // Unusable: what is wrong, for the log
    // Entries: each key with its value as stored. A key's value stands alone: one that is
    // no int is that key's loss only.
    std::map<std::string, std::string> entries;
};

// The outcome of a change to a store.
struct StoreResult {
    bool done = false;
    std::string detail;  // on failure what went wrong; after setAside() where the file went
};

// Where the settings live: one small file on a desktop, memory in tests.
class SettingsStore {
public:
    // A settings file is a few hundred bytes; a longer one is not read through.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    virtual ~SettingsStore() = default;
    virtual StoredSettings read() = 0;
    // Replaces the stored text as a whole: never half-written.
    virtual StoreResult writeAtomically(const std::string& text) = 0;
    // Moves a damaged file out of the way under a name of its own, keeping it for a look later.
    virtual StoreResult setAside() = 0;
};

// Integers by key, written through on every change.
//
// A damaged store is set aside and the settings start on defaults; in a store of
// entries only the damaged entry falls back to its default. A store that
// cannot be used (not a file, unreadable, or damaged and impossible to set aside)
// is left as it is and the settings live in memory for the run, so nothing of
// the user's is ever overwritten. Each of these, and every failed write, is one
// line to `log`.
class Settings {
public:
    using Log = std::function<void(const std::string&)>;
    explicit Settings(SettingsStore& store, Log log = {});

    int getInt(const std::string& key, int defaultValue) const;
    void setInt(const std::string& key, int value);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // What went wrong when the store was read, if anything.
    const std::string& loadProblem() const { return loadProblem_; }
    // True when changes are kept in memory only.
    bool inMemoryOnly() const { return inMemoryOnly_; }

private:
    void load();
    void loadEntries(const std::map<std::string, std::string>& entries);
    void report(std::string line);
    void save();
    SettingsStore& store_;
    Log log_;
    std::map<std::string, int> values_;
    std::string loadProblem_;
    bool inMemoryOnly_ = false;
};

// Keeps settings in memory only.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> text;
    int setAsideCount = 0;
    StoredSettings read() override
    {
        if (!text) return {};
        return {StoredSettings::State::Found, *text, {}, {}};
    }
    StoreResult writeAtomically(const std::string& t) override
    {
        text = t;
        return {true, {}};
    }
    StoreResult setAside() override
    {
        ++setAsideCount;
        text.reset();
        return {true, "memory"};
    }
};

}  // namespace chitayka
