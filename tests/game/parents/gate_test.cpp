// The parents' gate: what a young child does to a screen (taps, many taps, a short
// press, a press on the shape it likes, a finger slid about) leaves it shut; the
// hold on the circle that the written instruction asks for opens it.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "parents_fixture.hpp"

namespace chitayka::testing {
namespace {

// Plays a finger on the parents' gate and checks which presses open it and what the screen shows
// meanwhile. The fixture's constructor has already launched the screen, so a test may begin
// pressing at once. Whole gestures go through play() as script text; where the state must be read
// with the finger still down, or the finger must cross from shape to shape, pointer() and
// advance() are called directly. Shut means gatePanel active and figuresPanel not; passTheGate()
// proves that the real hold still works.
class ParentsGate : public ParentsFixture {
protected:
    Node& shape(const char* name) const { return at(std::string("@gateShapes/") + name); }

    // The finger pressed on one node, slid onto another, kept there `seconds`, lifted.
    void slide(const Node& from, const Node& to, double seconds)
    {
        // Both points are taken before the press, so the path stays the same even if the press
        // changes the layout.
        Vec2 a = screenPointOf(from), b = screenPointOf(to);
        pointer(PointerEvent::Type::Down, a);
        // The cast keeps the division in floats: the moves land at 1/6, 2/6 and so on, and the
        // sixth exactly on `b`, where the finger then rests.
        for (int step = 1; step <= 6; ++step) pointer(PointerEvent::Type::Move, lerp(a, b, static_cast<float>(step) / 6));
        advance(seconds);
        pointer(PointerEvent::Type::Up, b);
    }
    std::string repeated(const std::string& line, int times)
    {
        std::string script;
        for (int i = 0; i < times; ++i) script += line;
        return script;
    }
};

TEST_F(ParentsGate, OpensOnTheScreenWithTheInstructionAndNoFigures)
{
    EXPECT_EQ(engine->screens().currentName(), "Parents");
    EXPECT_TRUE(gateShown());
    EXPECT_FALSE(figuresShown());
    EXPECT_EQ(textAt("Canvas/Gate/Instruction"), "Чтобы открыть, нажмите на круг и держите 3 секунды");
    // The hint belongs to a hold that was too short, so it must not be there before the first
    // touch.
    EXPECT_FALSE(shown("@gateHint"));
}

TEST_F(ParentsGate, WhatAChildDoesLeavesItShutAndTheHoldStillOpensItAfterwards)
{
    struct ChildAction {
        const char* what;
        std::function<void()> act;
    };
    // Each action would open a gate with one rule missing. The hold needs 3 seconds: 2.9 falls
    // just short, four presses of 1 second reach 4 only if they are wrongly added up, and the
    // slides rest for 4, so time alone cannot be what keeps them shut. The lambdas look the shapes
    // up when they run, after the loop's launch().
    const ChildAction actions[] = {
        {"a tap on the circle", [&] { play("tap @circleShape\n"); }},
        {"thirty quick taps on the circle", [&] { play(repeated("tap @circleShape\nwait 0.1\n", 30)); }},
        {"taps on every shape in turn",
         [&] { play(repeated("tap @gateShapes/Square\ntap @circleShape\ntap @gateShapes/Diamond\n", 10)); }},
        {"the circle held not quite long enough", [&] { play("hold @circleShape 2.9\n"); }},
        {"short presses on the circle, one after another", [&] { play(repeated("hold @circleShape 1\n", 4)); }},
        {"the square held", [&] { play("hold @gateShapes/Square 3\n"); }},
        {"the diamond held long", [&] { play("hold @gateShapes/Diamond 6\n"); }},
        {"the instruction held", [&] { play("hold Canvas/Gate/Instruction 4\n"); }},
        {"a press on the circle slid off onto the square", [&] { slide(*parents().circleShape, shape("Square"), 4); }},
        {"a press on the square slid onto the circle", [&] { slide(shape("Square"), *parents().circleShape, 4); }},
    };
    for (const ChildAction& action : actions) {
        SCOPED_TRACE(action.what);
        launch();
        action.act();
        // A further second passes, so that a gate opening late is caught too.
        advance(1);
        EXPECT_EQ(engine->screens().currentName(), "Parents");
        EXPECT_TRUE(gateShown());
        EXPECT_FALSE(figuresShown());
        passTheGate();
        EXPECT_FALSE(gateShown());
    }
}

TEST_F(ParentsGate, AHoldOfThreeSecondsOpensItWithAClick)
{
    // The mark leaves out sounds heard before the hold; comparing the whole list then demands one
    // click and nothing else.
    size_t before = heardSoFar();
    play("hold @circleShape 3\n");
    EXPECT_TRUE(figuresShown());
    EXPECT_FALSE(gateShown());
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
}

TEST_F(ParentsGate, TheRingFillsAsTheHoldGoesOnAndAHoldTooShortShowsTheHint)
{
    auto litDots = [&] {
        int lit = 0;
        for (const auto& dot : parents().holdRing->children()) lit += dot->get<Image>()->color.a > 0.9f;
        return lit;
    };
    EXPECT_FALSE(parents().holdRing->activeInHierarchy()) << "no ring before a hold";
    // The press is made by hand because a scripted hold would lift the finger before the ring
    // could be looked at.
    pointer(PointerEvent::Type::Down, screenPointOf(*parents().circleShape));
    advance(1.5);
    EXPECT_TRUE(parents().holdRing->activeInHierarchy());
    // 1.5 of 3 seconds is half; 12 dots, give or take one for the frame's timing, is half the
    // ring.
    EXPECT_NEAR(litDots(), 12, 1) << "half the ring after half the hold";
    pointer(PointerEvent::Type::Up, screenPointOf(*parents().circleShape));
    EXPECT_FALSE(parents().holdRing->activeInHierarchy()) << "the ring goes with the finger";
    EXPECT_TRUE(shown("@gateHint")) << "a hold too short says why nothing opened";
    EXPECT_FALSE(figuresShown());
}

TEST_F(ParentsGate, TheShapesStandInADifferentOrderOnAnotherRun)
{
    // A child who saw where the circle was cannot learn the place instead of the instruction.
    std::vector<float> seen;
    // Seeds 1 to 8 are fixed, so the outcome does not vary from one test run to the next.
    for (int run = 0; run < 8; ++run) {
        closeApp();
        engine = std::make_unique<Engine>(backend, store, static_cast<uint64_t>(run + 1));
        // The new engine has no records until they are handed over, which must come before the
        // screen is set up.
        engine->usePlayRecords(records);
        ASSERT_TRUE(setUpGame(*engine, "Parents"));
        seen.push_back(parents().circleShape->rect().anchoredPosition.x);
    }
    // std::unique drops only equal neighbours, so the places are sorted first; what remains is the
    // number of different places, and two are enough.
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);
}

}  // namespace
}  // namespace chitayka::testing
