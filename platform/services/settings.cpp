#include "platform/services/settings.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace chitayka {

namespace {

// A whole number that an int holds exactly; anything else is damage, never a wrapped value.
std::optional<int> storedInt(const nlohmann::json& value)
{
    constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax) return std::nullopt;
    return static_cast<int>(number);
}

// The values of a stored text, or nothing when it is damaged.
std::optional<std::map<std::string, int>> parseStored(const std::string& text)
{
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    std::map<std::string, int> values;
    for (const auto& item : parsed.items()) {
        std::optional<int> value = storedInt(item.value());
        if (!value) return std::nullopt;
        values[item.key()] = *value;
    }
    return values;
}

// A stored entry's text as an int: whole, in range, nothing before or after it.
std::optional<int> entryInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

Settings::Settings(SettingsStore& store, Log log) : store_(store), log_(std::move(log)) { load(); }

void Settings::load()
{
    StoredSettings stored = store_.read();
    using State = StoredSettings::State;
    if (stored.state == State::Missing) return;
    if (stored.state == State::Entries) return loadEntries(stored.entries);
    if (stored.state == State::Unusable) {
        inMemoryOnly_ = true;
        report(stored.problem + "; the settings live in memory for this run");
        return;
    }
    if (stored.state == State::Found)
        if (auto values = parseStored(stored.text)) {
            values_ = std::move(*values);
            return;
        }
    // A damaged file is kept aside for a look later; the app starts on defaults.
    StoreResult aside = store_.setAside();
    if (aside.done) {
        report("settings file is damaged; set aside as " + aside.detail + ", using defaults");
        return;
    }
    // Writing now would overwrite the damaged file: better to forget this run's changes.
    inMemoryOnly_ = true;
    report("settings file is damaged and could not be set aside (" + aside.detail +
           "); using defaults in memory for this run");
}

void Settings::loadEntries(const std::map<std::string, std::string>& entries)
{
    for (const auto& [key, text] : entries) {
        if (std::optional<int> value = entryInt(text))
            values_[key] = *value;
        else
            report("setting \"" + key + "\" holds \"" + text.substr(0, 32) + "\", not a whole number an int holds; using its default");
    }
}

void Settings::report(std::string line)
{
    if (loadProblem_.empty()) loadProblem_ = line;
    if (log_) log_(line);
}

int Settings::getInt(const std::string& key, int defaultValue) const
{
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value)
{
    values_[key] = value;
    save();
}

void Settings::save()
{
    if (inMemoryOnly_) return;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : values_) out[key] = value;
    StoreResult written = store_.writeAtomically(out.dump(2) + "\n");
    if (!written.done && log_) log_("settings could not be saved: " + written.detail);
}

}  // namespace chitayka
