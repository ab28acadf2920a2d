#include <gtest/gtest.h>

#include "platform/desktop/open_link.hpp"

namespace chitayka {
namespace {

// Only store and web links reach the desktop's opener; nothing else starts a program.
TEST(OpenLink, RefusesEverythingButWebAndStoreLinks)
{
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "-e rm", "", "HTTPS//x"})
        EXPECT_FALSE(openLink(link)) << link;
}

}  // namespace
}  // namespace chitayka
