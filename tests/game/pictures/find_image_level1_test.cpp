/*
 * Plays the level in which a word is shown and the child taps the matching one of four pictures. A
 * test starts on the level choice, opens the level, and picks its answers by comparing picture
 * paths with the word asked. A wrong picture shrinks to nothing and the same word stays, while the
 * right one grows to double size and the next word follows about three seconds after the tap. Much
 * of the checking is therefore about time: the tests advance past an animation's end, or break
 * into it with the back button, and then look at scales and at which pictures take taps.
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

class FindImageLevel1 : public testing::FindImageScreen {};

TEST_F(FindImageLevel1, TheLevelButtonsSlideApartAndTheLevelHopsInWithAWordAndPictures)
{
    // Counted before the level opens, so the click must be the only sound of the whole opening.
    size_t before = heardSoFar();
    openLevel(1);
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_FLOAT_EQ(game().level1Button->node().localPosition().x, -1000);
    EXPECT_FLOAT_EQ(game().level2Button->node().localPosition().x, 1000);
    Node& panel = *game().level1Panel;
    EXPECT_NEAR(panel.rect().anchoredPosition.x, 0, 1e-3);
    EXPECT_NEAR(panel.rect().anchoredPosition.y, 0, 1e-3);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1);
    EXPECT_FLOAT_EQ(drawnAlpha(panel), 1);
    EXPECT_FLOAT_EQ(drawnAlpha(*game().levelChoosePanel), 0);

    // The word as the list stores it, lower case, and its picture among four live ones.
    const std::string& word = game().mainText->text;
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(utf8::toLower(word), word);
    ASSERT_EQ(choices().size(), 4u);
    int showingIt = 0;
    for (Node* choice : choices()) {
        // The comparison adds 0 or 1, so the sum is the number of choices that show the asked
        // picture.
        showingIt += pictureShownBy(*choice) == "ImagesLetter/" + word;
        EXPECT_FALSE(pictureShownBy(*choice).empty());
        EXPECT_TRUE(live(*choice));
        EXPECT_FLOAT_EQ(scaleOf(*choice), 1);
    }
    EXPECT_EQ(showingIt, 1);
}

TEST_F(FindImageLevel1, AWrongPictureShrinksAwayAndTheRightOneGrowsBeforeTheNextWord)
{
    openLevel(1);
    // Both choices are picked before any tap, while the pictures are at rest, and the references
    // are used to follow the same two nodes through their animations.
    Node& wrong = aWrongChoice();
    Node& right = rightChoice();
    std::string asked = game().mainText->text;

    size_t before = heardSoFar();
    tap(wrong);
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kWrong});
    for (Node* choice : choices()) EXPECT_FALSE(live(*choice)) << "no choice while the picture shrinks";
    advance(2.05);
    EXPECT_FLOAT_EQ(scaleOf(wrong), 0);
    // Liveness must equal "is not the shrunk one": the three others take taps again, the wrong one
    // does not.
    for (Node* choice : choices()) EXPECT_EQ(live(*choice), choice != &wrong) << choice->name();
    before = heardSoFar();
    tap(wrong);
    EXPECT_TRUE(heardSince(before).empty()) << "the shrunk picture stays dead";
    EXPECT_EQ(game().mainText->text, asked) << "the same word is still asked";

    tap(right);
    double pressed = now() - kFrame;  // the release, a frame after the press
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kRight});
    for (Node* choice : choices()) EXPECT_FALSE(live(*choice));
    advance(2.05);
    EXPECT_FLOAT_EQ(scaleOf(right), 2);
    // The next word comes 3 s after the press, every picture back at rest and live.
    while (scaleOf(right) != 1 && now() < pressed + 4) frame();
    // The loop steps one frame at a time until the picture is back at scale 1, so the time is
    // known only to within a few frames. Its 4 s limit stops it if the next word does not come,
    // and the scale checks below then fail.
    EXPECT_NEAR(now() - pressed, 3.0, 2.5 * kFrame);
    for (Node* choice : choices()) {
        EXPECT_FLOAT_EQ(scaleOf(*choice), 1);
        EXPECT_TRUE(live(*choice));
    }
    // When no picture matches the new word, rightChoice() records a failure of its own, and that
    // is what fails the test.
    EXPECT_NO_FATAL_FAILURE(rightChoice());
}

TEST_F(FindImageLevel1, WithTwoPairsEveryWrongChoiceShowsTheOtherPicture)
{
    // The list has to be replaced before the level opens, since that is when it is read.
    useList({{"кот", "кот"}, {"дом", "дом"}});
    openLevel(1);
    for (int question = 0; question < 5; ++question) {
        std::string answer = game().mainText->text;
        std::string other = answer == "кот" ? "дом" : "кот";
        Node& right = rightChoice();
        for (Node* choice : choices()) {
            if (choice == &right) continue;
            // Three wrong choices share the one other picture. A second copy of the right picture
            // would fail here too, as only the first match is skipped.
            EXPECT_EQ(pictureShownBy(*choice), "ImagesLetter/" + other) << "question " << question;
        }
        tap(right);
        // Just past the 3 s after which the next word comes, so the next pass reads a new
        // question.
        advance(3.1);
    }
}

TEST_F(FindImageLevel1, BackDuringTheRightAnswerBuildsNoNextWordAndTheLevelOpensAgainAtRest)
{
    openLevel(1);
    Node& right = rightChoice();
    std::string asked = game().mainText->text;
    tap(right);
    // Breaks in while the picture is still growing and the next word is still to come.
    advance(1);
    size_t before = heardSoFar();
    back();
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    // Four seconds after the tap in all, well beyond the moment when a next word would have come.
    advance(3);
    EXPECT_EQ(game().mainText->text, asked) << "no further question";
    EXPECT_FLOAT_EQ(scaleOf(right), 2) << "the growing picture finished its growth";
    EXPECT_FLOAT_EQ(game().level1Button->node().localPosition().x, -256);
    EXPECT_FLOAT_EQ(game().level2Button->node().localPosition().x, 256);
    EXPECT_FLOAT_EQ(game().level1Panel->localScale().x, 0);
    EXPECT_TRUE(live(game().level1Button->node()));

    // The picture was left at double size, so opening the level has to bring it back to 1.
    openLevel(1);
    for (Node* choice : choices()) {
        EXPECT_FLOAT_EQ(scaleOf(*choice), 1);
        EXPECT_TRUE(live(*choice));
    }
}

// A child who goes back and opens the level again at once finds no picture stuck
// where the interrupted answer was taking it.
TEST_F(FindImageLevel1, OpenedAgainAtOnceNoPictureKeepsGrowingOrShrinking)
{
    for (bool rightFirst : {true, false}) {
        SCOPED_TRACE(rightFirst ? "right" : "wrong");
        // A fresh screen for each pass, so that the second does not inherit the first one's
        // interrupted answer.
        launch("FindImage");
        openLevel(1);
        Node& pressed = rightFirst ? rightChoice() : aWrongChoice();
        tap(pressed);
        advance(0.3);
        back();
        // Tapped directly instead of through openLevel(), with no pause after going back, so the
        // old tween would still have most of its way to go.
        tap(game().level1Button.get());
        // With the 0.3 s before it this makes 2.8 s since the answer, while an undisturbed tween
        // is done by 2.05 s.
        advance(2.5);  // beyond the interrupted tween's end
        for (Node* choice : choices()) {
            EXPECT_FLOAT_EQ(scaleOf(*choice), 1);
            EXPECT_TRUE(live(*choice));
        }
    }
}

TEST_F(FindImageLevel1, BackOnTheLevelChoiceLeavesForTheMenu)
{
    size_t before = heardSoFar();
    // The fixture stands on the level choice, where going back leaves the screen; inside a level
    // it only returns to that choice.
    back();
    frame();
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_EQ(engine->screens().currentName(), "Menu");
}

TEST_F(FindImageLevel1, EveryTouchTargetIsBigEnoughForASmallFinger)
{
    std::vector<Button*> buttons;
    for (auto& root : engine->roots()) root->collectInSubtree<Button>(buttons, false);
    // No level has been opened here, so reaching eleven means that the buttons of both closed
    // levels are measured too.
    ASSERT_GE(buttons.size(), 11u) << "two levels, four pictures, four words and the back button";
    for (Button* button : buttons) {
        Vec2 size = button->node().rectSize();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << button->node().path();
    }
}

}  // namespace
}  // namespace chitayka
