// Practice in the find-image game's first level, as a child meets it: a word whose
// picture was missed comes back three words later; off, the game's own order, and
// each answer in the record of play with its level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find_image_fixture.hpp"
#include "shell/practice.hpp"

namespace chitayka {
namespace {

class FindImagePractice : public testing::FindImageScreen {
protected:
    void openWithPractice(bool on)
    {
        engine->settings().setInt(Practice::kSwitchKey, on ? 1 : 0);
        launch("FindImage");
        openLevel(1);
    }
    // The words asked, question by question; the ones numbered in `missed` get a wrong picture first.
    std::vector<std::string> play(int questions, const std::vector<int>& missed)
    {
        std::vector<std::string> asked;
        for (int question = 0; question < questions; ++question) {
            asked.push_back(game().mainText->text);
            if (std::find(missed.begin(), missed.end(), question) != missed.end()) {
                tap(aWrongChoice());
                advance(2.05);
            }
            tap(rightChoice());
            advance(3.1);
        }
        return asked;
    }
};

TEST_F(FindImagePractice, AMissedWordComesBackAsTheThirdQuestionAfterIt)
{
    openWithPractice(true);
    std::vector<std::string> asked = play(6, {0});
    EXPECT_EQ(asked[3], asked[0]) << "the missed word is asked again";
    for (int i : {1, 2, 4, 5}) EXPECT_NE(asked[i], asked[0]) << "question " << i;
    // A word answered right at once is not asked again soon.
    for (int i : {2, 3, 4, 5}) EXPECT_NE(asked[i], asked[1]) << "question " << i;
}

TEST_F(FindImagePractice, OffTheWordsComeInTheGamesOwnOrderAndEveryAnswerIsRecorded)
{
    std::vector<std::string> withoutPractice;
    {
        openWithPractice(false);
        withoutPractice = play(5, {0});
    }
    // The same run with the switch never touched: the same words in the same order.
    store.writeAtomically("{}");
    launch("FindImage");
    openLevel(1);
    EXPECT_EQ(play(5, {0}), withoutPractice);

    std::vector<AnswerRecord> answers = engine->playRecords().recordsSince(0).answers;
    ASSERT_EQ(answers.size(), 6u) << "a wrong answer and five right ones";
    EXPECT_EQ(answers[0].item, withoutPractice[0]);
    EXPECT_FALSE(answers[0].right);
    EXPECT_TRUE(answers[1].right);
    EXPECT_EQ(answers[1].item, withoutPractice[0]);
    // Seconds from the question shown: the first one's count the wrong picture's shrinking
    // too; the next word comes 3 s after the right press and is answered 0.1 s later.
    EXPECT_GT(answers[1].seconds, 2.05);
    EXPECT_NEAR(answers[2].seconds, 0.1, 3 * kFrame);
    for (const AnswerRecord& answer : answers) {
        EXPECT_EQ(answer.game, "FindImage");
        EXPECT_EQ(answer.level, 1);
    }
}

}  // namespace
}  // namespace chitayka
