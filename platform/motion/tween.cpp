/*
 * Animates node properties, component members and plain floats from a start value to a target. The
 * factory methods of Tweens build a tween from the current clock and append it to one list; an
 * advance walks that list, turns elapsed time into eased progress through evaluate, and has the
 * tween's apply write the value. A tween and its handles share an Outcome, through which a handle
 * learns how the tween ended. Ended tweens can stay listed until the close of an advance, so
 * queries test isRunning first.
 */
#include "platform/motion/tween.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

// Far below a frame: absorbs the rounding of summed frame times.
constexpr double kTimeTolerance = 1e-5;

// Brings an angle into (-180, 180]: 270 becomes -90, and -180 becomes 180. fmod keeps the sign and
// leaves less than a full turn, so one correction is enough.
float wrapDegrees(float d)
{
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Tweens of a node property: the getter and setter are the only difference between kinds.
// `property` names what the setter sets, when it is a whole property a backend can play.
template <class Value, class Set>
class NodeValueTween final : public Tween {
public:
    NodeValueTween(Node& node, Value from, Value to, Set set, LoopMotion::Property property, float duration, double now)
        : Tween(node.ref(), duration, now), node_(node.ref()), from_(from), to_(to), set_(std::move(set)),
          property_(property)
    {
    }

protected:
    void apply(float p) override
    {
        if (Node* n = node_.get()) set_(*n, lerp(from_, to_, p));
    }
    LoopMotion::Property loopProperty() const override
    {
        // Keys are Vec3, so a tween of a float or Vec2 reports Other whatever property it was
        // given.
        return std::is_same_v<Value, Vec3> ? property_ : LoopMotion::Property::Other;
    }
    Vec3 valueAt(float p) const override
    {
        // The empty result is never used for a key: describe stops at Other before it asks for
        // values.
        if constexpr (std::is_same_v<Value, Vec3>)
            return lerp(from_, to_, p);
        else
            return {};
    }

private:
    NodeRef node_;
    Value from_, to_;
    Set set_;
    LoopMotion::Property property_;
};

template <class Value, class Set>
TweenRef startNodeTween(Tweens& tweens, Node& node, Value from, Value to, Set set, float duration,
                        LoopMotion::Property property = LoopMotion::Property::Other)
{
    // startNew appends the clock time as the last argument, so the constructors here end in
    // duration, now.
    return tweens.startNew<NodeValueTween<Value, Set>>(node, from, to, std::move(set), property, duration);
}

// Tweens of one member of a component (a panel group's alpha, a graphic's colour);
// the tween ends quietly with the component.
template <class Component, class Value>
class MemberTween final : public Tween {
public:
    // The component's node serves as the target, which lets killTweensOf find the tween by node.
    MemberTween(Component& component, Value Component::*member, Value to, float duration, double now)
        : Tween(component.node().ref(), duration, now), component_(&component), member_(member),
          from_(component.*member), to_(to)
    {
    }

protected:
    void apply(float p) override
    {
        if (Component* c = component_.get()) {
            c->*member_ = lerp(from_, to_, p);
            // The member is written directly, with no setter in between, so the node is told of
            // the change here.
            c->node().markChanged();
        }
    }

private:
    Ref<Component> component_;
    Value Component::*member_;
    Value from_, to_;
};

// Straight travel plus `jumps` sine arcs of `height` on y.
template <class Get, class Set>
class JumpTween final : public Tween {
public:
    // The getter is needed only for the start value and is not kept. A jump count below 1 is
    // raised to 1.
    JumpTween(Node& node, Vec3 to, float height, int jumps, Get get, Set set, float duration, double now)
        : Tween(node.ref(), duration, now), node_(node.ref()), from_(get(node)), to_(to), height_(height),
          jumps_(std::max(jumps, 1)), set_(std::move(set))
    {
    }

protected:
    void apply(float p) override
    {
        Node* n = node_.get();
        if (!n) return;
        Vec3 v = lerp(from_, to_, p);
        // One unit of phase is one arc: with 2 jumps, p = 0.25 gives phase 0.5, the top of the
        // first. The clamp holds for the arcs alone, so an overshooting ease carries the straight
        // travel past its target without starting another arc.
        float phase = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps_);
        v.y += height_ * std::fabs(std::sin(kPi * phase));
        set_(*n, v);
    }

private:
    NodeRef node_;
    Vec3 from_, to_;
    float height_;
    int jumps_;
    Set set_;
};

