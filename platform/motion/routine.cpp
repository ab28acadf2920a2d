#include "platform/motion/routine.hpp"

#include <algorithm>

namespace chitayka {

namespace {
constexpr double kTimeTolerance = 1e-5;
}

Routines::~Routines() { stopEverything(); }

void Routines::start(Behaviour& owner, Routine routine)
{
    Routine::Handle handle = routine.release();
    if (!handle) return;
    entries_.push_back({&owner, handle});
    resume(entries_.size() - 1);  // runs at once up to its first wait
}

void Routines::resume(size_t index)
{
    size_t outer = running_;
    running_ = index;
    ++depth_;
    Routine::Handle handle = entries_[index].handle;
    handle.resume();
    --depth_;
    // The index still names the same routine: entries are only erased by sweep(), at depth 0.
    if (handle.done()) entries_[index].stopped = true;
    running_ = outer;
    if (depth_ == 0) sweep();
}

void Routines::sweep()
{
    for (auto& e : entries_)
        if (e.stopped && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void Routines::stopAll(const Behaviour& owner)
{
    for (auto& e : entries_)
        if (e.owner == &owner) e.stopped = true;
    if (depth_ == 0) sweep();
}

void Routines::stopEverything()
{
    for (auto& e : entries_) e.stopped = true;
    if (depth_ == 0) sweep();
}

bool Routines::isDue(const Entry& entry) const
{
    const WakeCondition& w = entry.handle.promise().wake;
    if (frame_ <= w.sinceFrame) return false;  // never twice in one frame; a wait of 0 ends on the next
    switch (w.kind) {
    case WakeCondition::Kind::NextFrame: return true;
    case WakeCondition::Kind::Seconds: return clock_ - w.since >= static_cast<double>(w.seconds) - kTimeTolerance;
    case WakeCondition::Kind::Tween: return !w.tween.isRunning();
    }
    return true;
}

void Routines::resumeDue()
{
    // Routines started while this runs have waits that began this frame and are not due.
    size_t count = entries_.size();
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !isDue(entries_[i])) continue;
        resume(i);
    }
    --depth_;
    sweep();
}

size_t Routines::count(const Behaviour* owner) const
{
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
        return !e.stopped && (!owner || e.owner == owner);
    }));
}

bool Routines::anyWaitingForFrame() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        if (e.stopped) return false;
        auto kind = e.handle.promise().wake.kind;
        return kind != WakeCondition::Kind::Seconds;
    });
}

double Routines::nextWakeTime() const
{
    double next = -1;
    for (auto& e : entries_) {
        if (e.stopped) continue;
        const WakeCondition& w = e.handle.promise().wake;
        if (w.kind != WakeCondition::Kind::Seconds) continue;
        double at = w.since + w.seconds;
        if (next < 0 || at < next) next = at;
    }
    return next;
}

WakeAwaiter Routines::wait(float seconds) const
{
    WakeCondition c;
    c.kind = WakeCondition::Kind::Seconds;
    c.since = clock_;
    c.sinceFrame = frame_;
    c.seconds = seconds;
    return {c};
}

WakeAwaiter Routines::nextFrame() const
{
    WakeCondition c;
    c.kind = WakeCondition::Kind::NextFrame;
    c.since = clock_;
    c.sinceFrame = frame_;
    return {c};
}

WakeAwaiter Routines::until(TweenRef tween) const
{
    WakeCondition c;
    c.kind = WakeCondition::Kind::Tween;
    c.since = clock_;
    c.sinceFrame = frame_;
    c.tween = std::move(tween);
    return {c};
}

}  // namespace chitayka
