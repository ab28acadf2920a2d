#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace chitayka {

// One tween of an animator's animation, read and checked from the layout (the
// form is described at Animator; platform/layout/animation_reader.hpp reads it).
struct AnimatedTween {
    enum class Kind { Scale, PunchScale, Rotation, LocalX, LocalY, Alpha, Hop, Shake };
    Kind kind = Kind::Scale;
    std::string target;  // a path below the animator's node; empty for that node itself
    float duration = 0.5f;
    int loops = 1;  // -1: without end
    bool linear = false;
    Vec3 to;  // scale, rotation; alpha in x
    Vec3 by;  // localX, localY and shake (its reach) in x; hop in x and y; rotation
    bool turnsBy = false;  // a rotation by `by` from where the node stands, not to `to`
    Vec3 punch{0.1f, 0.1f, 0.1f};
    int vibrato = 1;  // punchScale's vibrations; shake's swings (6 when left out)
    float elasticity = 0;
    float height = 40;
    int jumps = 1;
    bool fullTurn = false;
};

// The tweens of each animation, by the name of its flag or trigger. A type of its own
// rather than an alias, so that the field binder can name it without including motion.
struct Animations : std::map<std::string, std::vector<AnimatedTween>, std::less<>> {};

// Bounds of what an animation may ask for, so that no layout can make a tween that
// loops without end in no time or fills the memory with keyframes.
namespace animation_limits {
inline constexpr float kMinDuration = 0.001f;  // seconds
inline constexpr int kMaxLoops = 1000;
inline constexpr int kMaxVibrato = 100;
}  // namespace animation_limits

}  // namespace chitayka
