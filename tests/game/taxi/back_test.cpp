// Back goes one level down from wherever the child is: from the running taxi or
// from the check to the level select, and from there to the menu; the back key
// does the same, and over the end panel it takes the end panel's way to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taxi_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;

// Adds to the taxi screen the one action these tests share and a full check of where it should
// lead.
class TaxiBack : public testing::TaxiScreen {
protected:
    void back() { tap(game().BackButton.get()); }
    // Back on the level select, for good: shown, taking touches, the others gone.
    void expectLevelSelectBack()
    {
        // Size and opacity are both checked, since a panel left at full scale but transparent
        // could still lie over the level select. Callers let the panels finish moving first.
        EXPECT_TRUE(live(game().levelSelectPanel));
        EXPECT_FLOAT_EQ(game().levelSelectPanel->localScale().x, 1);
        EXPECT_FLOAT_EQ(game().workingPanel->localScale().x, 0);
        EXPECT_FLOAT_EQ(game().checkPanel->localScale().x, 0);
        EXPECT_FLOAT_EQ(alphaOf(game().workingPanel), 0);
        EXPECT_FLOAT_EQ(alphaOf(game().checkPanel), 0);
    }
};

TEST_F(TaxiBack, BackWhileTheTaxiDrivesStopsTheRunAndTheTaxiVanishesAtOnce)
{
    startLevel(0);
    advance(20);  // into the second crossing
    std::string word = game().wordText->text;
    // The word and the sound mark are taken before Back, to be compared after a long wait.
    size_t before = heardSoFar();
    back();
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    // Checked with no time passed since the tap, so a slow fade would fail.
    EXPECT_FLOAT_EQ(alphaOf(game().train), 0) << "gone at once";
    float stoppedAt = taxiX();

    // A minute is time for several crossings, as 20 s already reached the second. A run still
    // going would change the word or move the taxi.
    advance(60);
    EXPECT_EQ(game().wordText->text, word) << "no crossing after";
    EXPECT_FLOAT_EQ(taxiX(), stoppedAt) << "the taxi stays where it stopped";
    EXPECT_FLOAT_EQ(alphaOf(game().train), 0);
    // No coroutine of the game may be left, or it could wake later and move the panels again.
    EXPECT_EQ(engine->routines().count(&game()), 0u);
    expectLevelSelectBack();

    back();
    // The change of screen takes effect on a frame, not within the tap.
    frame();
    EXPECT_EQ(engine->screens().currentName(), "Menu") << "and from the level select to the menu";
}

TEST_F(TaxiBack, BackOnTheCheckBringsTheLevelSelectBackAndANewLevelStartsANewRun)
{
    reachTheCheck(4);
    // Makes one error on purpose, so that the zero at the end proves the counters were reset.
    typeAndCheck("такси");  // no word of level 4
    size_t before = heardSoFar();
    back();
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    advance(1);
    expectLevelSelectBack();

    startLevel(1);
    EXPECT_FLOAT_EQ(alphaOf(game().train), 1);
    EXPECT_EQ(game().words.size(), Constants::wordSecond.size()) << "a new run of the new level";
    // The size is that of the second table: level indexes count from 0, so startLevel(1) takes
    // wordSecond.
    EXPECT_EQ(game().wordText->text, game().words.front());
    driveToTheCheck();
    EXPECT_EQ(counters(), (std::vector<std::string>{"Слов : 37", "Правильных: 0", "Ошибок: 0"}))
        << "a fresh check, the errors of the one before forgotten";
}

TEST_F(TaxiBack, ARealKeyboardTypesNothingOutsideTheCheck)
{
    // One mark covers both the level select and the drive, so the click of the level press is the
    // single sound allowed in all.
    size_t before = heardSoFar();
    pressKey({KeyEvent::Key::Text, "к"});
    pressKey({KeyEvent::Key::Enter, {}});
    startLevel(0);
    pressKey({KeyEvent::Key::Text, "к"});
    pressKey({KeyEvent::Key::Backspace, {}});
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick}) << "only the level press";
    EXPECT_EQ(typed(), "");
}

enum class Place { LevelSelect, Driving, Check, EndPanel };

// What is heard is compared as a whole list, so an empty one demands silence.
struct BackKeyCase {
    const char* name;
    Place from;
    const char* screenAfter;
    std::vector<std::string> heard;
};

void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

class TaxiBackKey : public TaxiBack, public ::testing::WithParamInterface<BackKeyCase> {
protected:
    // Leaves the game in the given place. It returns void because ASSERT_NE needs that, and a
    // failure there ends this helper, not the test that called it.
    void goTo(Place place)
    {
        if (place == Place::LevelSelect) return;
        if (place == Place::Driving) {
            startLevel(2);
            advance(3);
            return;
        }
        reachTheCheck(2);
        if (place == Place::Check) return;
        // Loops over a copy, because each right word is struck from game().words and would
        // invalidate an iterator into it.
        for (const std::string& word : std::vector<std::string>(game().words)) typeAndCheck(word);
        advance(1);
        ASSERT_NE(endPanel(), nullptr);
    }
};

TEST_P(TaxiBackKey, PressesTheBackButtonThatAFingerCouldPress)
{
    const BackKeyCase& c = GetParam();
    goTo(c.from);
    // Marked on arrival, so the level press and the typed words do not count as sounds of the key.
    size_t before = heardSoFar();
    pressKey({KeyEvent::Key::Back, {}});
    EXPECT_EQ(heardSince(before), c.heard);
    frame();
    EXPECT_EQ(engine->screens().currentName(), c.screenAfter);
    // The menu has no taxi panels to look at; the cases that stay on this screen wait a second for
    // the panels to settle.
    if (std::string(c.screenAfter) == "Taxi") {
        advance(1);
        expectLevelSelectBack();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, TaxiBackKey,
    ::testing::Values(BackKeyCase{"LevelSelectToTheMenu", Place::LevelSelect, "Menu", {"Sounds/Effects/click"}},
                      BackKeyCase{"DrivingToTheLevelSelect", Place::Driving, "Taxi", {"Sounds/Effects/click"}},
                      BackKeyCase{"CheckToTheLevelSelect", Place::Check, "Taxi", {"Sounds/Effects/click"}},
                      // The end panel's own buttons play no click.
                      BackKeyCase{"EndPanelToTheMenu", Place::EndPanel, "Menu", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
