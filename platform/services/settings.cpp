#include "platform/services/settings.hpp"

#include <nlohmann/json.hpp>

namespace chitayka {

Settings::Settings(SettingsStore& store) : store_(store)
{
    std::optional<std::string> text = store_.read();
    if (!text) return;
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    bool valid = parsed.is_object();
    if (valid)
        for (auto& [key, value] : parsed.items())
            if (!value.is_number_integer()) valid = false;
    if (!valid) {
        // A damaged file is kept aside for a look later; the app starts on defaults.
        loadProblem_ = "settings file is damaged; set aside, using defaults";
        store_.setAside();
        return;
    }
    for (auto& [key, value] : parsed.items()) values_[key] = value.get<int>();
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
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : values_) out[key] = value;
    store_.writeAtomically(out.dump(2) + "\n");
}

}  // namespace chitayka
