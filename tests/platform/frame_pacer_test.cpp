/*
 * Checks when the next frame is due and how long the loop may sleep, using times passed in as
 * plain seconds, so no test waits on a real clock. A FramePacer is given a starting time by
 * restart, and nextDue and skipBeats then move it along a grid of beats counted from there.
 * planWait is tried separately, with a table of what moves on the screen and when the next step is
 * due.
 */
#include "platform/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace chitayka {
namespace {

TEST(FramePacer, FramesFallOnTheDisplaysBeatHoweverLongEachTook)
{
    FramePacer pacer(0.01);
    pacer.restart(5);
    // Frames that end early or late within their beat keep the beat; none drifts.
    EXPECT_DOUBLE_EQ(pacer.nextDue(5.002), 5.01);
    // Beat 5.01 was already handed out, so ending 0.1 ms after it leads to 5.02; ending 0.1 ms
    // before 5.03 still gets 5.03.
    EXPECT_DOUBLE_EQ(pacer.nextDue(5.0101), 5.02);
    EXPECT_DOUBLE_EQ(pacer.nextDue(5.0299), 5.03);
    // A frame that overran two beats is followed by the next one to come, not by a burst.
    EXPECT_DOUBLE_EQ(pacer.nextDue(5.061), 5.07);
    EXPECT_DOUBLE_EQ(pacer.nextDue(5.0705), 5.08);
    long beats = 0;
    double due = 5.08;
    // Each frame ends half a beat before its due time and must still get the following beat, not
    // the same one again. From 5.08 to 15 that is 9.92 / 0.01 = 992 beats; rounding errors that
    // piled up could change the count.
    for (; due < 15; ++beats) due = pacer.nextDue(due - 0.005);
    EXPECT_EQ(beats, 992) << "a thousand beats in ten seconds, counted from the start";
}

TEST(FramePacer, TakesTheDisplaysPeriodOrSixtyAFrame)
{
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60);
    pacer.setPeriod(1.0 / 144);
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 144);
    pacer.setPeriod(0);  // a display that does not say
    // Zero brings back the default rather than keeping the 1/144 set before.
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60);
}

TEST(FramePacer, AStillScreenSleepsUntilSomethingHappensAndSceneryTakesEveryOtherBeat)
{
    const double period = 1.0 / 60;
    struct Case {
        const char* what;
        Motion motion;
        // A time on the same clock as the 10 passed to planWait below; -1 means no step is due.
        double nextWake;
        FrameWait::Kind kind;
        int beats;
    };
    // With now at 10, one beat ends near 10.0167. A step at 10.01 falls inside it, so sleeping is
    // not worth it, while one at 10.02 comes after it but before scenery's later beat, which cuts
    // the wait to one beat.
    const Case cases[] = {
        {"something moves", Motion::Moving, -1, FrameWait::Kind::NextBeat, 1},
        {"something moves and a step is due later", Motion::Moving, 12, FrameWait::Kind::NextBeat, 1},
        {"only scenery moves", Motion::SceneryOnly, -1, FrameWait::Kind::NextBeat, kSceneryBeats},
        {"only scenery moves, a step is due in a second", Motion::SceneryOnly, 11, FrameWait::Kind::NextBeat,
         kSceneryBeats},
        {"only scenery moves, a step is due before the later beat", Motion::SceneryOnly, 10.02,
         FrameWait::Kind::NextBeat, 1},
        {"nothing moves, nothing is due", Motion::Still, -1, FrameWait::Kind::Event, 1},
        {"nothing moves, a step is due in a second", Motion::Still, 11, FrameWait::Kind::EventOrTime, 1},
        {"nothing moves, a step is due within the frame", Motion::Still, 10.01, FrameWait::Kind::NextBeat, 1},
    };
    for (const Case& c : cases) {
        FrameWait wait = planWait(c.motion, 10, c.nextWake, period);
        EXPECT_EQ(wait.kind, c.kind) << c.what;
        EXPECT_EQ(wait.beats, c.beats) << c.what;
        if (c.kind == FrameWait::Kind::EventOrTime) {
            EXPECT_DOUBLE_EQ(wait.until, c.nextWake) << c.what;
        }
    }
}

TEST(FramePacer, ABeatLeftOutKeepsTheBeat)
{
    FramePacer pacer(0.01);
    pacer.restart(5);
    EXPECT_DOUBLE_EQ(pacer.nextDue(5.002), 5.01);
    // The skipped-to beat counts as handed out, so the next call goes on from 5.02.
    EXPECT_DOUBLE_EQ(pacer.skipBeats(1), 5.02);
    EXPECT_DOUBLE_EQ(pacer.nextDue(5.021), 5.03) << "the next beat after the one skipped to";
}

}  // namespace
}  // namespace chitayka
