/*
 * Reads the settings from the page as text entries by key and hands new text back to it whole.
 * Having none stored gives a default result, kept apart from text that cannot be used.
 */
#include "platform/web/web_settings_store.hpp"

#include <nlohmann/json.hpp>

#include "platform/web/browser.hpp"

namespace chitayka {

StoredSettings WebSettingsStore::read()
{
    std::optional<std::string> text = browser::readSettings();
    if (!text) return {};
    // With exceptions off, broken text gives a discarded value, which the object check below turns
    // away.
    nlohmann::json keys = nlohmann::json::parse(*text, nullptr, false);
    if (!keys.is_object()) return {StoredSettings::State::Unusable, {}, "the page handed over no settings", {}};
    StoredSettings stored{StoredSettings::State::Entries, {}, {}, {}};
    // A string loses its quotes, other values keep their JSON form: 5 becomes the text 5.
    for (const auto& item : keys.items())
        stored.entries[item.key()] = item.value().is_string() ? item.value().get<std::string>() : item.value().dump();
    return stored;
}

StoreResult WebSettingsStore::writeAtomically(const std::string& text)
{
    if (browser::writeSettings(text)) return {true, {}};
    return {false, "the browser's storage refused the settings"};
}

StoreResult WebSettingsStore::setAside()
{
    // Never asked for: entries are judged one by one, and a bad one is only that key's loss.
    return {false, "the browser's storage keeps no whole file to set aside"};
}

}  // namespace chitayka
