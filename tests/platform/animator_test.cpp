/*
 * Checks how an Animator built from layout JSON turns flags and triggers into tweens that move
 * nodes. Each fixture loads an inline layout, hands its roots to the engine, then looks up the
 * animated node and its Animator for the tests to drive. Those tests set a flag or a trigger, step
 * the engine's time and read the node's transform back, some of them in mid-animation. The last
 * test needs no engine: it loads a layout whose tween names a missing node and expects the load
 * itself to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/motion/animator.hpp"
#include "platform/layout/layout_loader.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// A train that rocks while it "move"s and whose second wagon hops on "slova".
constexpr const char* kTrainLayout = R"({
  "roots": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Train", "rect": { "size": [600, 100] },
      "components": [ { "type": "Animator", "animations": {
        "move":  { "tweens": [ { "kind": "punchScale", "punch": [0.1, 0.1, 0], "duration": 0.5, "loops": -1 } ] },
        "slova": { "tweens": [ { "kind": "localY", "by": 30, "duration": 0.4, "target": "Wagon2" } ] }
      } } ],
      "children": [ { "name": "Wagon2", "rect": { "size": [100, 100] } } ] }
  ] } ]
})";

class Animations : public testing::EngineFixture {
protected:
    void SetUp() override
    {
        LayoutLoader loader(engine->resources());
        LoadedLayout layout = loader.load("layouts/Train.json", kTrainLayout);
        ASSERT_TRUE(layout.ok()) << layout.errorText();
        // The roots are moved into the engine, so the lookups by path have to come after this
        // loop; the plain pointers they fill own nothing.
        for (auto& root : layout.roots) engine->addRoot(std::move(root));
        train = engine->find("Canvas/Train");
        animator = train->get<Animator>();
    }
    Node* train = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animations, AFlagAnimatesWhileTrueAndPutsTheNodeBackWhenFalse)
{
    animator->setBool("move", true);
    advance(0.15);
    EXPECT_GT(train->localScale().x, 1.09f);
    // Two seconds hold four punches of 0.5 s, so a tween that still runs here does so because its
    // loops are -1.
    advance(2);
    EXPECT_GT(engine->tweens().runningCount(), 0u) << "rocks for as long as the flag is on";
    animator->setBool("move", false);
    // Read before the next frame: clearing the flag must restore the scale at once, while the
    // running count is asked for only after a frame has passed.
    EXPECT_EQ(train->localScale(), (Vec3{1, 1, 1}));
    frame();
    EXPECT_EQ(engine->tweens().runningCount(), 0u);
    EXPECT_FALSE(animator->getBool("move"));
}

TEST_F(Animations, ATriggerPlaysItsTweensOnceOnItsTarget)
{
    animator->setTrigger("slova");
    animator->setTrigger("unknown");  // nothing bound: only recorded
    // Longer than the 0.4 s tween, so the wagon has arrived: it starts at y 0 and moves by 30.
    advance(0.5);
    EXPECT_EQ(engine->find("Canvas/Train/Wagon2")->localPosition().y, 30.0f);
    EXPECT_EQ(animator->triggerCount("slova"), 1);
    EXPECT_EQ(animator->lastTrigger(), "unknown");
}

// A sun that hops and spins on "right" and shakes its head on "wrong".
constexpr const char* kSunLayout = R"({
  "roots": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Sun", "rect": { "pos": [400, 300], "size": [200, 200] },
      "components": [ { "type": "Animator", "animations": {
        "right": { "tweens": [ { "kind": "hop", "by": [0, 0], "height": 70, "duration": 0.6 },
                               { "kind": "rotation", "by": [0, 0, 360], "fullTurn": true, "duration": 0.6 } ] },
        "wrong": { "tweens": [ { "kind": "shake", "by": 24, "vibrato": 6, "duration": 0.6 } ] }
      } } ] }
  ] } ]
})";

class SunAnimations : public testing::EngineFixture {
protected:
    void SetUp() override
    {
        LayoutLoader loader(engine->resources());
        LoadedLayout layout = loader.load("layouts/Sun.json", kSunLayout);
        ASSERT_TRUE(layout.ok()) << layout.errorText();
        for (auto& root : layout.roots) engine->addRoot(std::move(root));
        sun = engine->find("Canvas/Sun");
        animator = sun->get<Animator>();
    }
    Node* sun = nullptr;
    Animator* animator = nullptr;
};

TEST_F(SunAnimations, AShakeSwingsSideToSideAndEndsWhereItBegan)
{
    animator->setTrigger("wrong");
    float furthest = 0;
    // The 36 frames have to outlast the 0.6 s shake, because the exact home position is checked
    // right after the loop.
    for (int i = 0; i < 36; ++i) {
        frame();
        furthest = std::max(furthest, std::abs(sun->rect().anchoredPosition.x - 400));
        EXPECT_EQ(sun->rect().anchoredPosition.y, 300);
    }
    EXPECT_GT(furthest, 10.0f);
    EXPECT_LE(furthest, 24.0f);
    EXPECT_EQ(sun->rect().anchoredPosition, (Vec2{400, 300}));
}

TEST_F(SunAnimations, TriggersInQuickSuccessionLeaveTheNodeInItsPlaceAndSpinItEveryTime)
{
    // Each trigger comes 0.25 s into a 0.6 s animation, so it cuts off the one before. If a new
    // tween took the displaced position as its start, the sun would drift away from (400, 300).
    for (const char* trigger : {"right", "right", "wrong", "right"}) {
        animator->setTrigger(trigger);
        advance(0.25);  // mid-hop, mid-spin, mid-shake
        EXPECT_NE(sun->rect().anchoredPosition, (Vec2{400, 300})) << trigger << " moves it";
    }
    advance(1);
    EXPECT_EQ(sun->rect().anchoredPosition, (Vec2{400, 300}));
    // Only a whole number of turns is asked for, not how many, since some of the spins were cut
    // short.
    EXPECT_NEAR(std::fmod(sun->localEuler().z, 360.0f), 0, 1e-3);

    float before = sun->localEuler().z;
    animator->setTrigger("right");
    // Half of the 0.6 s spin; 90 of its 360 degrees leaves room for easing.
    advance(0.3);
    EXPECT_GT(sun->localEuler().z - before, 90) << "a finished spin turns again on the next trigger";
}

TEST(AnimationLayouts, AnUnknownKindOrTargetIsALoadError)
{
    HeadlessBackend backend(CHITAYKA_DATA_DIR);
    Resources resources(backend);
    LayoutLoader loader(resources);
    std::string broken = kTrainLayout;
    // The closing brackets in the search pick the tween's target rather than the child's name,
    // which a comma follows. The 8 characters replaced are the name with its quotes, so the layout
    // stays valid JSON and only the reference dangles.
    broken.replace(broken.find("\"Wagon2\" } ] }"), 8, "\"Wagon9\"");
    LoadedLayout layout = loader.load("layouts/Train.json", broken);
    ASSERT_FALSE(layout.ok());
    EXPECT_NE(layout.errorText().find("Wagon9"), std::string::npos) << layout.errorText();
}

}  // namespace
}  // namespace chitayka
