#include "platform/motion/animator.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/layout/field_binder.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

using nlohmann::json;

Vec3 vec3Of(const json& j, Vec3 fallback)
{
    if (j.is_number()) {
        float v = j.get<float>();
        return {v, v, v};
    }
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
}

TweenRef startOne(Tweens& tweens, Node& node, const json& t)
{
    std::string kind = t.value("kind", "");
    float duration = t.value("duration", 0.5f);
    if (kind == "scale") return tweens.scale(node, vec3Of(t.value("to", json(1.0)), {1, 1, 1}), duration);
    if (kind == "punchScale")
        return tweens.punchScale(node, vec3Of(t.value("punch", json(0.1)), {}), duration, t.value("vibrato", 1),
                                 t.value("elasticity", 0.0f));
    if (kind == "rotation") {
        // "by" turns on from where the node stands, so that a spin plays again on every trigger.
        Vec3 to = t.contains("by") ? node.localEuler() + vec3Of(t["by"], {}) : vec3Of(t.value("to", json::array({0, 0, 0})), {});
        return tweens.rotation(node, to, duration, t.value("fullTurn", false) ? RotateMode::FullTurn : RotateMode::Shortest);
    }
    if (kind == "localX") return tweens.localX(node, node.localPosition().x + t.value("by", 0.0f), duration);
    if (kind == "localY") return tweens.localY(node, node.localPosition().y + t.value("by", 0.0f), duration);
    if (kind == "alpha") {
        if (auto* group = node.get<PanelGroup>()) return tweens.alpha(*group, t.value("to", 1.0f), duration);
        return {};
    }
    if (kind == "shake") {
        float from = node.localPosition().x;
        float reach = t.value("by", 20.0f);
        float swings = static_cast<float>(std::max(t.value("vibrato", 6), 1));
        NodeRef shaken = node.ref();
        // Side to side, fading out, back to the start on the last frame.
        return tweens
            .value(node, 0, 1, duration,
                   [shaken, from, reach, swings](float p) {
                       if (Node* n = shaken.get()) {
                           Vec3 at = n->localPosition();
                           at.x = from + reach * std::sin(kPi * swings * p) * (1 - p);
                           n->setLocalPosition(at);
                       }
                   })
            .linear();
    }
    if (kind == "hop") {
        Vec3 by = vec3Of(t.value("by", json::array({0, 0})), {});
        Vec2 to = node.rect().anchoredPosition + Vec2{by.x, by.y};
        return tweens.anchoredJump(node, to, t.value("height", 40.0f), t.value("jumps", 1), duration);
    }
    return {};
}

const char* const kKinds[] = {"scale", "punchScale", "rotation", "localX", "localY", "alpha", "hop", "shake"};

}  // namespace

void Animator::bindFields(FieldBinder& binder) { binder.json("animations", animationsJson_); }

std::string Animator::validate() const
{
    if (animationsJson_.empty()) return {};
    json all = json::parse(animationsJson_, nullptr, false);
    if (!all.is_object()) return "animations must be an object of names";
    for (auto& [name, animation] : all.items()) {
        if (!animation.is_object() || !animation.contains("tweens") || !animation["tweens"].is_array())
            return "animation \"" + name + "\" needs a list of tweens";
        for (auto& t : animation["tweens"]) {
            std::string kind = t.is_object() ? t.value("kind", "") : "";
            if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds))
                return "animation \"" + name + "\" has an unknown tween kind \"" + kind + "\"";
            if (t.contains("target") && !node().find(t["target"].get<std::string>()))
                return "animation \"" + name + "\" targets \"" + t["target"].get<std::string>() + "\", which is not there";
        }
    }
    return {};
}

Node* Animator::targetOf(const json& tween) const
{
    return tween.contains("target") ? node().find(tween["target"].get<std::string>()) : &node();
}

std::vector<TweenRef> Animator::play(const std::string& name, std::vector<Pose>* poses)
{
    std::vector<TweenRef> started;
    if (animationsJson_.empty() || !node().host()) return started;
    json all = json::parse(animationsJson_, nullptr, false);
    if (!all.is_object() || !all.contains(name)) return started;
    for (auto& t : all[name].value("tweens", json::array())) {
        if (!t.is_object()) continue;
        Node* target = targetOf(t);
        if (!target) continue;
        if (poses) poses->push_back({target->ref(), target->localPosition(), target->localScale(), target->localEuler()});
        TweenRef tween = startOne(tweens(), *target, t);
        if (t.value("ease", "") == "linear") tween.linear();
        tween.loops(t.value("loops", 1));
        started.push_back(tween);
    }
    return started;
}

void Animator::setBool(const std::string& name, bool value)
{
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
    ++triggers_[name];
    lastTrigger_ = name;
    putBackTriggeredNodes(targetsOf(name));
    std::vector<Pose> poses;
    std::vector<TweenRef> started = play(name, &poses);
    for (size_t i = 0; i < started.size() && i < poses.size(); ++i) triggerRuns_.push_back({poses[i], started[i]});
}

std::vector<Node*> Animator::targetsOf(const std::string& name) const
{
    std::vector<Node*> targets;
    if (animationsJson_.empty()) return targets;
    json all = json::parse(animationsJson_, nullptr, false);
    if (!all.is_object() || !all.contains(name)) return targets;
    for (auto& t : all[name].value("tweens", json::array()))
        if (Node* target = t.is_object() ? targetOf(t) : nullptr) targets.push_back(target);
    return targets;
}

void Animator::putBackTriggeredNodes(const std::vector<Node*>& targets)
{
    // From the latest to the earliest, so that a node ends in the pose it had before any of them.
    for (auto run = triggerRuns_.rbegin(); run != triggerRuns_.rend(); ++run) {
        Node* n = run->pose.node.get();
        if (!n || !run->tween.isRunning() || std::find(targets.begin(), targets.end(), n) == targets.end()) continue;
        run->tween.kill();
        putBack(run->pose);
    }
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
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second;
}

}  // namespace chitayka