// The scale swells by the punch and springs back: keyframes 0, +punch, then
// alternating swings that shrink by 1/vibrato each and lose `elasticity`, then 0.
class PunchScaleTween final : public Tween {
public:
    // The scale read here is both the base of the swings and the value the tween returns to, as
    // the last key is 0.
    PunchScaleTween(Node& node, Vec3 punch, int vibrato, float elasticity, float duration, double now)
        : Tween(node.ref(), duration, now), node_(node.ref()), from_(node.localScale())
    {
        int swings = std::max(vibrato, 1);
        keys_.push_back(0);
        keys_.push_back(1);
        for (int i = 2; i <= swings; ++i) {
            // With vibrato 4 and elasticity 0.5 the keys are 0, 1, -0.375, 0.5, -0.125, 0:
            // elasticity scales only the inward swings. With vibrato 1 the loop is skipped,
            // leaving 0, 1, 0.
            float amplitude = 1 - static_cast<float>(i - 1) / static_cast<float>(swings);
            keys_.push_back(i % 2 == 0 ? -amplitude * elasticity : amplitude);
        }
        keys_.push_back(0);
        punch_ = punch;
    }

protected:
    void apply(float p) override
    {
        if (Node* n = node_.get()) n->setLocalScale(valueAt(p));
    }
    LoopMotion::Property loopProperty() const override { return LoopMotion::Property::Scale; }
    Vec3 valueAt(float p) const override
    {
        float segments = static_cast<float>(keys_.size() - 1);
        float position = std::clamp(p, 0.0f, 1.0f) * segments;
        // At p = 1 the position equals the segment count; the cap keeps index + 1 on the last key.
        // With five segments, p = 0.5 gives position 2.5, halfway between keys 2 and 3.
        size_t index = std::min(static_cast<size_t>(position), keys_.size() - 2);
        float k = lerp(keys_[index], keys_[index + 1], position - static_cast<float>(index));
        return from_ + punch_ * k;
    }
    // One piece per pair of keys, so that describe samples a linear punch exactly at its
    // keyframes.
    int straightPieces() const override { return static_cast<int>(keys_.size() - 1); }

private:
    NodeRef node_;
    Vec3 from_;
    Vec3 punch_;
    std::vector<float> keys_;
};

}  // namespace

// --- Tween ---

Tween::Tween(NodeRef target, float duration, double startTime)
    : target_(std::move(target)), duration_(std::max(duration, 0.0f)), startTime_(startTime)
{
}

// Uses up the whole loops that have passed, then applies the progress within the current one. A
// tween that was killed or has lost its target ends without its completion callback.
bool Tween::advance(double now)
{
    if (!isRunning()) return false;
    if (!target_) {  // the node is gone: end quietly
        outcome_->killed = true;
        return false;
    }
    double elapsed = now - startTime_;
    // A late frame may span several loops. With duration 0.5, 3 loops and 1.2 seconds elapsed, two
    // loops are counted, startTime_ moves on by 1.0 and the remaining 0.2 gives t = 0.4. Moving by
    // duration_ instead of jumping to now keeps the loops from drifting.
    while (elapsed >= duration_ - kTimeTolerance) {
        ++loopsDone_;
        if (loops_ >= 0 && loopsDone_ >= loops_) {
            apply(1);
            // Set before the callback runs, so that handles used inside it already see the tween
            // as complete.
            outcome_->complete = true;
            if (onComplete_) {
                // Moved to a local first: the callback may set a new one through a handle without
                // destroying the function being executed.
                auto callback = std::move(onComplete_);
                callback();
                return true;
            }
            return setsThroughGameCode_;
        }
        // Without this the loop would never end, as subtracting a zero duration leaves elapsed
        // unchanged. A finite count needs no such exit: it runs out within this one call.
        if (duration_ <= 0) break;  // an endless zero-length tween sits at its end value
        startTime_ += duration_;
        elapsed -= duration_;
    }
    // The tolerance can count a loop slightly early, leaving elapsed just below 0, hence the max.
    float t = duration_ > 0 ? static_cast<float>(std::max(elapsed, 0.0) / duration_) : 1.0f;
    apply(evaluate(ease_, t));
    return setsThroughGameCode_;
}

// A tween of linear progress is exact with a key at the ends of its straight pieces;
// an eased one is followed closely enough by many short ones.
LoopMotion Tween::describe(double now) const
{
    constexpr int kStepsPerEasedPiece = 8;
    constexpr int kLeastEasedSteps = 32;
    LoopMotion out;
    out.node = target_.get();
    out.property = loopProperty();
    out.loopSeconds = duration_;
    out.intoLoop = std::clamp(now - startTime_, 0.0, static_cast<double>(duration_));
    // Includes the loop under way: 3 loops with 1 done leaves 2.
    out.loopsLeft = loops_ < 0 ? -1 : loops_ - loopsDone_;
    out.scenery = scenery_;
    // Such a motion still carries its node and timing, but no keys.
    if (out.property == LoopMotion::Property::Other || duration_ <= 0) {
        out.property = LoopMotion::Property::Other;
        return out;
    }
    int pieces = straightPieces();
    // A linear scale has one step and two keys. Eased, it gets max(8, 32) = 32 steps and 33 keys;
    // an eased punch of vibrato 10 has 11 pieces and so 88 steps.
    int steps = ease_ == Ease::Linear ? pieces : std::max(pieces * kStepsPerEasedPiece, kLeastEasedSteps);
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        out.keys.push_back(valueAt(ease_ == Ease::Linear ? t : evaluate(ease_, t)));
    }
    return out;
}

