#include "platform/desktop/data_folder.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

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
    std::ifstream in(fs::path(root_) / path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

bool DataFolder::has(const std::string& path) const
{
    std::error_code ec;
    return isSafe(path) && fs::is_regular_file(fs::path(root_) / path, ec);
}

}  // namespace chitayka
