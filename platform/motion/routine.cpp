#include "platform/motion/routine.hpp"

#include <algorithm>

namespace chitayka {

namespace {
constexpr double kTimeTolerance = 1e-5;
}

void RoutineHandle::stop()
{
    if (isRunning() && state_->scheduler) state_->scheduler->stop(*this);
}

WakeAwaiter RoutineHandle::operator co_await() const
{
    WakeCondition c;
    c.kind = WakeCondition::Kind::Routine;
    c.routine = state_;
    return {c};
}

Routines::~Routines() { stopEverything(); }

RoutineHandle Routines::start(Behaviour& owner, Routine routine)
{
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    entries_.push_back({&owner, handle, state});
    resume(entries_.size() - 1);  // runs at once up to its first wait
    return RoutineHandle(std::move(state));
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
    if (handle.done()) {
        entries_[index].state->ended = true;
    } else {
        // Every wait begins now, however its awaitable was made.
        WakeCondition& wake = handle.promise().wake;
        wake.since = clock_;
        wake.sinceFrame = frame_;
    }
    running_ = outer;
    sweepIfIdle();
}

void Routines::sweepIfIdle()
{
    if (depth_ == 0) sweep();
}

void Routines::sweep()
{
    auto anyEnded = [this] {
        return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped(); });
    };
    // The locals of a routine may start or stop others as they go: the ended ones leave the list first.
    while (anyEnded()) {
        std::vector<Entry> ended, kept;
        for (Entry& e : entries_) (e.stopped() ? ended : kept).push_back(std::move(e));
        entries_.swap(kept);
        ++depth_;
        for (Entry& e : ended) {
            e.state->scheduler = nullptr;
            e.handle.destroy();
        }
        --depth_;
    }
}

void Routines::stop(const RoutineHandle& routine)
{
    if (routine.state_) routine.state_->ended = true;
    sweepIfIdle();
}

void Routines::stopAll(const Behaviour& owner)
{
    for (auto& e : entries_)
        if (e.owner == &owner) e.state->ended = true;
    sweepIfIdle();
}

void Routines::stopEverything()
{
    for (auto& e : entries_) e.state->ended = true;
    sweepIfIdle();
}

bool Routines::isDue(const Entry& entry) const
{
    const WakeCondition& w = entry.handle.promise().wake;
    if (frame_ <= w.sinceFrame) return false;  // never twice in one frame; a wait of 0 ends on the next
    switch (w.kind) {
    case WakeCondition::Kind::NextFrame: return true;
    case WakeCondition::Kind::Seconds: return clock_ - w.since >= static_cast<double>(w.seconds) - kTimeTolerance;
    case WakeCondition::Kind::Tween: return !w.tween.isRunning();
    case WakeCondition::Kind::Routine: return !w.routine || w.routine->ended;
    }
    return true;
}

size_t Routines::resumeDue()
{
    // Routines started while this runs have waits that began this frame and are not due.
    size_t count = entries_.size();
    size_t resumed = 0;
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped() || !isDue(entries_[i])) continue;
        resume(i);
        ++resumed;
    }
    --depth_;
    sweep();
    return resumed;
}

size_t Routines::count(const Behaviour* owner) const
{
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
        return !e.stopped() && (!owner || e.owner == owner);
    }));
}

bool Routines::anyWaitingForFrame() const
{
    return std::any_of(entries_.begin(), entries_.end(), [this](const Entry& e) {
        if (e.stopped()) return false;
        const WakeCondition& w = e.handle.promise().wake;
        switch (w.kind) {
        case WakeCondition::Kind::Seconds: return false;
        // Another routine ends only in a frame that runs for some other reason.
        case WakeCondition::Kind::Routine: return isDue(e);
        default: return true;
        }
    });
}

double Routines::nextWakeTime() const
{
    double next = -1;
    for (auto& e : entries_) {
        if (e.stopped()) continue;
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
