#include "platform/kit/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace chitayka {

namespace {

// Samples up to this level pass untouched; a single clip mastered below it never changes.
constexpr float kKnee = 0.8f;

}  // namespace

float softLimit(float sample)
{
    float level = std::fabs(sample);
    if (level <= kKnee) return sample;
    // tanh has slope 1 at 0, so the curve joins the straight part without a kink.
    float headroom = 1.0f - kKnee;
    float limited = kKnee + headroom * std::tanh((level - kKnee) / headroom);
    return std::copysign(limited, sample);
}

Mixer::Mixer()
{
    // Reserved up front so that play() never reallocates while a voice list is in use.
    voices_.reserve(kMaxVoices);
}

void Mixer::play(SoundClip clip, float volume)
{
    if (!clip || clip->samples.empty() || !(volume > 0) || !std::isfinite(volume)) return;
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back(Voice{std::move(clip), 0, volume});
}

void Mixer::mix(float* out, int frames)
{
    if (frames <= 0) return;
    auto count = static_cast<std::size_t>(frames);
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = voice.clip->samples;
        std::size_t available = std::min(count, samples.size() - voice.position);
        const float* source = samples.data() + voice.position;
        for (std::size_t i = 0; i < available; ++i) out[i] += source[i] * voice.volume;
        voice.position += available;
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.clip->samples.size(); });
    // A clip made at run time may hold anything: the device gets silence, never a NaN.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::isfinite(out[i]) ? softLimit(out[i]) : 0.0f;
}

}  // namespace chitayka
