/*
 * Runs tweens against a small scene and reads the values they write back from the nodes and
 * components. Each test starts its tweens, steps the clock by whole frames or by seconds, and
 * compares what it finds half-way and after the end. End values are mostly compared exactly, since
 * a finished tween must leave its target and not a rounded neighbour of it. The later tests cover
 * tweens that stop early, by a kill or because their node is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/motion/easing.hpp"
#include "platform/scene/behaviour.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

class Tweening : public testing::EngineFixture {
protected:
    Tweens& tweens() { return engine->tweens(); }
    // Members are initialised in the order they are declared, after the base: the box needs the
    // canvas, so it must stay below it.
    Node& canvas = addCanvas();
    Node& box = addRectChild(canvas, "Box", {100, 100});
};

TEST_F(Tweening, LandsExactlyOnTheEndValueOnTheFrameThatOvershoots)
{
    tweens().scale(box, Vec3{2, 3, 0}, 0.25f);  // 15 frames
    // A tenth of a second is 6 frames, so this one is done at the first check while the scale
    // still has 9 of its 15 frames to go.
    tweens().localX(box, 123.5f, 0.1f).linear();
    frames(6);
    EXPECT_EQ(box.localPosition().x, 123.5f);
    EXPECT_NE(box.localScale().x, 2.0f);
    frames(9);
    EXPECT_EQ(box.localScale(), (Vec3{2, 3, 0}));
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(Tweening, OfTwoTweensOnOneValueTheLaterWinsAlsoInTheFrameBothEnd)
{
    auto& group = box.add<PanelGroup>();
    group.alpha = 0.5f;
    // Both start from 0.5 and last equally long, one falling and one rising, so a value above 0.5
    // half-way can only come from the second. At the end both write in the same frame, and the
    // order of writing decides again.
    tweens().alpha(group, 0, 1);
    tweens().alpha(group, 1, 1);
    frames(30);
    EXPECT_GT(group.alpha, 0.5f);
    advance(1);
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(Tweening, DefaultEasingIsEaseOutQuadAndLinearOnRequest)
{
    Node& other = addRectChild(canvas, "Other", {10, 10});
    tweens().localX(box, 100, 1);
    tweens().localX(other, 100, 1).linear();
    advance(0.5);
    // Half-way, ease-out-quad gives 1 - (1 - 0.5)² = 0.75, hence 75 of 100, where linear gives 50.
    EXPECT_NEAR(box.localPosition().x, 75.0f, 0.01f);
    EXPECT_NEAR(other.localPosition().x, 50.0f, 0.01f);
    EXPECT_EQ(evaluate(kDefaultEase, 0.5f), 0.75f);
}

TEST_F(Tweening, RepeatsRestartFromTheStartValueAndStopAfterTheCount)
{
    // After 1.25 s one loop is over and the second is a quarter through: 360 / 4 = 90. The end is
    // read as 360, not wrapped to 0.
    tweens().rotation(box, {0, 0, 360}, 1, RotateMode::FullTurn).linear().loops(3);
    advance(1.25);
    EXPECT_NEAR(box.localEuler().z, 90.0f, 0.01f) << "the second turn begins again at 0";
    advance(2);
    EXPECT_EQ(box.localEuler().z, 360.0f);
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(Tweening, RotationTakesTheShortWayUnlessAFullTurnIsAsked)
{
    box.setLocalEuler({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward through 360, so half-way stands at 360;
    // the long way back would stand at 180. The angle is not wrapped while it turns.
    tweens().rotation(box, {0, 0, 10}, 0.5f).linear();
    advance(0.25);
    EXPECT_NEAR(box.localEuler().z, 360.0f, 0.01f);

    Node& other = addRectChild(canvas, "Other", {10, 10});
    tweens().rotation(other, {0, 0, 360}, 1, RotateMode::Shortest);
    advance(1.1);
    EXPECT_NEAR(other.localEuler().z, 0.0f, 0.01f) << "0 and 360 are the same angle: nothing to turn";
}

TEST_F(Tweening, JumpTravelsStraightWithAnArcAndEndsOnTarget)
{
    box.setAbsolutePosition({-3, 0, 0});
    // One hop of height 1 over two seconds. After one second x is midway between -3 and 3, and the
    // arc is at its top.
    tweens().jump(box, {3, 0, 0}, 1, 1, 2).linear();
    advance(1);
    EXPECT_NEAR(box.absolutePosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(box.absolutePosition().y, 1.0f, 1e-3f) << "the top of the single hop";
    advance(1.1);
    EXPECT_NEAR(box.absolutePosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(box.absolutePosition().y, 0.0f, 1e-4f);
}

TEST_F(Tweening, PunchWithOneVibrationSwellsAndReturns)
{
    // A punch has no end value of its own: it adds up to 0.5 to the scale, 1.5 at the middle, and
    // must finish on exactly the scale it started from.
    tweens().punchScale(box, {0.5f, 0.5f, 0}, 1, 1, 0).linear();
    advance(0.5);
    EXPECT_NEAR(box.localScale().x, 1.5f, 1e-3f);
    advance(0.6);
    EXPECT_EQ(box.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweening, SizeAnchoredPositionAndColour)
{
    auto& image = box.add<Image>();
    image.color = {1, 1, 1, 1};
    tweens().size(box, {300, 50}, 0.5f);
    tweens().anchoredPosition(box, {40, -40}, 0.5f);
    tweens().color(image, {1, 0, 0, 0.5f}, 0.5f);
    advance(0.6);
    EXPECT_EQ(box.rect().sizeDelta, (Vec2{300, 50}));
    EXPECT_EQ(box.rect().anchoredPosition, (Vec2{40, -40}));
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(Tweening, KillStopsWhereItIsAndATweenOfAGoneNodeEndsQuietly)
{
    TweenRef moving = tweens().localX(box, 100, 1);
    Node& doomed = addRectChild(canvas, "Doomed", {10, 10});
    TweenRef orphan = tweens().scale(doomed, 3, 1);
    advance(0.5);
    float stoppedAt = box.localPosition().x;
    moving.kill();
    doomed.destroy();
    advance(1);
    EXPECT_EQ(box.localPosition().x, stoppedAt);
    // A tween whose node has gone is neither running nor complete, so code that waits for
    // completion cannot take this ending for a normal one.
    EXPECT_FALSE(orphan.isRunning());
    EXPECT_FALSE(orphan.isComplete());
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(Tweening, KillAllFromInsideACompletionCallbackIsSafe)
{
    Node& other = addRectChild(canvas, "Other", {10, 10});
    // The callback runs at about 0.1 s, from within the update of the tweens, so the list it
    // empties is the one being worked through. The other tween lasts a full second: a count of
    // zero at 0.5 s shows that it was killed too.
    tweens().localX(box, 10, 0.1f).onComplete([this] { tweens().killAll(); });
    tweens().localX(other, 10, 1);
    advance(0.5);
    EXPECT_EQ(tweens().runningCount(), 0u);
    EXPECT_LT(other.localPosition().x, 10.0f);
}

TEST_F(Tweening, KillingTheTweensOfOneNodeStopsThemWhereTheyAreAndTheOthersRunOn)
{
    // A tile flying home, grabbed half-way; another tile flies on.
    auto& group = box.add<PanelGroup>();
    tweens().localX(box, 100, 1).linear();
    tweens().scale(box, 2, 1);
    tweens().alpha(group, 0, 1);  // a tween of the node's component is the node's too
    Node& other = addRectChild(canvas, "Other", {10, 10});
    TweenRef flying = tweens().localX(other, 100, 1).linear();
    advance(0.5);
    Vec3 grabbedAt = box.localPosition();
    float alphaThen = group.alpha;

    tweens().killTweensOf(box);
    // The count drops at once, with no frame run in between.
    EXPECT_EQ(tweens().runningCountOf(box), 0u);
    advance(1);

    EXPECT_EQ(box.localPosition(), grabbedAt);
    EXPECT_EQ(group.alpha, alphaThen);
    EXPECT_NE(box.localScale().x, 2.0f);
    EXPECT_TRUE(flying.isComplete());
    EXPECT_EQ(other.localPosition().x, 100.0f);
}

// A float that a game keeps in a behaviour of its own: a score shown counting up.
struct Counter : Behaviour {
    float shown = 0;
};

TEST_F(Tweening, AFloatOfTheGameIsTweenedAndItsTweenGoesWithItsOwner)
{
    Counter& counter = box.add<Counter>();
    // The tween writes straight into the counter's own float, so it must not outlive the counter.
    // The node passed first is the owner whose end also ends the tween.
    TweenRef counting = tweens().value(box, counter.shown, 10, 0.5f).linear();
    advance(0.25);
    EXPECT_NEAR(counter.shown, 5, 1e-3);
    advance(0.3);
    EXPECT_EQ(counter.shown, 10.0f);
    EXPECT_TRUE(counting.isComplete());

    // Through a setter, and the owner destroyed half-way: the tween stops writing
    // (the sanitizer would catch a write to the gone counter).
    std::vector<float> seen;
    Node& doomed = addRectChild(canvas, "Doomed", {10, 10});
    Counter& gone = doomed.add<Counter>();
    tweens().value(doomed, gone.shown, 4, 1);
    tweens().value(doomed, 1, 3, 1, [&seen](float v) { seen.push_back(v); });
    advance(0.5);
    doomed.destroy();
    frame();  // it goes at the end of the frame
    // Counted only after the frame in which the node goes, since the setter may still be called
    // during that frame.
    size_t seenBefore = seen.size();
    advance(1);
    EXPECT_EQ(seen.size(), seenBefore);
    // The setter is first called with a value already past the start of 1, and it never gets as
    // far as 3.
    EXPECT_GT(seen.front(), 1.0f);
    EXPECT_LT(seen.back(), 3.0f);
    EXPECT_EQ(tweens().runningCount(), 0u);
}

}  // namespace
}  // namespace chitayka
