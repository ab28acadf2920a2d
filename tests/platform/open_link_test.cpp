/*
 * Checks which links may be opened and what the desktop's opener is then given. The plain tests
 * call the allow-list and the store link's rewriting directly, with no program started. The
 * DesktopOpener tests run openLink whole: the fixture puts its own xdg-open first on PATH, and the
 * test reads back the argument that script wrote down.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/desktop/open_link.hpp"
#include "platform/kit/links.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

// Only store and web links reach the desktop's opener; nothing else starts a program.
TEST(OpenLink, RefusesEverythingButWebAndStoreLinks)
{
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "-e rm", "", "HTTPS//x"})
        EXPECT_FALSE(openLink(link)) << link;
}

// The one allow-list that the desktop and the browser both open links by.
TEST(OpenLink, AllowsOnlyWebAndStoreLinksEverywhere)
{
    for (const char* link : {"https://example.org/x", "http://example.org", "market://details?id=ru.chitayka.chitayka"})
        EXPECT_TRUE(isOpenableLink(link)) << link;
    // The scheme must stand at the very start and be complete: a leading space or a missing colon
    // is enough to refuse a link.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "", " https://x", "HTTPS//x"})
        EXPECT_FALSE(isOpenableLink(link)) << link;
}

// A store link where no store app can follow it: the same app's page on the store's web site.
TEST(OpenLink, AStoreLinkBecomesTheSameAppsPageOnTheWeb)
{
    struct Case {
        const char* link;
        const char* opened;
    };
    // The escapes in an id pass through untouched, since a decoded %26 would become an & and cut
    // the id short. Other market links, and schemes that merely end in "market", come back
    // unchanged.
    const Case cases[] = {
        {"market://details?id=ru.chitayka.schitayka", "https://play.google.com/store/apps/details?id=ru.chitayka.schitayka"},
        {"market://details?id=ru.a%26b%3Dc", "https://play.google.com/store/apps/details?id=ru.a%26b%3Dc"},
        {"https://example.org/x", "https://example.org/x"},
        {"market://search?q=x", "market://search?q=x"},
        {"xmarket://details?id=x", "xmarket://details?id=x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storePageOnTheWeb(c.link), c.opened) << c.link;
        // Reads as "if the link was allowed, so is its rewriting"; the xmarket link passes by the
        // first half.
        EXPECT_TRUE(!isOpenableLink(c.link) || isOpenableLink(storePageOnTheWeb(c.link))) << "still on the allow-list";
    }
}

// What the desktop's opener is handed: a stand-in for xdg-open writes down its argument.
class DesktopOpener : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("chitayka-opener-" + std::to_string(::getpid()));
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override
    {
        fs::create_directories(folder);
        fs::path opener = folder / "xdg-open";
        // The script writes to a temporary name and then renames it, so once "opened" exists it
        // holds the whole argument.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (folder / "opened.tmp").string() << "\"\nmv \""
                              << (folder / "opened.tmp").string() << "\" \"" << (folder / "opened").string() << "\"\n";
        // A file made by a stream is not executable, and the search along PATH needs it to be.
        fs::permissions(opener, fs::perms::owner_all);
        ::setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(folder);
    }
    std::string opened()
    {
        // The opener is a process of its own and may finish after openLink returns, so this waits
        // up to 500 × 10 ms = 5 s. After that the file can't be read, the result is empty and the
        // comparison fails.
        for (int i = 0; i < 500 && !fs::exists(folder / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(folder / "opened");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(DesktopOpener, GetsTheStoresWebPageForAStoreLink)
{
    ASSERT_TRUE(openLink("market://details?id=ru.chitayka.risovayka"));
    EXPECT_EQ(opened(), "https://play.google.com/store/apps/details?id=ru.chitayka.risovayka");
}

TEST_F(DesktopOpener, GetsAWebLinkAsItIs)
{
    ASSERT_TRUE(openLink("https://example.org/a?b=c"));
    EXPECT_EQ(opened(), "https://example.org/a?b=c");
}

}  // namespace
}  // namespace chitayka
