#include "parents/hold_gate.hpp"

#include <algorithm>

namespace chitayka {

namespace {
// Far below a frame, so that 180 frames of 1/60 s are a hold of 3 s.
constexpr double kTolerance = 1e-4;
}  // namespace

bool HoldGate::reached(double now) const { return now - start_ >= seconds_ - kTolerance; }

void HoldGate::frame(double now, bool down, bool onShape)
{
    endedTooSoon_ = false;
    if (passed_) return;
    if (down && !wasDown_) {
        holding_ = onShape;
        start_ = now;
    } else if (down && holding_ && !onShape) {
        holding_ = false;  // slid off the shape: that hold is over
    } else if (!down && wasDown_ && holding_) {
        holding_ = false;
        passed_ = reached(now);
        endedTooSoon_ = !passed_;
    }
    wasDown_ = down;
    if (holding_ && reached(now)) {
        holding_ = false;
        passed_ = true;
    }
}

double HoldGate::progress(double now) const
{
    if (passed_) return 1;
    return holding_ ? std::clamp((now - start_) / seconds_, 0.0, 1.0) : 0;
}

}  // namespace chitayka
