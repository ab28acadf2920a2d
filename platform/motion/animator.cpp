/*
 * Plays the tweens a layout lists under a name, either for as long as a flag is true or once for a
 * trigger. Both ways go through `play`, which finds the targets, records their poses and starts
 * the tweens through `startOne`. The recorded poses let a flag that turns false, or a trigger that
 * interrupts another, put nodes back. Flags keep tweens and poses by name, while triggers share
 * one list of runs in the order they began.
 */
#include "platform/motion/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/field_binder.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

// Swings x as a sine that fades with 1 - p. With a reach of 10 and 6 swings, p = 1/12 gives 10 *
// sin(pi / 2) * 11/12, about 9.2 from the start. Offsets are taken from the stored start and so do
// not add up, and y and z are read afresh, leaving them to other tweens. The node is held by a
// NodeRef because it may be gone before the tween ends.
TweenRef shake(Tweens& tweens, Node& node, const AnimatedTween& t)
{
    float from = node.localPosition().x;
    float reach = t.by.x;
    auto swings = static_cast<float>(t.vibrato);
    NodeRef shaken = node.ref();
    // Side to side, fading out, back to the start on the last frame.
    return tweens
        .value(node, 0, 1, t.duration,
               [shaken, from, reach, swings](float p) {
                   if (Node* n = shaken.get()) {
                       Vec3 at = n->localPosition();
                       at.x = from + reach * std::sin(kPi * swings * p) * (1 - p);
                       n->setLocalPosition(at);
                   }
               })
        .linear();
}

TweenRef startOne(Tweens& tweens, Node& node, const AnimatedTween& t)
{
    using Kind = AnimatedTween::Kind;
    switch (t.kind) {
    case Kind::Scale: return tweens.scale(node, t.to, t.duration);
    case Kind::PunchScale: return tweens.punchScale(node, t.punch, t.duration, t.vibrato, t.elasticity);
    case Kind::Rotation: {
        // "by" turns on from where the node stands, so that a spin plays again on every trigger.
        Vec3 to = t.turnsBy ? node.localEuler() + t.by : t.to;
        return tweens.rotation(node, to, t.duration, t.fullTurn ? RotateMode::FullTurn : RotateMode::Shortest);
    }
    case Kind::LocalX: return tweens.localX(node, node.localPosition().x + t.by.x, t.duration);
    // The distance of a localY tween is in `by.x` too, as this kind has a single number.
    case Kind::LocalY: return tweens.localY(node, node.localPosition().y + t.by.x, t.duration);
    case Kind::Alpha:
        // Without a PanelGroup on the target there is nothing to fade, and an empty TweenRef is
        // returned.
        if (auto* group = node.get<PanelGroup>()) return tweens.alpha(*group, t.to.x, t.duration);
        return {};
    case Kind::Hop: {
        Vec2 to = node.rect().anchoredPosition + Vec2{t.by.x, t.by.y};
        return tweens.anchoredJump(node, to, t.height, t.jumps, t.duration);
    }
    case Kind::Shake: return shake(tweens, node, t);
    }
    return {};
}

}  // namespace

void Animator::bindFields(FieldBinder& binder) { binder.animations("animations", animations_); }

// Reports the first target that is not found, counting tweens from 1.
std::string Animator::validate() const
{
    for (auto& [name, tweens] : animations_)
        for (size_t i = 0; i < tweens.size(); ++i)
            if (!tweens[i].target.empty() && !node().find(tweens[i].target))
                return "animation \"" + name + "\", tween " + std::to_string(i + 1) + " targets \"" +
                       tweens[i].target + "\", which is not there";
    return {};
}

Node* Animator::targetOf(const AnimatedTween& tween) const
{
    return tween.target.empty() ? &node() : node().find(tween.target);
}

std::vector<TweenRef> Animator::play(const std::string& name, std::vector<Pose>* poses)
{
    std::vector<TweenRef> started;
    auto animation = animations_.find(name);
    // An unknown name, or a node that has no host, starts nothing and is no error.
    if (animation == animations_.end() || !node().host()) return started;
    for (const AnimatedTween& t : animation->second) {
        Node* target = targetOf(t);
        if (!target) continue;
        // The pose is taken before the tween starts. Missing targets are skipped ahead of this, so
        // poses and started tweens match index by index, as `setTrigger` needs.
        if (poses) poses->push_back({target->ref(), target->localPosition(), target->localScale(), target->localEuler()});
        TweenRef tween = startOne(tweens(), *target, t);
        if (t.linear) tween.linear();
        tween.loops(t.loops);
        started.push_back(tween);
    }
    return started;
}

void Animator::setBool(const std::string& name, bool value)
{
    // A flag not seen before is created as false, so setting it to false at first does nothing,
    // and repeating a value does not restart its tweens.
    bool& flag = flags_[name];
    if (flag == value) return;
    flag = value;
    if (value) {
        flagTweens_[name] = play(name, &flagPoses_[name]);
        return;
    }
    stopAndPutBack(flagTweens_[name], flagPoses_[name]);
    flagTweens_.erase(name);
    flagPoses_.erase(name);
}

bool Animator::getBool(const std::string& name) const
{
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

void Animator::setTrigger(const std::string& name)
{
    // Counted even when no animation has this name.
    ++triggers_[name];
    lastTrigger_ = name;
    // Has to come before `play`, which measures from where the node stands. A localY by 30 from 0,
    // triggered again at 12, goes back to 0 and ends at 30; without this it would end at 42.
    putBackTriggeredNodes(targetsOf(name));
    std::vector<Pose> poses;
    std::vector<TweenRef> started = play(name, &poses);
    for (size_t i = 0; i < started.size() && i < poses.size(); ++i) triggerRuns_.push_back({poses[i], started[i]});
}

std::vector<Node*> Animator::targetsOf(const std::string& name) const
{
    std::vector<Node*> targets;
    auto animation = animations_.find(name);
    if (animation == animations_.end()) return targets;
    for (const AnimatedTween& t : animation->second)
        if (Node* target = targetOf(t)) targets.push_back(target);
    return targets;
}

void Animator::putBackTriggeredNodes(const std::vector<Node*>& targets)
{
    // From the latest to the earliest, so that a node ends in the pose it had before any of them.
    for (auto run = triggerRuns_.rbegin(); run != triggerRuns_.rend(); ++run) {
        Node* n = run->pose.node.get();
        // A run that has finished is left alone: its node keeps the place the tween brought it to.
        if (!n || !run->tween.isRunning() || std::find(targets.begin(), targets.end(), n) == targets.end()) continue;
        run->tween.kill();
        putBack(run->pose);
    }
    // Done on every trigger, so finished runs do not pile up in the list.
    std::erase_if(triggerRuns_, [](const TriggerRun& run) { return !run.tween.isRunning(); });
}

void Animator::stopAndPutBack(std::vector<TweenRef>& tweens, std::vector<Pose>& poses)
{
    for (auto& tween : tweens) tween.kill();
    for (auto& pose : poses) putBack(pose);
}

void Animator::putBack(const Pose& pose)
{
    if (Node* n = pose.node.get()) {
        n->setLocalPosition(pose.position);
        n->setLocalScale(pose.scale);
        n->setLocalEuler(pose.euler);
    }
}

int Animator::triggerCount(const std::string& name) const
{
    // Looks the name up with find, so that asking about an unknown trigger gives 0 and adds no
    // entry.
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second;
}

}  // namespace chitayka
