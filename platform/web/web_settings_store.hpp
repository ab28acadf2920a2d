#pragma once

#include "platform/services/settings.hpp"

namespace chitayka {

// The settings in the browser's storage for the page, each under its own key
// ("isSoundsOn" = "1"). The page reads back every key that holds a whole number, so
// what is stored there cannot be damaged as a file can; a storage that refuses writes
// (a private window, a full disk) leaves the settings in memory for the visit.
class WebSettingsStore : public SettingsStore {
public:
    StoredSettings read() override;
    StoreResult writeAtomically(const std::string& text) override;
    StoreResult setAside() override;
};

}  // namespace chitayka
