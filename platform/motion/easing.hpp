#pragma once

namespace chitayka {

// Penner's easing curves on normalised time t in [0, 1].
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float t);

}  // namespace chitayka
