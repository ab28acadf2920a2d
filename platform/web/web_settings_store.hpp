#pragma once

#include "platform/services/settings.hpp"

namespace chitayka {

// The settings in the browser's storage for the page, each under its own key behind
// the game's prefix (web/storage.js). The page hands over only the game's own keys,
// each value as it is stored, so a value that is no int spoils that key alone and the
// rest of the site is never read; a storage that refuses writes (a private window, a
// full disk) leaves the settings in memory for the visit.
class WebSettingsStore : public SettingsStore {
public:
    StoredSettings read() override;
    StoreResult writeAtomically(const std::string& text) override;
    StoreResult setAside() override;
};

}  // namespace chitayka
