#include "platform/desktop/data_folder.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace chitayka {

namespace fs = std::filesystem;

bool DataFolder::isSafe(const std::string& path) const
{
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> DataFolder::read(const std::string& path) const
{
    if (!isSafe(path)) return std::nullopt;
    // Read in one go into a string of the file's size: the font and the pictures are read
    // before the first frame, and a stream copied through a growing buffer took twice as long.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen((fs::path(root_) / path).c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    std::error_code ec;
    auto size = fs::file_size(fs::path(root_) / path, ec);
    if (!ec) bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    bytes.resize(got);
    // Whatever the size said (a file that grew, or one without a size), read on to its end.
    char chunk[4096];
    while (std::size_t more = std::fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, more);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool DataFolder::has(const std::string& path) const
{
    std::error_code ec;
    return isSafe(path) && fs::is_regular_file(fs::path(root_) / path, ec);
}

}  // namespace chitayka
