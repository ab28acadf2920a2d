#pragma once

#include <optional>
#include <string>

#include "platform/services/packaged_files.hpp"

namespace chitayka {

// The packaged data on disk: every resource path is relative to this folder.
// Reading touches nothing shared: any thread may read at once.
class DataFolder : public PackagedFiles {
public:
    explicit DataFolder(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    std::optional<std::string> read(const std::string& path) const;
    bool has(const std::string& path) const;

    std::optional<std::string> readPackagedFile(const std::string& path) const override { return read(path); }
    bool hasPackagedFile(const std::string& path) const override { return has(path); }

private:
    // Resource paths come from layouts and lists: nothing may climb out of the folder.
    bool isSafe(const std::string& path) const;
    std::string root_;
};

}  // namespace chitayka
