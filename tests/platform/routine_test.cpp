/*
 * Drives an engine frame by frame and checks when coroutine routines wake, end and are destroyed.
 * A Stepper's routines write down the frame at which they woke, as bare numbers or as tagged
 * notes, and a Witness among a routine's locals counts the teardown. The tests start routines,
 * advance with frames() and compare the records. The expected numbers count from a fresh engine
 * stepping 1/60 s a frame, so a routine has to start before the first frame for them to hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// Counts its destruction, so a test can see that a stopped routine's locals went.
struct Witness {
    // Borrowed: the counter must still exist when the coroutine's locals are destroyed, since the
    // destructor writes through it.
    int* destroyed;
    ~Witness() { ++*destroyed; }
};

class Stepper : public Behaviour {
public:
    std::vector<long> wokeAt;  // frame numbers
    std::vector<std::string> notes;  // "tag@frame"
    int destroyedLocals = 0;

    void note(const std::string& tag) { notes.push_back(tag + "@" + std::to_string(engine().frameIndex())); }
    // The tag is taken by value because a coroutine keeps its parameters in its own state; a
    // reference could dangle once the starting statement is over.
    Routine noteEachFrame(std::string tag, int count)
    {
        // Made ahead of the first wait, so it is counted both when the loop runs out and when a
        // stop cuts it short.
        Witness witness{&destroyedLocals};
        for (int i = 0; i < count; ++i) {
            co_await nextFrame();
            note(tag);
        }
    }
    Routine waitThenNote(float seconds, std::string tag)
    {
        co_await wait(seconds);
        note(tag);
    }
    Routine awaitThenNote(RoutineHandle other, std::string tag)
    {
        co_await other;
        note(tag);
    }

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
        // The routine is running now, so the mark below is still made; the stop takes hold at the
        // next co_await. It holds no Witness, which leaves destroyedLocals to its siblings.
        stopAllRoutines();
        wokeAt.push_back(engine().frameIndex());
        co_await nextFrame();
        wokeAt.push_back(-1);  // never reached
    }
};

class RoutineRuns : public testing::EngineFixture {
protected:
    // root has to come before stepper: members are initialised in this order and the stepper is
    // added to it.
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
    // Runs well past the latest case, frame 90, so a second wake would show in the size check.
    // 0.21 s is 12.6 frames, which rounds up to 13.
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
    // Half a second: both routines are still waiting, due on frames 60 and 120. The 200 frames
    // after the stop pass both.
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
    // 0.1 s is 6 frames. The sibling would have marked frame 60, within the 100 run, but was
    // stopped on frame 6, and its Witness is the one counted.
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
    // Set before start(), since the body runs at once to its first wait and the Witness takes the
    // pointer there.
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

TEST_F(RoutineRuns, OneStoppedByItsHandleGoesAtOnceWhileItsSiblingsRunOn)
{
    // A game running a hint and a countdown stops the hint and keeps the countdown.
    RoutineHandle hint = stepper.start(stepper.noteEachFrame("hint", 100));
    RoutineHandle countdown = stepper.start(stepper.noteEachFrame("countdown", 3));
    frames(1);
    hint.stop();
    EXPECT_FALSE(hint.isRunning());
    EXPECT_TRUE(countdown.isRunning());
    EXPECT_EQ(stepper.destroyedLocals, 1);  // the hint's locals went at the stop
    frames(5);
    EXPECT_EQ(stepper.notes, (std::vector<std::string>{"hint@1", "countdown@1", "countdown@2", "countdown@3"}));
    EXPECT_FALSE(countdown.isRunning());
    hint.stop();  // stopping again, or a finished one, does nothing
    countdown.stop();
    EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(RoutineRuns, ARoutineAwaitsAnothersHandleUntilItFinishesOrIsStopped)
{
    RoutineHandle slow = stepper.start(stepper.waitThenNote(0.2f, "slow"));  // due on frame 12
    stepper.start(stepper.awaitThenNote(slow, "after slow"));
    RoutineHandle endless = stepper.start(stepper.noteEachFrame("endless", 1000));
    stepper.start(stepper.awaitThenNote(endless, "after endless"));
    stepper.start(stepper.awaitThenNote(RoutineHandle{}, "after nothing"));
    frames(15);
    endless.stop();
    frames(2);
    std::erase_if(stepper.notes, [](const std::string& n) { return n.starts_with("endless"); });
    // An awaiter wakes on the same frame when slow finishes inside frame 12, but on the next, 16,
    // when endless is stopped between frames after 15. An empty handle holds its awaiter just
    // until frame 1.
    EXPECT_EQ(stepper.notes, (std::vector<std::string>{"after nothing@1", "slow@12", "after slow@12",
                                                       "after endless@16"}));
}

TEST_F(RoutineRuns, AnAwaitedRoutineWhoseOwnerGoesCountsAsEnded)
{
    Node& child = root.createChild("Child");
    Stepper& other = child.add<Stepper>();
    RoutineHandle theirs = other.start(other.noteEachFrame("theirs", 1000));
    stepper.start(stepper.awaitThenNote(theirs, "after theirs"));
    frames(3);
    child.destroy();  // goes at the end of frame 4
    frames(2);
    EXPECT_EQ(stepper.notes, (std::vector<std::string>{"after theirs@5"}));
    EXPECT_FALSE(theirs.isRunning());
}

}  // namespace
}  // namespace chitayka
