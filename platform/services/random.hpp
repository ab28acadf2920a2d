#pragma once

#include <cstdint>
#include <random>

#include "platform/math.hpp"

namespace chitayka {

// The one random generator of the app.
class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    void reseed(uint64_t seed) { engine_.seed(seed); }
    // Uniform in [low, high); low when the range is empty.
    int range(int low, int high);
    // Uniform in [low, high].
    float value(float low, float high);
    // A colour from ranges of hue, saturation and value (each 0..1), opaque.
    Color colorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax);
    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

Color hsvToRgb(float h, float s, float v);

}  // namespace chitayka
