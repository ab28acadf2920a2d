#pragma once

#include <optional>
#include <string>

namespace chitayka {

// The packaged data on disk: every resource path is relative to this folder.
class DataFolder {
public:
    explicit DataFolder(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    std::optional<std::string> read(const std::string& path) const;
    bool has(const std::string& path) const;

private:
    // Resource paths come from layouts and lists: nothing may climb out of the folder.
    bool isSafe(const std::string& path) const;
    std::string root_;
};

}  // namespace chitayka
