#include "platform/motion/animator.hpp"

#include <algorithm>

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
    if (kind == "rotation")
        return tweens.rotation(node, vec3Of(t.value("to", json::array({0, 0, 0})), {}), duration,
                               t.value("fullTurn", false) ? RotateMode::FullTurn : RotateMode::Shortest);
    if (kind == "localX") return tweens.localX(node, node.localPosition().x + t.value("by", 0.0f), duration);
    if (kind == "localY") return tweens.localY(node, node.localPosition().y + t.value("by", 0.0f), duration);
    if (kind == "alpha") {
        if (auto* group = node.get<PanelGroup>()) return tweens.alpha(*group, t.value("to", 1.0f), duration);
        return {};
    }
    if (kind == "hop") {
        Vec3 by = vec3Of(t.value("by", json::array({0, 0})), {});
        Vec2 to = node.rect().anchoredPosition + Vec2{by.x, by.y};
        return tweens.anchoredJump(node, to, t.value("height", 40.0f), t.value("jumps", 1), duration);
    }
    return {};
}

const char* const kKinds[] = {"scale", "punchScale", "rotation", "localX", "localY", "alpha", "hop"};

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

std::vector<TweenRef> Animator::play(const std::string& name, std::vector<Pose>* poses)
{
    std::vector<TweenRef> started;
    if (animationsJson_.empty() || !node().host()) return started;
    json all = json::parse(animationsJson_, nullptr, false);
    if (!all.is_object() || !all.contains(name)) return started;
    for (auto& t : all[name].value("tweens", json::array())) {
        if (!t.is_object()) continue;
        Node* target = t.contains("target") ? node().find(t["target"].get<std::string>()) : &node();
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
    for (auto& tween : flagTweens_[name]) tween.kill();
    for (auto& pose : flagPoses_[name])
        if (Node* n = pose.node.get()) {
            n->setLocalPosition(pose.position);
            n->setLocalScale(pose.scale);
            n->setLocalEuler(pose.euler);
        }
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
    play(name, nullptr);
}

int Animator::triggerCount(const std::string& name) const
{
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second;
}

}  // namespace chitayka
