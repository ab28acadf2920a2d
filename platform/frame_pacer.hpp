#pragma once

namespace chitayka {

// Frames at the display's own rate: one for each refresh, on a beat of whole periods
// from a start, so that the rate is the display's exactly, however each sleep rounds.
// A frame that runs late is followed by the next beat, not by a burst of catching up.
class FramePacer {
public:
    static constexpr double kDefaultPeriod = 1.0 / 60;  // when the display does not say

    explicit FramePacer(double period = kDefaultPeriod) { setPeriod(period); }

    // The display's refresh period in seconds; a period that is not positive keeps the default.
    void setPeriod(double period) { period_ = period > 0 ? period : kDefaultPeriod; }
    double period() const { return period_; }
    // The beat starts again with a frame at `now` (the first frame, or the first after a sleep).
    void restart(double now);
    // When the frame after the current one is due, given the time now; moves on to it.
    double nextDue(double now);
    // Leaves out `count` beats after the one `nextDue` gave, and tells when the beat then due comes.
    double skipBeats(int count);

private:
    double period_ = kDefaultPeriod;
    double start_ = 0;
    long long beat_ = 0;
};

// What the frame loop waits for before its next frame.
struct FrameWait {
    enum class Kind {
        NextBeat,     // the next beat of the pacer: something moves
        Event,        // input or a window event: nothing moves and nothing is due
        EventOrTime,  // either, or `until` (seconds), when a screen's timed step is due
    };
    Kind kind = Kind::NextBeat;
    double until = 0;
    int beats = 1;  // NextBeat: 1 for the next beat, 2 for the one after it
};

// What moves on the screen, as far as the frame rate goes.
enum class Motion {
    Still,        // nothing: the screen sleeps
    SceneryOnly,  // only long decorations (a turning sun): every kSceneryBeats-th beat is enough
    Moving,       // anything else, or a finger on the screen: every beat
};

// The menu's sun turns a ray's tip by a few pixels between two of these steps: smooth to
// the eye, at half the cost of a frame on every beat.
constexpr int kSceneryBeats = 2;

// Frames run on the beat while something moves (or every frame is being measured), on
// every other beat while only scenery does; a still screen sleeps until something
// happens, or until its next timed step if that is more than a frame away, woken a
// little early rather than late. `nextWake` is negative when nothing is due.
FrameWait planWait(Motion motion, double now, double nextWake, double period);

}  // namespace chitayka
