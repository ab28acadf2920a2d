#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/motion/animation.hpp"
#include "platform/motion/tween.hpp"
#include "platform/scene/behaviour.hpp"

namespace chitayka {

// An animation state machine in miniature: bool flags and named triggers. A layout
// binds a flag or a trigger to a few small tweens, so that a train that "move"s
// rocks and a wagon that gets "slova" waves goodbye:
//
//   "animations": {
//     "move":  { "tweens": [ { "kind": "punchScale", "punch": [0.04, 0.04, 0], "duration": 0.6, "loops": -1 } ] },
//     "slova": { "tweens": [ { "kind": "localY", "by": 30, "duration": 0.4, "target": "Wagon2" } ] }
//   }
//
// A flag's tweens play while it is true; when it turns false they stop and the
// animated nodes return to where they were. A trigger's tweens play once per trigger;
// a trigger that comes while an earlier one still moves one of its nodes first stops that
// and puts the node back where it stood, so that quick triggers never carry a node away
// (a sun that hops on every right answer stays in its place).
// Kinds: scale (to), punchScale (punch, vibrato, elasticity), rotation (to or by, "fullTurn"),
// localX / localY (by), alpha (to, on the target's panel group), hop (by [x, y], height, jumps),
// shake (by: the reach in x, vibrato: the swings; it ends where it began).
// Every tween may name a "target" below the animator's node, "loops" (-1 without end, else
// 1 to 1000) and "ease" ("linear"); its "duration" is at least a millisecond (0.5 s when left
// out), a vibrato from 1 to 100. Every member is checked when the layout is read.
class Animator : public Behaviour {
public:
    void bindFields(FieldBinder& binder) override;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);

    int triggerCount(const std::string& name) const;
    const std::string& lastTrigger() const { return lastTrigger_; }
    // What is wrong with the targets of the animations the layout gave (the binder checks
    // the rest as it reads them); empty when nothing.
    std::string validate() const;

private:
    struct Pose {
        NodeRef node;
        Vec3 position, scale, euler;
    };
    struct TriggerRun {
        Pose pose;  // where the node stood when the tween began
        TweenRef tween;
    };
    std::vector<TweenRef> play(const std::string& name, std::vector<Pose>* poses);
    Node* targetOf(const AnimatedTween& tween) const;
    std::vector<Node*> targetsOf(const std::string& name) const;
    // Stops the triggered tweens still moving one of `targets` and puts their nodes back.
    void putBackTriggeredNodes(const std::vector<Node*>& targets);
    static void stopAndPutBack(std::vector<TweenRef>& tweens, std::vector<Pose>& poses);
    static void putBack(const Pose& pose);

    Animations animations_;
    std::map<std::string, bool> flags_;
    std::map<std::string, int> triggers_;
    std::map<std::string, std::vector<TweenRef>> flagTweens_;
    std::map<std::string, std::vector<Pose>> flagPoses_;
    std::vector<TriggerRun> triggerRuns_;
    std::string lastTrigger_;
};

}  // namespace chitayka
