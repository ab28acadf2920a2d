#pragma once

#include <optional>
#include <string>

namespace chitayka {

// The packaged files by their paths under the data folder, wherever the backend
// keeps them (on disk, or preloaded in memory).
class PackagedFiles {
public:
    // Nullopt when the file is missing.
    virtual std::optional<std::string> readPackagedFile(const std::string& path) const = 0;
    virtual bool hasPackagedFile(const std::string& path) const = 0;

protected:
    ~PackagedFiles() = default;
};

}  // namespace chitayka
