#include "platform/services/audio.hpp"

#include "platform/backend.hpp"

namespace chitayka {

void Audio::playOneShot(const SoundClip& clip, float volume)
{
    if (!clip || clip->samples.empty()) return;
    backend_.playSound(clip, volume, clock_);
}

}  // namespace chitayka
