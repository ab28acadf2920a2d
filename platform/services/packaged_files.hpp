#pragma once

#include <optional>
#include <string>

#include "platform/services/sound_clip.hpp"

namespace chitayka {

// The packaged files by their paths under the data folder, wherever the backend
// keeps them (on disk, or preloaded in memory).
class PackagedFiles {
public:
    // Nullopt when the file is missing.
    virtual std::optional<std::string> readPackagedFile(const std::string& path) const = 0;
    virtual bool hasPackagedFile(const std::string& path) const = 0;
    // The recording at a resource path without extension ("Sounds/Effects/click"), as a
    // clip; null when missing. Unless a backend keeps its sounds otherwise, the WAV file.
    virtual SoundClip readPackagedSound(const std::string& path) const;

protected:
    ~PackagedFiles() = default;
};

}  // namespace chitayka
