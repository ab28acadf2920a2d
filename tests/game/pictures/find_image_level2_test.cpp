/*
 * Plays the second level of the find-image game by taps and advanced time, and checks what is
 * drawn, heard and pressable at set moments after a press. The fixture's constructor opens the
 * level, so each test starts from a question already on show. One shared check describes the state
 * of rest that a first question, a finished right answer and a reopened level all have to reach.
 * Times count from the press, so the advances before a check add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find_image_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::kRight;
using testing::kWrong;

constexpr Color kRed{1, 0, 0, 1};

class FindImageLevel2 : public testing::FindImageScreen {
protected:
    FindImageLevel2() { openLevel(2); }

    std::vector<std::string> labels() const
    {
        std::vector<std::string> shown;
        for (Node* word : words()) shown.push_back(labelOf(*word).text);
        return shown;
    }
    // Every word, the picture and the header fully shown, and every word live at rest.
    void expectFullyShownAtRest() const
    {
        for (Node* word : words()) {
            EXPECT_FLOAT_EQ(drawnAlpha(*word->child(0)), 1) << labelOf(*word).text;
            EXPECT_FLOAT_EQ(drawnAlpha(*word), 1);
            EXPECT_EQ(backgroundOf(*word), game().neededDefColor);
            EXPECT_TRUE(live(*word));
            EXPECT_TRUE(labelOf(*word).bestFit);
        }
        EXPECT_FLOAT_EQ(drawnAlpha(game().questionImage->node()), 1);
        EXPECT_FLOAT_EQ(drawnAlpha(header()), 1);
        // The grid has to be on again, since it is what puts the words into their cells.
        EXPECT_TRUE(game().TextsPanel->get<GridLayout>()->enabled());
    }
};

TEST_F(FindImageLevel2, APictureAndFourUpperCasedWordsOneOfThemItsName)
{
    EXPECT_FLOAT_EQ(game().level2Panel->localScale().x, 1);
    EXPECT_FLOAT_EQ(drawnAlpha(*game().level1Panel), 0);
    EXPECT_FALSE(askedPicture().empty());
    ASSERT_EQ(words().size(), 4u);
    for (const std::string& label : labels()) {
        EXPECT_FALSE(label.empty());
        EXPECT_EQ(utf8::toUpper(label), label);
    }
    EXPECT_NO_FATAL_FAILURE(rightWord());
    expectFullyShownAtRest();
}

TEST_F(FindImageLevel2, AWrongWordTurnsRedThenTheWordsChangePlaces)
{
    bool moved = false;
    // A shuffle may hand back the old order, one of the 24 that four words have, so up to six
    // wrong answers are tried until the words move.
    for (int attempt = 0; attempt < 6 && !moved; ++attempt) {
        std::vector<Node*> order = words();
        Node& wrong = aWrongWord();
        std::string picture = askedPicture();
        size_t before = heardSoFar();
        tap(wrong);
        // The press is dated one frame before the clock's reading after the tap, and the times
        // below count from there.
        double pressed = now() - kFrame;
        EXPECT_EQ(heardSince(before), std::vector<std::string>{kWrong});
        for (Node* word : words()) EXPECT_FALSE(live(*word));
        advance(0.5);
        EXPECT_GT(backgroundOf(wrong).r, game().neededDefColor.r - 0.01f);
        EXPECT_LT(backgroundOf(wrong).g, game().neededDefColor.g) << "reddening";
        advance(1.0);
        EXPECT_EQ(backgroundOf(wrong), kRed) << "red for 1 s, and stays red";
        for (Node* word : words()) EXPECT_FALSE(live(*word));
        while (backgroundOf(wrong) == kRed && now() < pressed + 3) frame();
        // The advances make 1.5 s, then the loop above steps frame by frame until the red goes,
        // giving up 3 s after the press. The reset is due at 1.7 s, within two and a half frames.
        EXPECT_NEAR(now() - pressed, 1.7, 2.5 * kFrame);
        EXPECT_EQ(backgroundOf(wrong), game().neededDefColor);
        for (Node* word : words()) EXPECT_TRUE(live(*word)) << "the pressed word too";
        EXPECT_EQ(askedPicture(), picture) << "the question stays";
        moved = words() != order;
    }
    EXPECT_TRUE(moved) << "the words stand in a new order";
}

TEST_F(FindImageLevel2, TheRightWordFliesToTheMiddleGrowsAndComesBackWhileNothingCanBePressed)
{
    Node& right = rightWord();
    Vec3 home = right.absolutePosition();
    Vec2 size = right.rectSize();
    std::string answer = labelOf(right).text;
    size_t before = heardSoFar();
    tap(right);
    double pressed = now() - kFrame;
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kRight});

    advance(1.55);
    EXPECT_NEAR(right.absolutePosition().x, 0, 1e-3);
    EXPECT_NEAR(right.absolutePosition().y, 0, 1e-3);
    EXPECT_NEAR(right.rectSize().x, 2 * size.x, 1e-2);
    EXPECT_NEAR(right.rectSize().y, 2 * size.y, 1e-2);
    for (Node* word : words()) {
        if (word == &right) continue;
        EXPECT_FLOAT_EQ(drawnAlpha(*word), 0);
        EXPECT_FLOAT_EQ(drawnAlpha(*word->child(0)), 0);
    }
    EXPECT_FLOAT_EQ(drawnAlpha(game().questionImage->node()), 0);
    EXPECT_FLOAT_EQ(drawnAlpha(header()), 0);

    // No word takes a press until the next question.
    before = heardSoFar();
    // The two rounds of taps fall about 1.55 s and 3.05 s after the press, both well before the
    // next question at 4.8 s.
    for (Node* word : words()) tap(*word);
    advance(1.5);
    for (Node* word : words()) tap(*word);
    EXPECT_TRUE(heardSince(before).empty());

    while (!live(*words().front()) && now() < pressed + 6) frame();
    // The loop above ends at the first frame in which the first word is live, or after 6 s, so a
    // question that never comes fails here instead of hanging the test.
    EXPECT_NEAR(now() - pressed, 4.8, 4.5 * kFrame);
    frame();  // laid out in its cell again
    EXPECT_NEAR(right.rectSize().x, size.x, 1e-2);
    EXPECT_NEAR(right.absolutePosition().x, home.x, 1e-2);
    expectFullyShownAtRest();
    EXPECT_NO_FATAL_FAILURE(rightWord());
}

TEST_F(FindImageLevel2, BackWhileTheRightWordIsShownAndTheReopenedLevelShowsEverything)
{
    Node& right = rightWord();
    std::string asked = askedPicture();
    tap(right);
    advance(2.5);  // everything else has faded out
    size_t before = heardSoFar();
    back();
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    // With the 2.5 s before, this passes the 4.8 s at which the next question would have come, so
    // an unchanged picture shows that leaving called it off.
    advance(5);
    EXPECT_EQ(askedPicture(), asked) << "no further question";
    EXPECT_FLOAT_EQ(drawnAlpha(*game().level2Panel), 0);
    EXPECT_FLOAT_EQ(drawnAlpha(*game().levelChoosePanel), 1);

    openLevel(2);
    expectFullyShownAtRest();
    EXPECT_NO_FATAL_FAILURE(rightWord());
}

// On a wide screen the level button's end shows again as soon as it slides home,
// so a quick child opens the level before the picture has finished fading out.
TEST_F(FindImageLevel2, BackAndReopenedAtOnceAfterTheRightWordTheLevelShowsItsPicture)
{
    // The constructor opened the level at the earlier screen size, so the game is launched and the
    // level opened anew.
    backend.setScreenSize({1600, 720});
    launch("FindImage");
    openLevel(2);
    tap(rightWord());
    back();
    // Taken after going back, so that the click of the back button cannot stand in for the level
    // button's.
    size_t before = heardSoFar();
    tap(game().level2Button->node(), {0.1f, 0.5f});
    ASSERT_EQ(heardSince(before), std::vector<std::string>{kClick}) << "the level button took the tap";
    advance(kOpening);
    EXPECT_FLOAT_EQ(drawnAlpha(*game().level2Panel), 1);
    expectFullyShownAtRest();
    EXPECT_NO_FATAL_FAILURE(rightWord());
}

}  // namespace
}  // namespace chitayka
