#include <gtest/gtest.h>

#include "platform/desktop/open_link.hpp"
#include "platform/kit/links.hpp"

namespace chitayka {
namespace {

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
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "", " https://x", "HTTPS//x"})
        EXPECT_FALSE(isOpenableLink(link)) << link;
}

}  // namespace
}  // namespace chitayka
