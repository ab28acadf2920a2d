/*
 * Draws ints, floats and colours from one shared engine, so each draw shifts the sequence for
 * later ones; colorHSV ends in hsvToRgb, a pure conversion.
 */
#include "platform/services/random.hpp"

#include <algorithm>
#include <cmath>

namespace chitayka {

int Random::range(int low, int high)
{
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high - 1)(engine_);
}

float Random::value(float low, float high)
{
    if (high <= low) return low;
    // The distribution leaves its upper bound out, so the bound moves one float up to let `high`
    // itself come.
    return std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1))(engine_);
}

Color Random::colorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax)
{
    float h = value(hueMin, hueMax);
    float s = value(satMin, satMax);
    float v = value(valMin, valMax);
    return hsvToRgb(h, s, v);
}

Color hsvToRgb(float h, float s, float v)
{
    h = h - std::floor(h);
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    float sector = h * 6;
    // A tiny negative hue can round to 1 after the wrap, giving sector 6; the remainder brings it
    // back to case 0.
    int i = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

}  // namespace chitayka
