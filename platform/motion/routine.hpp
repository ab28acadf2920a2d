#pragma once

#include <exception>
#include <vector>

#include "platform/motion/coro.hpp"
#include "platform/motion/tween.hpp"

namespace chitayka {

class Behaviour;

// What a suspended routine waits for.
struct WakeCondition {
    enum class Kind { Seconds, NextFrame, Tween };
    Kind kind = Kind::NextFrame;
    double since = 0;   // time the wait began
    long sinceFrame = 0;
    float seconds = 0;
    TweenRef tween;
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

// Runs the routines of all behaviours, in the order they were started.
class Routines {
public:
    Routines(const double& clock, const long& frame) : clock_(clock), frame_(frame) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine at once up to its first wait, then once a frame as its waits end.
    void start(Behaviour& owner, Routine routine);
    void stopAll(const Behaviour& owner);
    void stopEverything();
    void resumeDue();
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
        bool stopped = false;
    };
    bool isDue(const Entry& entry) const;
    void resume(size_t index);
    void sweep();

    const double& clock_;
    const long& frame_;
    std::vector<Entry> entries_;
    size_t running_ = static_cast<size_t>(-1);  // index of the routine being resumed
    int depth_ = 0;
};

}  // namespace chitayka