// --- TweenRef ---

TweenRef& TweenRef::ease(Ease e)
{
    // The setters do nothing once the tween is gone. On a running tween a new ease takes hold at
    // the next advance, without restarting it.
    if (auto t = tween_.lock()) t->ease_ = e;
    return *this;
}

TweenRef& TweenRef::loops(int count)
{
    // Any negative count repeats forever. Zero becomes 1, so that describe doesn't report 0 loops
    // left while the first is playing.
    if (auto t = tween_.lock()) t->loops_ = count == 0 ? 1 : count;
    return *this;
}

TweenRef& TweenRef::scenery()
{
    if (auto t = tween_.lock()) t->scenery_ = true;
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> callback)
{
    // One callback is held: a second call replaces the first, and one set after the tween has
    // ended is not called.
    if (auto t = tween_.lock()) t->onComplete_ = std::move(callback);
    return *this;
}

void TweenRef::kill()
{
    // Only marks the tween, leaving its value where it stands; the list drops it later. The test
    // keeps a completed tween from being marked killed as well.
    if (auto t = tween_.lock(); t && t->isRunning()) t->outcome_->killed = true;
}

// An empty handle has no outcome and so is neither running nor complete.
bool TweenRef::isRunning() const { return outcome_ && !outcome_->complete && !outcome_->killed; }

bool TweenRef::isComplete() const { return outcome_ && outcome_->complete; }

// --- Tweens ---

void Tweens::advance(double now)
{
    advancing_ = true;
    ranOtherCode_ = false;
    // Tweens started by a callback during this pass wait for the next frame.
    size_t count = running_.size();
    // Nothing is erased during the pass, so the indices hold while callbacks append. A tween that
    // an earlier callback killed is still visited, but its own advance returns at once.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = running_[i];  // a callback may grow the list
        if (tween->advance(now)) ranOtherCode_ = true;
    }
    advancing_ = false;
    std::erase_if(running_, [](const std::shared_ptr<Tween>& t) { return !t->isRunning(); });
}

void Tweens::killAll()
{
    for (auto& t : running_)
        if (t->isRunning()) t->outcome_->killed = true;
    // Clearing during a pass would pull the list from under the loop in advance, which erases the
    // marked tweens itself when it finishes.
    if (!advancing_) running_.clear();
}

void Tweens::killTweensOf(const Node& node)
{
    for (auto& t : running_)
        if (t->belongsTo(node) && t->isRunning()) t->outcome_->killed = true;
    // The killed ones leave the list at the end of the next advance.
}

size_t Tweens::runningCount() const
{
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](auto& t) { return t->isRunning(); }));
}

bool Tweens::anyRunningBeyondScenery() const
{
    return std::any_of(running_.begin(), running_.end(), [](auto& t) { return t->isRunning() && !t->scenery_; });
}

void Tweens::collectTargets(std::vector<const Node*>& out) const
{
    // A node with several running tweens is listed once for each of them.
    for (auto& t : running_)
        if (t->isRunning())
            if (const Node* target = t->target_.get()) out.push_back(target);
}

void Tweens::describeLoops(std::vector<LoopMotion>& out, double now) const
{
    for (auto& t : running_)
        if (t->isRunning() && t->target_) out.push_back(t->describe(now));
}

size_t Tweens::runningCountOf(const Node& node) const
{
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [&node](auto& t) {
        return t->isRunning() && t->belongsTo(node);
    }));
}

TweenRef Tweens::alpha(PanelGroup& group, float to, float duration)
{
    return startNew<MemberTween<PanelGroup, float>>(group, &PanelGroup::alpha, to, duration);
}

TweenRef Tweens::color(Graphic& graphic, Color to, float duration)
{
    return startNew<MemberTween<Graphic, Color>>(graphic, &Graphic::color, to, duration);
}

TweenRef Tweens::scale(Node& node, Vec3 to, float duration)
{
    return startNodeTween(*this, node, node.localScale(), to, [](Node& n, Vec3 v) { n.setLocalScale(v); }, duration,
                          LoopMotion::Property::Scale);
}

