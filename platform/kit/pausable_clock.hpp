#pragma once

#include <optional>

namespace chitayka {

// The clock a backend runs the engine with, read off its own clock (seconds from any
// origin), that stands still while the app is away: a hidden page, a minimised window,
// an app in the background. The span away does not count, so every wait of the game
// goes on from where it stopped when the app comes back: a word that was riding by
// rides on, and none is skipped.
class PausableClock {
public:
    // The game's time is 0 at `now`. Before its start the clock cannot be paused.
    void start(double now)
    {
        origin_ = now;
        pausedAt_.reset();
        started_ = true;
    }
    bool started() const { return started_; }

    void pause(double now)
    {
        if (started_ && !pausedAt_) pausedAt_ = now;
    }
    // The seconds it stood still (0 when it was not paused).
    double resume(double now)
    {
        if (!pausedAt_) return 0;
        double away = now - *pausedAt_;
        origin_ += away;
        pausedAt_.reset();
        return away;
    }
    bool paused() const { return pausedAt_.has_value(); }

    // The game's time at `now`: while paused, the time at which it paused.
    double gameTime(double now) const { return pausedAt_.value_or(now) - origin_; }

private:
    double origin_ = 0;
    std::optional<double> pausedAt_;
    bool started_ = false;
};

}  // namespace chitayka
