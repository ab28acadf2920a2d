#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// Counts its destruction, so a test can see that a stopped routine's locals went.
struct Witness {
    int* destroyed;
    ~Witness() { ++*destroyed; }
};

class Stepper : public Behaviour {
public:
    std::vector<long> wokeAt;  // frame numbers
    int destroyedLocals = 0;

    Routine waitThenMark(float seconds)
    {
        Witness witness{&destroyedLocals};
        co_await wait(seconds);
        wokeAt.push_back(engine().frameIndex());
    }
    Routine markEachFrame(int count)
    {
        for (int i = 0; i < count; ++i) {
            co_await nextFrame();
            wokeAt.push_back(engine().frameIndex());
        }
    }
    Routine untilTween(TweenRef tween)
    {
        co_await until(tween);
        wokeAt.push_back(engine().frameIndex());
    }
    Routine stopMyselfAfter(float seconds)
    {
        co_await wait(seconds);
        stopAllRoutines();
        wokeAt.push_back(engine().frameIndex());
        co_await nextFrame();
        wokeAt.push_back(-1);  // never reached
    }
};

class RoutineRuns : public testing::EngineFixture {
protected:
    Node& root = addCanvas();
    Stepper& stepper = root.add<Stepper>();
};

struct WaitCase {
    float seconds;
    long frame;
};

class WaitEnds : public RoutineRuns, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitEnds, OnTheFirstFrameAtWhichTheTimeHasPassed)
{
    stepper.start(stepper.waitThenMark(GetParam().seconds));
    frames(200);
    ASSERT_EQ(stepper.wokeAt.size(), 1u);
    EXPECT_EQ(stepper.wokeAt[0], GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitEnds,
                         ::testing::Values(WaitCase{0.0f, 1},       // a wait of 0 ends on the next frame
                                           WaitCase{0.2f, 12},      // twelve frames of 1/60 s
                                           WaitCase{1.5f, 90},      //
                                           WaitCase{0.3f, 18},      //
                                           WaitCase{0.21f, 13}));   // between frames: the next one

TEST_F(RoutineRuns, RunAtOnceUpToTheirFirstWaitThenOncePerFrame)
{
    stepper.start(stepper.markEachFrame(3));
    EXPECT_TRUE(stepper.wokeAt.empty());
    frames(5);
    EXPECT_EQ(stepper.wokeAt, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(engine->routines().count(&stepper), 0u);
}

TEST_F(RoutineRuns, StopAllDuringAWaitDestroysTheirLocalsAndTheyNeverResume)
{
    stepper.start(stepper.waitThenMark(1));
    stepper.start(stepper.waitThenMark(2));
    frames(30);
    stepper.stopAllRoutines();
    EXPECT_EQ(stepper.destroyedLocals, 2);
    frames(200);
    EXPECT_TRUE(stepper.wokeAt.empty());
}

TEST_F(RoutineRuns, StoppingFromInsideARoutineEndsItAtItsNextWait)
{
    stepper.start(stepper.stopMyselfAfter(0.1f));
    stepper.start(stepper.waitThenMark(1));
    frames(100);
    EXPECT_EQ(stepper.wokeAt, (std::vector<long>{6}));
    EXPECT_EQ(stepper.destroyedLocals, 1);
}

TEST_F(RoutineRuns, GoWithTheirOwnersNode)
{
    Node& child = root.createChild("Child");
    Stepper& doomed = child.add<Stepper>();
    int destroyed = 0;
    struct Probe : Behaviour {
        int* out;
        Routine run()
        {
            Witness w{out};
            co_await wait(5);
        }
    };
    Probe& probe = child.add<Probe>();
    probe.out = &destroyed;
    probe.start(probe.run());
    doomed.start(doomed.markEachFrame(100));
    frames(3);
    child.destroy();
    frames(3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(RoutineRuns, UntilATweenResumesOnTheFrameAfterItCompletes)
{
    Node& box = testing::EngineFixture::addRectChild(root, "Box", {10, 10});
    TweenRef tween = engine->tweens().localX(box, 10, 0.5f);  // completes on frame 30
    stepper.start(stepper.untilTween(tween));
    frames(40);
    EXPECT_EQ(stepper.wokeAt, (std::vector<long>{31}));
}

}  // namespace
}  // namespace chitayka
