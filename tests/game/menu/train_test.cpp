// The train's entrance: slow and whistling the first time in a run, quick and
// silent on every return to the menu.
#include "menu_fixture.hpp"

namespace chitayka {
namespace {

using testing::kTrain;
using testing::MenuFixture;

class Train : public MenuFixture {
protected:
    bool moving() const { return menu().train->getBool("move"); }
};

TEST_F(Train, StartsOutOfSightToTheRightOnTheWidestScreen)
{
    Node& train = menu().train->node();
    float leftEdge = train.absoluteMatrix().apply(train.rectMin()).x * 100.0f;
    // A 21:9 screen keeps the height of 800 reference pixels: it is some 1867 wide.
    EXPECT_GE(leftEdge, 800.0f * 21 / 9 / 2) << "the right edge of a 21:9 canvas, from its centre";
}

TEST_F(Train, TheFirstEntranceDrivesSevenSecondsAndWhistlesAfterAMoment)
{
    EXPECT_EQ(play("wait 8\n"), "0.300 sound Sounds/Effects/train 0.3\n");
    ASSERT_EQ(backend.plays().size(), 1u);
    EXPECT_FLOAT_EQ(backend.plays()[0].volume, 0.3f);
}

TEST_F(Train, TheFirstEntranceRocksUntilTheLastSecondAndArrivesAtSeven)
{
    advance(6.5);
    EXPECT_FALSE(moving()) << "the rocking stops 6.3 s after the start, while the train still rolls";
    EXPECT_GT(trainX(), 1.0f);
    advance(0.5);
    EXPECT_EQ(trainX(), 0.0f);
}

TEST_F(Train, TheRockingStopsExactlyAtSixPointThree)
{
    advance(6.3 - kFrame);
    EXPECT_TRUE(moving());
    frame();
    EXPECT_FALSE(moving());
}

TEST_F(Train, ComingBackDrivesInWithinOneSecondWithoutSound)
{
    advance(8);
    engine->screens().load("Menu");
    frame();  // the menu is loaded again at the end of this frame
    std::string printed = play("wait 0.5\n");
    EXPECT_EQ(printed.find("sound"), std::string::npos) << printed;
    EXPECT_GT(trainX(), 1.0f);
    EXPECT_FALSE(moving()) << "a return clears the rocking after a wait of 0 s, one frame after the start";
    EXPECT_EQ(play("wait 0.5\n"), "");
    EXPECT_EQ(trainX(), 0.0f);
}

TEST_F(Train, TheLongEntranceIsOncePerRunAndAgainAfterARelaunch)
{
    advance(8);
    engine->screens().load("Menu");
    advance(2);
    launch();
    EXPECT_EQ(play("wait 1\n"), "0.300 sound Sounds/Effects/train 0.3\n");
}

TEST_F(Train, WithEffectSoundsStoredOffTheFirstEntranceIsSilent)
{
    Settings(store).setInt("isSoundsOn", 0);
    launch();
    EXPECT_EQ(play("wait 8\ntap @letters\ntap @exitButton\n").find("sound"), std::string::npos);
    EXPECT_TRUE(backend.plays().empty());
    EXPECT_EQ(trainX(), 0.0f) << "silent, but it still drives in";
}

}  // namespace
}  // namespace chitayka
