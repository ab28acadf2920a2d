// Which compose cache Xlib is pointed at before the window opens: the game's own folder
// only where Xlib would otherwise keep none, and never in place of what a user chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/desktop/compose_cache.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

TEST(ComposeCache, TheGameNamesItsOwnFolderOnlyWhereXlibWouldKeepNone)
{
    struct Case {
        const char* name;
        ComposeCacheSituation situation;
        bool named;
    };
    const Case cases[] = {
        {"nothing set, no cache anywhere", {}, true},
        {"the user set XCOMPOSECACHE", {.userChoseOne = true}, false},
        {"the superuser, or no home", {.xlibKeepsNone = true}, false},
        {"a cache in the home folder", {.homeHasOne = true}, false},
        {"the system's cache", {.systemHasOne = true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(gameNamesComposeCache(c.situation), c.named) << c.name;
}

TEST(ComposeCache, WhatTheUserSetStaysAndNothingIsMade)
{
    fs::path folder = fs::temp_directory_path() / ("chitayka-compose-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const char* before = std::getenv("XCOMPOSECACHE");
    std::string kept = before ? before : "";
    ::setenv("XCOMPOSECACHE", "/where/the/user/keeps/it", 1);

    EXPECT_EQ(useComposeCacheIn(folder.string()), "");
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/where/the/user/keeps/it");
    EXPECT_FALSE(fs::exists(folder / "compose-cache"));

    if (before) ::setenv("XCOMPOSECACHE", kept.c_str(), 1);
    else ::unsetenv("XCOMPOSECACHE");
}

}  // namespace
}  // namespace chitayka
