#include "platform/web/web_settings_store.hpp"

#include "platform/web/browser.hpp"

namespace chitayka {

StoredSettings WebSettingsStore::read()
{
    std::optional<std::string> text = browser::readSettings();
    if (!text) return {};
    if (text->size() > kMaxBytes) return {StoredSettings::State::TooLong, {}, {}};
    return {StoredSettings::State::Found, std::move(*text), {}};
}

StoreResult WebSettingsStore::writeAtomically(const std::string& text)
{
    if (browser::writeSettings(text)) return {true, {}};
    return {false, "the browser's storage refused the settings"};
}

StoreResult WebSettingsStore::setAside()
{
    // Nothing to keep aside: the page never hands over what is not a whole number.
    return {true, "the browser's storage"};
}

}  // namespace chitayka