TweenRef Tweens::scaleX(Node& node, float to, float duration)
{
    // The setter reads the other axes afresh at each step, so an x tween and a y tween can run on
    // one node together.
    return startNodeTween(*this, node, node.localScale().x, to,
                          [](Node& n, float v) { n.setLocalScale({v, n.localScale().y, n.localScale().z}); }, duration);
}

TweenRef Tweens::scaleY(Node& node, float to, float duration)
{
    return startNodeTween(*this, node, node.localScale().y, to,
                          [](Node& n, float v) { n.setLocalScale({n.localScale().x, v, n.localScale().z}); }, duration);
}

TweenRef Tweens::localX(Node& node, float to, float duration)
{
    return startNodeTween(*this, node, node.localPosition().x, to,
                          [](Node& n, float v) {
                              Vec3 p = n.localPosition();
                              n.setLocalPosition({v, p.y, p.z});
                          },
                          duration);
}

TweenRef Tweens::localY(Node& node, float to, float duration)
{
    return startNodeTween(*this, node, node.localPosition().y, to,
                          [](Node& n, float v) {
                              Vec3 p = n.localPosition();
                              n.setLocalPosition({p.x, v, p.z});
                          },
                          duration);
}

TweenRef Tweens::anchoredPosition(Node& node, Vec2 to, float duration)
{
    return startNodeTween(*this, node, node.rect().anchoredPosition, to,
                          [](Node& n, Vec2 v) { n.rect().anchoredPosition = v; }, duration);
}

TweenRef Tweens::absolutePosition(Node& node, Vec3 to, float duration)
{
    return startNodeTween(*this, node, node.absolutePosition(), to,
                          [](Node& n, Vec3 v) { n.setAbsolutePosition(v); }, duration);
}

TweenRef Tweens::jump(Node& node, Vec3 to, float height, int jumps, float duration)
{
    auto get = [](const Node& n) { return n.absolutePosition(); };
    auto set = [](Node& n, Vec3 v) { n.setAbsolutePosition(v); };
    return startNew<JumpTween<decltype(get), decltype(set)>>(node, to, height, jumps, get, set, duration);
}

TweenRef Tweens::anchoredJump(Node& node, Vec2 to, float height, int jumps, float duration)
{
    // The z of 0 only fills out the Vec3 that JumpTween works on; the setter drops it.
    auto get = [](const Node& n) { return Vec3{n.rect().anchoredPosition.x, n.rect().anchoredPosition.y, 0}; };
    auto set = [](Node& n, Vec3 v) { n.rect().anchoredPosition = {v.x, v.y}; };
    return startNew<JumpTween<decltype(get), decltype(set)>>(node, Vec3{to.x, to.y, 0}, height, jumps, get, set,
                                                             duration);
}

TweenRef Tweens::rotation(Node& node, Vec3 toEuler, float duration, RotateMode mode)
{
    Vec3 from = node.localEuler();
    Vec3 delta = toEuler - from;
    // From 350 to 10 the difference of -340 wraps to 20, so the tween runs up to 370 and stays
    // there, not at 10. FullTurn keeps the -340.
    if (mode == RotateMode::Shortest) delta = {wrapDegrees(delta.x), wrapDegrees(delta.y), wrapDegrees(delta.z)};
    return startNodeTween(*this, node, from, from + delta, [](Node& n, Vec3 v) { n.setLocalEuler(v); }, duration,
                          LoopMotion::Property::Euler);
}

TweenRef Tweens::size(Node& node, Vec2 toSizeDelta, float duration)
{
    return startNodeTween(*this, node, node.rect().sizeDelta, toSizeDelta,
                          [](Node& n, Vec2 v) { n.rect().sizeDelta = v; }, duration);
}

TweenRef Tweens::punchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity)
{
    return startNew<PunchScaleTween>(node, punch, vibrato, elasticity, duration);
}

TweenRef Tweens::value(Node& owner, float& property, float to, float duration)
{
    float* target = &property;
    // The property's current value becomes the start; later steps write through the pointer and
    // don't read it again.
    return value(owner, property, to, duration, [target](float v) { *target = v; });
}

TweenRef Tweens::value(Node& owner, float from, float to, float duration, std::function<void(float)> set)
{
    TweenRef tween =
        startNodeTween(*this, owner, from, to, [set = std::move(set)](Node&, float v) { set(v); }, duration);
    // startNew has just appended the tween, so it is the last in the list. The flag makes its
    // advance report outside code at each step, not just on completion.
    running_.back()->setsThroughGameCode_ = true;
    return tween;
}

}  // namespace chitayka
