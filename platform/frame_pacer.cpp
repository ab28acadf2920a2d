#include "platform/frame_pacer.hpp"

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
    return start_ + static_cast<double>(beat_) * period_;
}

double FramePacer::skipBeats(int count)
{
    beat_ += count;
    return start_ + static_cast<double>(beat_) * period_;
}

FrameWait planWait(Motion motion, double now, double nextWake, double period)
{
    if (motion == Motion::Moving) return {FrameWait::Kind::NextBeat, 0};
    if (motion == Motion::SceneryOnly) {
        // A timed step due before the later beat gets the next one.
        bool stepDueSooner = nextWake >= 0 && nextWake < now + kSceneryBeats * period;
        return {FrameWait::Kind::NextBeat, 0, stepDueSooner ? 1 : kSceneryBeats};
    }
    if (nextWake < 0) return {FrameWait::Kind::Event, 0};
    if (nextWake - now > period) return {FrameWait::Kind::EventOrTime, nextWake};
    return {FrameWait::Kind::NextBeat, 0};
}

}  // namespace chitayka
