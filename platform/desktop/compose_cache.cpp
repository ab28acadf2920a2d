/*
 * Decides whether this process should point $XCOMPOSECACHE at a folder of the game's own, and does
 * so. useComposeCacheIn gathers the facts from the environment, the process's ids and the disk;
 * gameNamesComposeCache judges them without touching the system, and only then is a folder made
 * and named. The call has to come before Xlib's input method opens, which reads the variable.
 */
#include "platform/desktop/compose_cache.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace chitayka {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVariable = "XCOMPOSECACHE";

bool isFolder(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// Xlib uses a cache folder only when it is the user's and no one else may write into it.
bool makePrivateFolder(const fs::path& folder)
{
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed || !isFolder(folder)) return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return false;
    // Under a umask of 002 a new folder comes out as 0775, which the mask turns into 0755.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && ::chmod(folder.c_str(), info.st_mode & 0755) != 0) return false;
    return true;
}

}  // namespace

bool gameNamesComposeCache(const ComposeCacheSituation& situation)
{
    return !situation.userChoseOne && !situation.xlibKeepsNone && !situation.homeHasOne && !situation.systemHasOne;
}

std::string useComposeCacheIn(const std::string& dataFolder)
{
    const char* home = std::getenv("HOME");
    ComposeCacheSituation situation;
    situation.userChoseOne = std::getenv(kVariable) != nullptr;
    // An empty $HOME counts as none: joined to it, ".compose-cache" would mean the working
    // directory's.
    bool hasHome = home && *home;
    situation.xlibKeepsNone = ::geteuid() == 0 || ::getuid() != ::geteuid() || ::getgid() != ::getegid() || !hasHome;
    situation.homeHasOne = hasHome && isFolder(fs::path(home) / ".compose-cache");
    situation.systemHasOne = isFolder("/var/cache/libx11/compose");
    if (!gameNamesComposeCache(situation) || dataFolder.empty()) return {};
    fs::path folder = fs::path(dataFolder) / "compose-cache";
    if (!makePrivateFolder(folder)) return {};
    if (::setenv(kVariable, folder.c_str(), /*overwrite=*/0) != 0) return {};
    return folder.string();
}

}  // namespace chitayka
