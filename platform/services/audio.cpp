/*
 * Hands a one-shot to the output at the current clock, by whether its clip has samples yet.
 */
#include "platform/services/audio.hpp"

namespace chitayka {

void Audio::playOneShot(const SoundClip& clip, float volume)
{
    if (!clip) return;
    if (clip->samples.empty())
        output_.playBeforeSamples(clip, volume, clock_);
    else
        output_.playSound(clip, volume, clock_);
}

}  // namespace chitayka
