/*
 * Turns linear time into eased progress: evaluate picks a closed formula by curve and holds no
 * state. The curves start at 0 and end at 1, but the back and elastic ones leave that range on the
 * way.
 */
#include "platform/motion/easing.hpp"

#include <cmath>

#include "platform/math.hpp"

namespace chitayka {

namespace {

float outBounce(float t)
{
    // Neighbouring arcs meet at 1: at t = 1 / d the first gives n / (d * d) = 7.5625 / 7.5625 = 1,
    // and the second, with its low point at 0.75, gives 0.25 + 0.75 there.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t)
{
    constexpr float back = 1.70158f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InBack: return t * t * ((back + 1) * t - back);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((back + 1) * u + back) + 1;
    }
    case Ease::InOutBack: {
        constexpr float b = back * 1.525f;
        return t < 0.5f ? (2 * t) * (2 * t) * ((b + 1) * 2 * t - b) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((b + 1) * (2 * t - 2) + b) + 2) / 2;
    }
    case Ease::OutBounce: return outBounce(t);
    case Ease::OutElastic:
        // The formula gives about 1.0005 at t = 1, so both ends are returned exactly.
        if (t <= 0 || t >= 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

}  // namespace chitayka
