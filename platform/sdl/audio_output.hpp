#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/resources.hpp"
#include "platform/kit/mixer.hpp"

namespace chitayka {

// The speaker: one SDL audio device at 44100 Hz, fed by a Mixer from SDL's
// audio thread. When no device opens, plays are dropped and the game goes on silent.
class AudioOutput {
public:
    using Log = std::function<void(const std::string&)>;
    explicit AudioOutput(const Log& log);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void play(const SoundClip& clip, float volume);
    bool isOpen() const { return device_ != 0; }
    // A paused device asks for no samples: every voice holds where it was until it resumes.
    void pause(bool paused);

private:
    static void fill(void* self, Uint8* stream, int length);
    void fill(float* out, int frames);

    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 1;
    Mixer mixer_;          // touched by the audio thread; play() holds the device lock
    std::vector<float> mono_;  // the mixer's output before it is spread over the channels
};

}  // namespace chitayka
