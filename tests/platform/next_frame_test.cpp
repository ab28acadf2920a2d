// When a backend's loop draws the next frame, as the engine plans it: on the display's
// beat while something moves, on the next touch while nothing does, and in time for a
// routine's timed step.
#include <gtest/gtest.h>

#include "platform/scene/behaviour.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

class Sleeper : public Behaviour {
public:
    bool woke = false;
    Routine sleep(float seconds)
    {
        co_await wait(seconds);
        woke = true;
    }
};

class NextFrame : public testing::EngineFixture {
protected:
    static constexpr double kPeriod = 1.0 / 60;
    Node& root = addCanvas();
    FrameWait plan(double alsoAt = -1) const { return engine->nextFrame(engine->time(), kPeriod, alsoAt); }
};

TEST_F(NextFrame, AStillScreenWaitsForThePlayer)
{
    frame();
    EXPECT_EQ(plan().kind, FrameWait::Kind::Event);
    // A time of the backend's own (a screenshot due) still wakes it.
    FrameWait screenshot = plan(engine->time() + 2);
    EXPECT_EQ(screenshot.kind, FrameWait::Kind::EventOrTime);
    EXPECT_DOUBLE_EQ(screenshot.until, engine->time() + 2);
}

TEST_F(NextFrame, SomethingThatMovesOrIsHeldDrawsOnTheBeat)
{
    Node& box = addRectChild(root, "Box", {100, 100});
    engine->tweens().localX(box, 300, 0.5f);
    frame();
    EXPECT_EQ(plan().kind, FrameWait::Kind::NextBeat);
    advance(0.6);
    EXPECT_EQ(plan().kind, FrameWait::Kind::Event) << "the tween has landed";

    engine->queuePointer({PointerEvent::Type::Down, {640, 400}});
    frame();
    EXPECT_EQ(plan().kind, FrameWait::Kind::NextBeat) << "a finger held down may start a drag at any move";
    engine->queuePointer({PointerEvent::Type::Up, {640, 400}});
    frame();
    EXPECT_EQ(plan().kind, FrameWait::Kind::Event);
}

TEST_F(NextFrame, SceneryAloneStepsOnEveryOtherBeat)
{
    Node& sun = addRectChild(root, "Sun", {100, 100});
    Node& box = addRectChild(root, "Box", {100, 100});
    engine->tweens().rotation(sun, Vec3{0, 0, 360}, 5, RotateMode::FullTurn).linear().loops(100).scenery();
    frame();
    EXPECT_EQ(plan().beats, kSceneryBeats);

    engine->tweens().localX(box, 300, 0.5f);
    frame();
    EXPECT_EQ(plan().beats, 1) << "anything else that moves takes every beat";
    advance(0.6);
    EXPECT_EQ(plan().beats, kSceneryBeats) << "the box has landed";

    engine->queuePointer({PointerEvent::Type::Down, {640, 400}});
    frame();
    EXPECT_EQ(plan().beats, 1) << "a finger on the screen is followed on every beat";
    engine->queuePointer({PointerEvent::Type::Up, {640, 400}});
    frame();
    FrameWait wait = plan();
    EXPECT_EQ(wait.kind, FrameWait::Kind::NextBeat);
    EXPECT_EQ(wait.beats, kSceneryBeats);
}

TEST_F(NextFrame, ATimedStepWakesTheLoopInTimeForIt)
{
    Sleeper& sleeper = root.add<Sleeper>();
    sleeper.start(sleeper.sleep(2));
    frame();
    double started = engine->time();
    FrameWait wait = plan();
    ASSERT_EQ(wait.kind, FrameWait::Kind::EventOrTime);
    EXPECT_NEAR(wait.until, started + 2, 1.0 / 60);
    // The earlier of the routine's step and the backend's own time.
    EXPECT_DOUBLE_EQ(plan(started + 1).until, started + 1);
    EXPECT_NEAR(plan(started + 3).until, wait.until, 1e-9);
    advance(2);
    EXPECT_TRUE(sleeper.woke);
    EXPECT_EQ(plan().kind, FrameWait::Kind::Event);
}

}  // namespace
}  // namespace chitayka
