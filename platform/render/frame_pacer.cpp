/*
 * Places frames on a grid of beats counted from a start time, and chooses whether to wait for a
 * beat, an event or a set time.
 */
#include "platform/render/frame_pacer.hpp"

#include <cmath>

namespace chitayka {

void FramePacer::restart(double now)
{
    start_ = now;
    beat_ = 0;
}

double FramePacer::nextDue(double now)
{
    ++beat_;
    double due = start_ + static_cast<double>(beat_) * period_;
    if (due >= now) return due;
    // Late by a beat or more: the next one still to come.
    beat_ = static_cast<long long>(std::floor((now - start_) / period_)) + 1;
    // With start 0, period 10 and now 35, beat 3 at 30 is late, so beat 4 at 40 is given.
    return start_ + static_cast<double>(beat_) * period_;
}

FrameWait planWait(bool moving, double now, double nextWake, double period)
{
    if (moving) return {FrameWait::Kind::NextBeat, 0};
    if (nextWake < 0) return {FrameWait::Kind::Event, 0};
    if (nextWake - now > period) return {FrameWait::Kind::EventOrTime, nextWake};
    return {FrameWait::Kind::NextBeat, 0};
}

}  // namespace chitayka
