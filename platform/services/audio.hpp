#pragma once

#include "platform/services/sound_clip.hpp"

namespace chitayka {

class Backend;

// One-shot plays, mixed over each other by the backend.
class Audio {
public:
    Audio(Backend& backend, const double& clock) : backend_(backend), clock_(clock) {}
    // Plays the clip once at a volume scale; an empty clip plays nothing.
    void playOneShot(const SoundClip& clip, float volume);

private:
    Backend& backend_;
    const double& clock_;
};

}  // namespace chitayka
