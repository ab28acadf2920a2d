#pragma once
// platform/motion: what moves over time: tweens and their easing, routines, the animator.

#include <functional>
#include <memory>
#include <vector>

#include "platform/motion/easing.hpp"
#include "platform/math.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class PanelGroup;
class Graphic;

// One property of one node animated to a target. Start values are read when the
// tween is created; the tween lands exactly on its end value on the frame that
// overshoots its duration.
class Tween {
public:
    virtual ~Tween() = default;
    bool isComplete() const { return complete_; }
    bool isKilled() const { return killed_; }
    bool isRunning() const { return !complete_ && !killed_; }

protected:
    Tween(NodeRef target, float duration, double startTime);
    // Sets the property for eased progress p (0 at the start, 1 at the end; may overshoot with some easings).
    virtual void apply(float p) = 0;

private:
    friend class Tweens;
    friend class TweenRef;
    void advance(double now);

    NodeRef target_;
    float duration_;
    double startTime_;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;  // -1: forever
    int loopsDone_ = 0;
    bool complete_ = false;
    bool killed_ = false;
    std::function<void()> onComplete_;
};

// A weak handle to a tween, for setting it up, waiting on it and killing it.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    TweenRef& ease(Ease ease);
    TweenRef& linear() { return ease(Ease::Linear); }
    // Plays `count` times in all, each time from the start value; -1 repeats forever.
    TweenRef& loops(int count);
    TweenRef& onComplete(std::function<void()> callback);
    void kill();
    bool isRunning() const;
    bool isComplete() const;

private:
    std::weak_ptr<Tween> tween_;
};

enum class RotateMode { Shortest, FullTurn };

// All running tweens, advanced once a frame in the order they were started, so
// that of two tweens on one value the later one wins.
class Tweens {
public:
    explicit Tweens(const double& clock) : clock_(clock) {}

    void advance(double now);
    void killAll();
    size_t runningCount() const;

    TweenRef alpha(PanelGroup& group, float to, float duration);
    TweenRef color(Graphic& graphic, Color to, float duration);
    TweenRef scale(Node& node, Vec3 to, float duration);
    TweenRef scale(Node& node, float to, float duration) { return scale(node, Vec3{to, to, to}, duration); }
    TweenRef scaleX(Node& node, float to, float duration);
    TweenRef scaleY(Node& node, float to, float duration);
    TweenRef localX(Node& node, float to, float duration);
    TweenRef localY(Node& node, float to, float duration);
    TweenRef anchoredPosition(Node& node, Vec2 to, float duration);
    TweenRef absolutePosition(Node& node, Vec3 to, float duration);
    // Straight travel to an absolute position plus `jumps` sine arcs of `height` (absolute units).
    TweenRef jump(Node& node, Vec3 to, float height, int jumps, float duration);
    // The same within the parent's rectangle, in reference pixels.
    TweenRef anchoredJump(Node& node, Vec2 to, float height, int jumps, float duration);
    TweenRef rotation(Node& node, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Shortest);
    TweenRef size(Node& node, Vec2 toSizeDelta, float duration);
    // The scale swells by `punch` and springs back `vibrato` times, losing `elasticity` each swing.
    TweenRef punchScale(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // For tween kinds written elsewhere: starts a tween built from the current time.
    template <class T, class... Args>
    TweenRef startNew(Args&&... args)
    {
        auto tween = std::make_shared<T>(std::forward<Args>(args)..., clock_);
        running_.push_back(tween);
        return TweenRef(tween);
    }

private:
    const double& clock_;
    std::vector<std::shared_ptr<Tween>> running_;
    bool advancing_ = false;
};

}  // namespace chitayka
