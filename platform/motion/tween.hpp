#pragma once
// platform/motion (layer 2, one with scene/ and ui/): what moves over time: tweens
// and their easing, routines, the animator.

#include <functional>
#include <memory>
#include <vector>

#include "platform/motion/easing.hpp"
#include "platform/math.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class PanelGroup;
class Graphic;

// How a running tween moves its node over one loop, for a backend that plays such motion
// itself (the browser, on its compositor): the property's values at even steps from the
// loop's start to its end, straight lines between them, and where the tween stands.
struct LoopMotion {
    enum class Property {
        Other,  // nothing a backend can play: a colour, a game's value, a jump, one axis alone
        Euler,  // the node's local euler angles, degrees
        Scale,  // the node's local scale
    };
    const Node* node = nullptr;
    Property property = Property::Other;
    std::vector<Vec3> keys;
    float loopSeconds = 0;
    double intoLoop = 0;  // seconds into the loop under way
    int loopsLeft = -1;   // that one included; -1: forever
    bool scenery = false;
};

// One property of one node animated to a target. Start values are read when the
// tween is created; the tween lands exactly on its end value on the frame that
// overshoots its duration.
class Tween {
public:
    virtual ~Tween() = default;
    // How a tween ended; its handles keep this after the tween itself is gone.
    struct Outcome {
        bool complete = false;
        bool killed = false;
    };
    bool isComplete() const { return outcome_->complete; }
    bool isKilled() const { return outcome_->killed; }
    bool isRunning() const { return !isComplete() && !isKilled(); }

protected:
    Tween(NodeRef target, float duration, double startTime);
    // Sets the property for eased progress p (0 at the start, 1 at the end; may overshoot with some easings).
    virtual void apply(float p) = 0;
    // What apply sets, for a tween a backend may play itself: the property, its value at
    // progress p, leaving the node as it is, and how many straight pieces make it up when
    // the progress is linear (a keyframe at each of their ends makes it exact).
    virtual LoopMotion::Property loopProperty() const { return LoopMotion::Property::Other; }
    virtual Vec3 valueAt(float /*p*/) const { return {}; }
    virtual int straightPieces() const { return 1; }

private:
    friend class Tweens;
    friend class TweenRef;
    // Advances the tween; true when that ran code other than setting its target's
    // property (a completion callback, a setter of the game's own).
    bool advance(double now);
    bool belongsTo(const Node& node) const { return target_.get() == &node; }
    LoopMotion describe(double now) const;

    NodeRef target_;
    float duration_;
    double startTime_;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;  // -1: forever
    int loopsDone_ = 0;
    bool scenery_ = false;
    bool setsThroughGameCode_ = false;  // a value tween: its setter may change anything
    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
    std::function<void()> onComplete_;
};

// A weak handle to a tween, for setting it up, waiting on it and killing it. It
// still tells how the tween ended once the tween is gone.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(const std::shared_ptr<Tween>& tween) : tween_(tween), outcome_(tween->outcome_) {}
    TweenRef& ease(Ease ease);
    TweenRef& linear() { return ease(Ease::Linear); }
    // Plays `count` times in all, each time from the start value; -1 repeats forever.
    TweenRef& loops(int count);
    TweenRef& onComplete(std::function<void()> callback);
    // Marks a long decoration that asks for no frames of its own at the display's full
    // rate (the menu's turning sun): while nothing else moves, the screen steps at a
    // lower rate for it, on the display's beat. Its values follow the clock all the same.
    TweenRef& scenery();
    void kill();
    bool isRunning() const;
    bool isComplete() const;

private:
    std::weak_ptr<Tween> tween_;
    std::shared_ptr<const Tween::Outcome> outcome_;
};

enum class RotateMode { Shortest, FullTurn };

// All running tweens, advanced once a frame in the order they were started, so
// that of two tweens on one value the later one wins.
class Tweens {
public:
    explicit Tweens(const double& clock) : clock_(clock) {}

    void advance(double now);
    // Kills every tween of the app.
    void killAll();
    // Kills the tweens of one node (those of its components too, as alpha and colour),
    // where they stand; the other tweens run on. A tile grabbed while it flies home.
    void killTweensOf(const Node& node);
    size_t runningCount() const;
    size_t runningCountOf(const Node& node) const;
    // Whether a running tween is more than scenery, and so wants every beat.
    bool anyRunningBeyondScenery() const;
    // Whether the last advance ran code other than the setters of its tweens' own
    // nodes (a completion, a value tween's setter), which may have changed any node.
    bool lastAdvanceRanOtherCode() const { return ranOtherCode_; }
    // The nodes that the running tweens move, in the order they were started.
    void collectTargets(std::vector<const Node*>& out) const;
    // How each running tween moves its node, as of the last advance, at `now`; in the order they were started.
    void describeLoops(std::vector<LoopMotion>& out, double now) const;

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

    // Any float a game owns. `property` must live as long as `owner` (a field of a
    // behaviour on that node, say); the tween ends quietly when `owner` goes, and
    // killTweensOf(owner) kills it.
    TweenRef value(Node& owner, float& property, float to, float duration);
    // The same through a setter, from `from`: for a property reached through calls.
    TweenRef value(Node& owner, float from, float to, float duration, std::function<void(float)> set);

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
    bool ranOtherCode_ = false;
};

}  // namespace chitayka
