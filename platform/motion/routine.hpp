#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "platform/motion/coro.hpp"
#include "platform/motion/tween.hpp"

namespace chitayka {

class Behaviour;
class Routines;

// What a routine's handles know of it.
struct RoutineState {
    bool ended = false;              // finished or stopped
    Routines* scheduler = nullptr;   // null once the scheduler has let the routine go
};

// What a suspended routine waits for.
struct WakeCondition {
    enum class Kind { Seconds, NextFrame, Tween, Routine };
    Kind kind = Kind::NextFrame;
    double since = 0;   // time the wait began
    long sinceFrame = 0;
    float seconds = 0;
    TweenRef tween;
    std::shared_ptr<const RoutineState> routine;
};

// A step sequence of a behaviour that runs across frames: a C++20 coroutine.
// Take parameters by value; never write one as a capturing lambda.
class Routine {
public:
    struct promise_type {
        WakeCondition wake;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine()
    {
        if (handle_) handle_.destroy();
    }
    Handle release()
    {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// The awaitables. They record their wake condition in the routine's promise and
// always suspend; the scheduler resumes the routine from its own queue.
struct WakeAwaiter {
    WakeCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wake = condition; }
    void await_resume() const noexcept {}
};

// One started routine, for stopping it or waiting for it; it knows when its routine
// has ended. An empty handle (or one of a routine long gone) counts as ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Destroys the routine at once, its locals' destructors running; the routine's
    // siblings run on. A routine that stops itself ends at its next wait.
    void stop();
    bool isRunning() const { return state_ && !state_->ended; }
    // `co_await handle` in another routine waits until this one has ended, finished
    // or stopped; it goes on in the frame in which that happens, or the next.
    WakeAwaiter operator co_await() const;

private:
    friend class Routines;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;
};

// Runs the routines of all behaviours, in the order they were started.
class Routines {
public:
    Routines(const double& clock, const long& frame) : clock_(clock), frame_(frame) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine at once up to its first wait, then once a frame as its waits end.
    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(const RoutineHandle& routine);
    void stopAll(const Behaviour& owner);
    void stopEverything();
    // Resumes the routines whose wait is over; tells how many ran.
    size_t resumeDue();
    size_t count(const Behaviour* owner = nullptr) const;
    bool anyWaitingForFrame() const;
    // The earliest time at which a timed wait ends, or a negative number when none waits on time.
    double nextWakeTime() const;

    WakeAwaiter wait(float seconds) const;
    WakeAwaiter nextFrame() const;
    WakeAwaiter until(TweenRef tween) const;

private:
    struct Entry {
        const Behaviour* owner;
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
        bool stopped() const { return state->ended; }
    };
    bool isDue(const Entry& entry) const;
    void resume(size_t index);
    // Destroys the ended routines; only at depth 0, so that no routine is destroyed while it runs.
    void sweepIfIdle();
    void sweep();

    const double& clock_;
    const long& frame_;
    std::vector<Entry> entries_;
    size_t running_ = static_cast<size_t>(-1);  // index of the routine being resumed
    int depth_ = 0;
};

}  // namespace chitayka
