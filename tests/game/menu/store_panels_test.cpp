// The rate-us and other-games panels, which lead out to the store.
#include <stdexcept>

#include "menu/store_links.hpp"
#include "menu_fixture.hpp"

namespace chitayka {
namespace {

using testing::MenuFixture;

class StorePanels : public MenuFixture {
protected:
    StorePanels() { advance(8); }
};

TEST_F(StorePanels, RatingOpensThisAppsPageAndLeavesThePanelOpen)
{
    play("tap @RateUsButton\nwait 1.5\n");
    // 9.567 is the 8 s of rest, the 1.5 s of waiting and two frames for each of the two taps. The
    // whole output is compared, so one more line would fail the test, and the equal stamps put
    // click, log and link in one frame.
    EXPECT_EQ(play("tap @RateUsPanel/Panel/GoToRate\n"),
              "9.567 sound Sounds/Effects/click 0.3\n"
              "9.567 log переходим на маркет\n"
              "9.567 url market://details?id=ru.chitayka.chitayka\n");
    advance(1);
    EXPECT_EQ(alphaOf("@RateUsPanel"), 1.0f);
}

TEST_F(StorePanels, EitherCloseButtonBringsTheMenuBackWithTouchesPausedMeanwhile)
{
    for (const char* closer : {"@RateUsPanel/CloseButton", "@RateUsPanel/Panel/Close"}) {
        // The pass before ends with a tap that asks for another screen, so each closer starts from
        // a fresh menu.
        launch();
        advance(8);
        play(std::string("tap @RateUsButton\nwait 1.5\ntap ") + closer + "\n");
        EXPECT_FALSE(groupStateOf(at("@RateUsPanel/Panel/GoToRate")).interactable) << closer;
        // During the 1.5 s of paused touches a wagon does nothing; afterwards it answers.
        EXPECT_TRUE(screenRequests(play("wait 1\ntap @makeWord\n")).empty()) << closer;
        EXPECT_LT(alphaOf("@menuButtonsHolder"), 1.0f) << closer;
        // With the second waited and the two frames of the wagon's tap, this comes to 1.533 s
        // after the closing tap, just past the pause.
        advance(0.5);
        EXPECT_EQ(alphaOf("@menuButtonsHolder"), 1.0f) << closer;
        EXPECT_EQ(alphaOf("@RateUsPanel"), 0.0f) << closer;
        // No wait is needed: this wagon loads its game at once, without a wave.
        EXPECT_EQ(screenRequests(play("tap @makeWord\n")).size(), 1u) << closer;
    }
}

struct OtherGame {
    const char* button;
    const char* link;
};

// GoogleTest finds this through the type's namespace and shows the button's name for a case, where
// it would otherwise print the bytes of the struct.
void PrintTo(const OtherGame& g, std::ostream* out) { *out << g.button; }

class OtherGames : public StorePanels, public ::testing::WithParamInterface<OtherGame> {};

TEST_P(OtherGames, EachButtonOpensItsAppsPage)
{
    play("tap @otherGamesButton\nwait 1.5\n");
    std::string printed = play(std::string("tap @otherGamesPanel/Card/") + GetParam().button + "\n");
    // With the line break in the search, a link that goes on after the id does not match.
    EXPECT_NE(printed.find(std::string("url ") + GetParam().link + "\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("log opening url\n"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(Menu, OtherGames,
                         ::testing::Values(OtherGame{"Schitayka", "market://details?id=ru.chitayka.schitayka"},
                                           OtherGame{"Risovayka", "market://details?id=ru.chitayka.risovayka"},
                                           OtherGame{"Pishayka", "market://details?id=ru.chitayka.pishayka"}));

TEST_F(StorePanels, AnUnknownGameKeyOpensNothing)
{
    // The train's whistle is among the records by now and would spoil the check for no plays.
    backend.clearRecords();
    menu().gotoMarketOrPlayStore("нет такой игры");
    menu().gotoMarketOrPlayStore("Schitayka");  // keys match exactly, case and all
    EXPECT_EQ(backend.logs(), (std::vector<std::string>{"nothing url", "nothing url"}));
    EXPECT_TRUE(backend.urls().empty());
    EXPECT_TRUE(backend.plays().empty()) << "choosing a store page plays no click of its own";
}

TEST(StoreLink, NoStoreIdCanAddToOrRedirectTheLink)
{
    EXPECT_EQ(storeLink("ru.chitayka.chitayka"), "market://details?id=ru.chitayka.chitayka");
    // A bare & would begin a second parameter and a bare # a fragment; escaped, they stay part of
    // the id.
    EXPECT_EQ(storeLink("a&referrer=x#y"), "market://details?id=a%26referrer%3Dx%23y");
    EXPECT_EQ(storeLink("x/../y?z https://evil"), "market://details?id=x%2F..%2Fy%3Fz%20https%3A%2F%2Fevil");
    // Escaped byte by byte in UTF-8: five letters of two bytes give ten escapes.
    EXPECT_EQ(storeLink("книга"), "market://details?id=%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0");
}

TEST(StoreLink, TheLayoutsTableOfOtherAppsIsCheckedWhenItIsRead)
{
    EXPECT_EQ(readOtherApps(R"([{"key": "k", "storeId": "s"}])").at(0).storeId, "s");
    // In turn: an object in place of the list, a missing storeId, a key that is not a string, an
    // extra field, and text that is not JSON.
    for (const char* bad : {R"({"key": "k"})", R"([{"key": "k"}])", R"([{"key": 1, "storeId": "s"}])",
                            R"([{"key": "k", "storeId": "s", "url": "https://x"}])", "[nonsense"})
        EXPECT_THROW(readOtherApps(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace chitayka
