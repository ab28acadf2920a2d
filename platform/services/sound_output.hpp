#pragma once

#include "platform/services/sound_clip.hpp"

namespace chitayka {

// Where one-shot plays are heard, however the backend mixes them (a speaker, the
// page's Web Audio, a recorder for tests).
class SoundOutput {
public:
    // Mixes in `clip` at a volume scale, played at `time` on the engine's clock.
    virtual void playSound(const SoundClip& clip, float volume, double time) = 0;
    // A play of a clip whose samples have not come yet (a browser decodes recordings on
    // first use): silent here; a backend that fills clips late may play it when they come.
    virtual void playBeforeSamples(const SoundClip& /*clip*/, float /*volume*/, double /*time*/) {}

protected:
    ~SoundOutput() = default;
};

}  // namespace chitayka
