#pragma once

#include <memory>
#include <string>
#include <vector>

namespace chitayka {

// Mono float samples at 44100 Hz.
struct ClipData {
    std::string name;
    std::vector<float> samples;
    static constexpr int kSampleRate = 44100;
    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// A sound clip; an empty one plays nothing.
using SoundClip = std::shared_ptr<const ClipData>;

inline SoundClip makeClip(std::string name, std::vector<float> samples)
{
    auto clip = std::make_shared<ClipData>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace chitayka
