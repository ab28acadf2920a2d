#pragma once

#include <cstddef>
#include <vector>

#include "platform/services/resources.hpp"

namespace chitayka {

// Sums one-shot clips into one mono stream at 44100 Hz.
//
// Knows nothing of the audio device: whoever calls play() from one thread and
// mix() from another holds the device's lock around play().
class Mixer {
public:
    // Above this many voices the oldest one is cut to make room.
    static constexpr std::size_t kMaxVoices = 32;

    Mixer();

    // Starts the clip from its beginning; an empty clip or a silent or non-finite volume adds nothing.
    void play(SoundClip clip, float volume);
    // Writes the next `frames` samples: every voice times its volume, summed and limited
    // so that no sample reaches beyond ±1; a sum that is not a finite number is silence.
    // Voices that have ended are dropped.
    void mix(float* out, int frames);
    std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        SoundClip clip;
        std::size_t position = 0;
        float volume = 1;
    };
    std::vector<Voice> voices_;
};

// The limiter on the mixed sum: exact below a knee, then a smooth curve that
// approaches ±1 without reaching it, so loud overlaps neither clip nor click.
float softLimit(float sample);

}  // namespace chitayka
