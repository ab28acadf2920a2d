#pragma once

#include <string>

#include "platform/services/settings.hpp"

namespace chitayka {

// The settings file on disk.
//
// Only a regular file is ever read or set aside: a folder, a device, a pipe or a
// link named as the settings file is refused, unopened or unread, and left as it
// is. A write goes to a fresh temporary file of a unique name beside it (created
// exclusively, so a planted link is never followed), is flushed to the disk, and
// then renamed over the settings file, and the folder is flushed: a crash leaves
// the old file or the new one, never half of one. The temporary file that such a
// crash leaves beside it goes when the next run reads the settings.
class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string path) : path_(std::move(path)) {}
    StoredSettings read() override;
    StoreResult writeAtomically(const std::string& text) override;
    // The damaged file goes to "NAME.damaged-SECONDS", with "-2", "-3" … when that is taken.
    StoreResult setAside() override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool swept_ = false;  // the temporary files of earlier runs are gone
};

// $XDG_DATA_HOME/chitayka/settings.json, or ~/.local/share/chitayka/settings.json.
std::string defaultSettingsPath();

}  // namespace chitayka
