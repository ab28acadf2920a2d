#include "platform/services/audio.hpp"

namespace chitayka {

void Audio::playOneShot(const SoundClip& clip, float volume)
{
    if (!clip || clip->samples.empty()) return;
    output_.playSound(clip, volume, clock_);
}

}  // namespace chitayka
