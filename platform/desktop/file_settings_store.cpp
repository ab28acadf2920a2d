#include "platform/desktop/file_settings_store.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace chitayka {

namespace fs = std::filesystem;

std::optional<std::string> FileSettingsStore::read()
{
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool FileSettingsStore::writeAtomically(const std::string& text)
{
    std::error_code ec;
    fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    fs::rename(temporary, target, ec);
    return !ec;
}

void FileSettingsStore::setAside()
{
    std::error_code ec;
    fs::path damaged(path_);
    damaged += ".damaged-" + std::to_string(std::time(nullptr));
    fs::rename(path_, damaged, ec);
}

std::string defaultSettingsPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/chitayka/settings.json";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/chitayka/settings.json";
    return "chitayka-settings.json";
}

}  // namespace chitayka
