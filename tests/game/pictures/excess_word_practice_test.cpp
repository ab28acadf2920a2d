// Practice that comes back, as a child meets it in the odd-word game: a set answered
// wrong first comes back three sets later, and once more later still; the game still
// ends when every set has been answered right.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/pictures/excess_word_script.hpp"
#include "pictures_fixture.hpp"
#include "shell/json_helper.hpp"
#include "shell/practice.hpp"

namespace chitayka {
namespace {

class ExcessWordPractice : public testing::PicturesScreen<ExcessWordScript> {
protected:
    static constexpr double kSettle = 0.35;  // a new set's words take taps 0.3 s after it shows

    void launchWithPractice(bool on)
    {
        launch("ExcessWord");
        engine->settings().setInt(Practice::kSwitchKey, on ? 1 : 0);
        launch("ExcessWord");
    }
    std::vector<Node*> buttons() const
    {
        std::vector<Node*> nodes;
        for (auto& button : game().textPanel->children()) nodes.push_back(button.get());
        return nodes;
    }
    Node* wordNamed(const char* name) const
    {
        for (Node* button : buttons())
            if (button->name() == name) return button;
        return nullptr;
    }
    // The packaged set that the words shown come from.
    int setShown() const
    {
        std::vector<std::string> shown;
        for (Node* button : buttons()) shown.push_back(text(*button));
        for (size_t i = 0; i < sets_.size(); ++i) {
            const WordsSet& set = sets_[i];
            auto inSet = [&](const std::string& word) {
                for (const auto* group : {&set.word1, &set.word2, &set.word3, &set.word4})
                    if (std::find(group->begin(), group->end(), word) != group->end()) return true;
                return false;
            };
            if (std::all_of(shown.begin(), shown.end(), inSet)) return static_cast<int>(i);
        }
        return -1;
    }
    // One set answered: a wrong word first when `missFirst`, then the odd word.
    void answer(bool missFirst)
    {
        if (missFirst) tap(*wordNamed("true"));
        tap(*wordNamed("wrong"));
        advance(kSettle);
    }
    bool endPanelShown() const { return engine->find("Canvas/EndPanel/pppp/Text") != nullptr; }
    // The sets in the order they are shown, answering as `missed` says (by question number).
    std::vector<int> playToTheEnd(const std::vector<size_t>& missed)
    {
        std::vector<int> shown;
        for (size_t question = 0; question < 3 * sets_.size() && !endPanelShown(); ++question) {
            shown.push_back(setShown());
            answer(std::find(missed.begin(), missed.end(), question) != missed.end());
        }
        return shown;
    }

    std::vector<WordsSet> sets_ = [] {
        HeadlessBackend files(CHITAYKA_DATA_DIR);
        return JsonHelper::getJsonArray<WordsSet>(*Resources(files).text("Data/ExcessWord"));
    }();
};

TEST_F(ExcessWordPractice, AMissedSetComesBackThreeSetsLaterAndOnceMoreLater)
{
    launchWithPractice(true);
    std::vector<int> shown = playToTheEnd({0});
    ASSERT_GE(shown.size(), 12u);
    EXPECT_TRUE(endPanelShown());
    int missed = shown[0];
    ASSERT_GE(missed, 0);
    std::vector<size_t> whenShown;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == missed) whenShown.push_back(i);
    // Right when it came back: once more, later; then it is done for this game.
    EXPECT_EQ(whenShown, (std::vector<size_t>{0, 3, 11}));
    // Every other set once, and the game ends after the last of them.
    std::vector<int> distinct = shown;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), sets_.size());
    EXPECT_EQ(shown.size(), sets_.size() + 2);
}

// Switched off, a missed set is not seen again: every set once, as without practice.
TEST_F(ExcessWordPractice, OffEverySetOnceWhateverWasMissed)
{
    launchWithPractice(false);
    std::vector<int> shown = playToTheEnd({0, 1, 2});
    EXPECT_TRUE(endPanelShown());
    EXPECT_EQ(shown.size(), sets_.size());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_TRUE(engine->playRecords().practiceBoxes("ExcessWord").empty()) << "practice off keeps no boxes";
}

// Every answer goes into the record of play: the odd word, wrong and right.
TEST_F(ExcessWordPractice, EveryAnswerIsRecorded)
{
    launchWithPractice(false);
    std::string odd = text(*wordNamed("wrong"));
    answer(true);
    answer(false);
    std::vector<AnswerRecord> answers = engine->playRecords().recordsSince(0).answers;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].game, "ExcessWord");
    EXPECT_EQ(answers[0].item, odd);
    EXPECT_FALSE(answers[0].right);
    EXPECT_TRUE(answers[1].right);
    EXPECT_EQ(answers[1].item, odd);
    EXPECT_TRUE(answers[2].right);
    EXPECT_GT(answers[2].when, answers[0].when);
}

// The time on a screen is kept as it grows, about each second of play, and whole once
// the child leaves it; a still screen asks for no frame to keep it.
TEST_F(ExcessWordPractice, TheTimeOnTheScreenIsRecorded)
{
    launchWithPractice(false);
    advance(2.5);
    auto visitOf = [this](const std::string& screen) {
        for (const ScreenVisitRecord& visit : engine->playRecords().recordsSince(0).visits)
            if (visit.screen == screen) return visit.seconds;
        return -1.0;
    };
    EXPECT_NEAR(visitOf("ExcessWord"), 2.0, 0.05) << "written again each second";
    tap(game().BackButton.get());
    advance(2);
    EXPECT_EQ(engine->screens().currentName(), "Menu");
    EXPECT_GT(visitOf("ExcessWord"), 2.5);
    EXPECT_LT(visitOf("ExcessWord"), 3.5);
    EXPECT_GE(visitOf("Menu"), 0);
}

}  // namespace
}  // namespace chitayka
