#pragma once
// The parents' gate: a shape to be held for a few seconds, as a written instruction
// says. A reading adult follows it; a young child taps, presses briefly or presses
// the shape it likes, and none of that opens anything.

namespace chitayka {

class HoldGate {
public:
    explicit HoldGate(double seconds) : seconds_(seconds) {}

    // One frame's look at the finger: whether it is down, and on the shape. A hold
    // counts only from a press that began on the shape and stayed on it. The frame in
    // which the finger is seen lifted still counts: it was down until then.
    void frame(double now, bool down, bool onShape);

    bool passed() const { return passed_; }
    bool holding() const { return holding_; }
    // How far the hold has come, 0 to 1; 0 while none is under way.
    double progress(double now) const;
    // True for the frame in which a hold on the shape ended too soon.
    bool endedTooSoon() const { return endedTooSoon_; }

private:
    bool reached(double now) const;

    double seconds_;
    double start_ = 0;
    bool wasDown_ = false;
    bool holding_ = false;
    bool passed_ = false;
    bool endedTooSoon_ = false;
};

}  // namespace chitayka
