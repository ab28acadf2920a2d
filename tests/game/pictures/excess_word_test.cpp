/*
 * Plays the odd-word screen as a child does: it taps word buttons, then reads the labels, the
 * sounds played, the sun's triggers and the end panel. The fixture opens the screen before the
 * test body runs, and its helpers look the buttons up afresh on each call, so they report whatever
 * set stands there now. Answers are told apart by node name, "wrong" for the odd word and "true"
 * for a word of the group, while the packaged list serves to check the words themselves. After a
 * right answer a test has to let the settling time pass before its next tap can count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/pictures/excess_word_script.hpp"
#include "pictures_fixture.hpp"
#include "platform/motion/animator.hpp"
#include "shell/json_helper.hpp"
#include "shell/singleton.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::kRight;
using testing::kWrong;

const char* const kEndPanelText = "Canvas/EndPanel/pppp/Text";

class ExcessWordScreen : public testing::PicturesScreen<ExcessWordScript> {
protected:
    static constexpr double kSettle = 0.35;  // a new set's words take taps 0.3 s after it shows

    ExcessWordScreen() { launch("ExcessWord"); }

    // Keeps the order of the panel's children, which labels() inherits; a label can therefore be
    // looked up by its button's sibling index.
    std::vector<Node*> buttons() const
    {
        std::vector<Node*> nodes;
        for (auto& button : game().textPanel->children()) nodes.push_back(button.get());
        return nodes;
    }
    std::vector<std::string> labels() const
    {
        std::vector<std::string> shown;
        for (Node* button : buttons()) shown.push_back(text(*button));
        return shown;
    }
    // Needs at least one button on the panel. When none is named "wrong" it records a non-fatal
    // failure and still returns the first button, because a reference has to be returned.
    Node& oddWord() const
    {
        for (Node* button : buttons())
            if (button->name() == "wrong") return *button;
        ADD_FAILURE() << "no button holds the odd word";
        return *buttons().front();
    }
    Node& aGroupWord() const
    {
        for (Node* button : buttons())
            if (button->name() == "true") return *button;
        return *buttons().back();
    }
    int sunHeard(const std::string& trigger) const { return game().sun->triggerCount(trigger); }
    bool endPanelShown() const { return engine->find(kEndPanelText) != nullptr; }
    // Takes a colon in any text on screen as the sign of a tag, so a word that contained a colon
    // would fail the check as well.
    bool noTagOnScreen() const
    {
        for (const std::string& shown : textsOnScreen())
            if (shown.find(':') != std::string::npos) return false;
        return true;
    }
    // Reads through a backend of its own rather than the fixture's, apart from whatever the
    // running screen has loaded.
    static std::vector<WordsSet> packagedSets()
    {
        HeadlessBackend files(CHITAYKA_DATA_DIR);
        return JsonHelper::getJsonArray<WordsSet>(*Resources(files).text("Data/ExcessWord"));
    }
};

static bool holds(const std::vector<std::string>& group, const std::string& word)
{
    return std::find(group.begin(), group.end(), word) != group.end();
}

TEST_F(ExcessWordScreen, ThreeWordsOfOneGroupAndTheOddWordOfAnotherGroupOfTheSameSet)
{
    ASSERT_EQ(buttons().size(), 4u);
    std::vector<std::string> group;
    for (Node* button : buttons()) {
        EXPECT_TRUE(button->name() == "true" || button->name() == "wrong") << button->name();
        if (button->name() == "true") group.push_back(text(*button));
    }
    // With four buttons, all named "true" or "wrong", three in the group leave exactly one odd
    // word.
    ASSERT_EQ(group.size(), 3u) << "exactly one odd word";
    std::string odd = text(oddWord());
    bool found = false;
    for (const WordsSet& set : packagedSets()) {
        std::vector<std::vector<std::string>> groups{set.word1, set.word2, set.word3, set.word4};
        for (const auto& shown : groups) {
            // The shown group is whichever one holds all three "true" words. The odd word must be
            // missing from it.
            if (!std::all_of(group.begin(), group.end(), [&](const std::string& w) { return holds(shown, w); })) continue;
            EXPECT_FALSE(holds(shown, odd));
            // Both loops go by reference over the same vector, so comparing addresses tells
            // whether they stand on the same group; copies would break that. One match in any set
            // is enough to make found true.
            for (const auto& other : groups) found = found || (&other != &shown && holds(other, odd));
        }
    }
    EXPECT_TRUE(found) << "the odd word comes from another group of the shown group's set";
    EXPECT_TRUE(noTagOnScreen());
}

TEST_F(ExcessWordScreen, AGroupWordIsWipedAndGoesDeadWhileTheOthersStillAnswer)
{
    Node& wrong = aGroupWord();
    std::vector<std::string> before = labels();
    size_t heard = heardSoFar();
    tap(wrong);
    EXPECT_EQ(heardSince(heard), std::vector<std::string>{kWrong});
    EXPECT_EQ(sunHeard("wrong"), 1);
    EXPECT_EQ(text(wrong), "");
    EXPECT_EQ(wrong.get<Button>()->listenerCount(), 0u);

    heard = heardSoFar();
    tap(wrong);
    EXPECT_TRUE(heardSince(heard).empty()) << "a blank word is dead";
    EXPECT_EQ(sunHeard("wrong"), 1);

    for (Node* button : buttons()) {
        if (button == &wrong) continue;
        // The wiped button keeps its place among the children, so sibling indexes taken now still
        // fit the labels saved before the tap.
        EXPECT_EQ(text(*button), before[static_cast<size_t>(button->siblingIndex())]) << "the others keep their words";
    }
    tap(oddWord());
    // The count dates from before the tap on the blank word, so a single right sound also shows
    // that this tap added nothing.
    EXPECT_EQ(heardSince(heard), std::vector<std::string>{kRight});
}

TEST_F(ExcessWordScreen, TheOddWordBringsTheNextSetInTheSameFrameAndTheSunRejoices)
{
    std::vector<std::string> before = labels();
    size_t heard = heardSoFar();
    tap(oddWord());
    EXPECT_EQ(heardSince(heard), std::vector<std::string>{kRight});
    // Nothing is advanced between the tap and this check, so the new words must already be in
    // place when the tap returns.
    EXPECT_NE(labels(), before);
    EXPECT_EQ(sunHeard("right"), 1);
    EXPECT_EQ(sunHeard("wrong"), 0);
    EXPECT_TRUE(noTagOnScreen());
    for (Node* button : buttons()) EXPECT_FALSE(live(*button)) << "the fresh set is read first";
    advance(kSettle);
    for (Node* button : buttons()) EXPECT_TRUE(live(*button)) << "a moment later every word answers";
}

// The second tap of a double tap lands where a word of the next set now stands.
TEST_F(ExcessWordScreen, ADoubleTapOnTheOddWordAnswersOnceAndWipesNoWordOfTheNextSet)
{
    // All three gaps fall inside the 0.3 s in which a new set takes no taps: together with the tap
    // before it, each stands for a quicker or slower double tap.
    for (double gap : {0.0, 0.1, 0.2}) {
        SCOPED_TRACE(gap);
        Node& odd = oddWord();
        size_t heard = heardSoFar();
        tap(odd);
        std::vector<std::string> next = labels();
        advance(gap);
        // The same button is tapped again, though it now carries a word of the next set.
        tap(odd);
        EXPECT_EQ(heardSince(heard), std::vector<std::string>{kRight});
        EXPECT_EQ(labels(), next) << "every word of the next set still shown";
        EXPECT_EQ(sunHeard("wrong"), 0);
        // Ends the dead time, so that the next pass starts on live words; three passes then give
        // the three right answers counted below.
        advance(kSettle);
    }
    EXPECT_EQ(sunHeard("right"), 3);
    size_t heard = heardSoFar();
    tap(aGroupWord());
    EXPECT_EQ(heardSince(heard), std::vector<std::string>{kWrong}) << "the words answer again";
}

TEST_F(ExcessWordScreen, EverySetOnceThenTheEndPanel)
{
    size_t sets = packagedSets().size();
    // Guards the loop: with a short or empty list it would pass while checking next to nothing.
    ASSERT_GE(sets, 40u);
    std::vector<std::vector<std::string>> seen;
    for (size_t i = 0; i < sets; ++i) {
        ASSERT_FALSE(endPanelShown()) << "after " << i << " sets";
        std::vector<std::string> shown = labels();
        // Sorting makes the same four words compare equal whatever buttons they stood on; the sort
        // of the whole list later brings equal sets side by side for unique.
        std::sort(shown.begin(), shown.end());
        seen.push_back(shown);
        if (i % 2) tap(aGroupWord());  // a wrong press on the way changes nothing
        tap(oddWord());
        // Without this wait the next round's taps would fall in the dead time and the count of
        // sets would slip.
        advance(kSettle);
        ASSERT_TRUE(noTagOnScreen()) << "set " << i;
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "no set twice";

    EXPECT_TRUE(endPanelShown());
    EXPECT_EQ(text(*engine->find(kEndPanelText)), "Поздравляю!\nТы закончил уровень Лишнее слово!");
    EXPECT_EQ(backend.plays().back().clip, kRight);
    EXPECT_EQ(sunHeard("right"), static_cast<int>(sets)) << "the last right answer too";
    advance(1);
    EXPECT_FLOAT_EQ(drawnAlpha(*game().textPanel), 0) << "the words fade away behind the end panel";
    size_t heard = heardSoFar();
    // The buttons still exist behind the panel, so the taps are really aimed at them and must
    // produce no sound.
    for (Node* button : buttons()) tap(*button);
    EXPECT_TRUE(heardSince(heard).empty()) << "the end panel covers them";
}

TEST_F(ExcessWordScreen, AnEmptyListEndsAtOnce)
{
    backend.put("Data/ExcessWord.json", R"({"array": []})");
    // The constructor has already opened the screen with the packaged list, so it is launched
    // again to read the empty one.
    launch("ExcessWord");
    EXPECT_TRUE(endPanelShown());
    // No right answer was counted, so the end came from the empty list and not from a tap.
    EXPECT_EQ(sunHeard("right"), 0);
}

TEST_F(ExcessWordScreen, EveryTouchTargetIsBigEnoughForASmallFinger)
{
    std::vector<Button*> targets;
    for (auto& root : engine->roots()) root->collectInSubtree<Button>(targets, false);
    ASSERT_GE(targets.size(), 5u) << "four words and the back button";
    for (Button* button : targets) {
        // The shorter side is what counts: a button 300 wide and 80 high would fail.
        Vec2 size = button->node().rectSize();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << button->node().path();
    }
}

TEST_F(ExcessWordScreen, BackLeavesForTheMenu)
{
    size_t heard = heardSoFar();
    tap(game().BackButton.get());
    frame();
    EXPECT_EQ(heardSince(heard), std::vector<std::string>{kClick});
    EXPECT_EQ(engine->screens().currentName(), "Menu");
}

}  // namespace
}  // namespace chitayka
