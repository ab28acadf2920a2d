#pragma once

#include <string>

#include "platform/services/settings.hpp"

namespace chitayka {

// The settings file on disk, replaced as a whole on every write (a temporary file,
// then a rename), so a crash never leaves it half-written.
class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> read() override;
    bool writeAtomically(const std::string& text) override;
    void setAside() override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// $XDG_DATA_HOME/chitayka/settings.json, or ~/.local/share/chitayka/settings.json.
std::string defaultSettingsPath();

}  // namespace chitayka
