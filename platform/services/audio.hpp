#pragma once

#include "platform/services/sound_clip.hpp"
#include "platform/services/sound_output.hpp"

namespace chitayka {

// One-shot plays, mixed over each other by the backend's sound output.
class Audio {
public:
    Audio(SoundOutput& output, const double& clock) : output_(output), clock_(clock) {}
    // Plays the clip once at a volume scale; a clip still without samples plays nothing now
    // (the output hears of it, to play it should they come within a moment).
    void playOneShot(const SoundClip& clip, float volume);

private:
    SoundOutput& output_;
    const double& clock_;
};

}  // namespace chitayka
