#include "platform/sdl/audio_output.hpp"

#include <algorithm>

namespace chitayka {

namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: short enough that a tap and its click feel as one

}  // namespace

AudioOutput::AudioOutput(const Log& log)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("no sound: ") + SDL_GetError());
        return;
    }
    subsystemStarted_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = ClipData::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Rate and sample format are fixed (SDL converts if the hardware differs); the channel
    // count is whatever the device has, each channel getting the same mono mix.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        log(std::string("no sound: ") + SDL_GetError());
        // Running on, the subsystem would look for devices again every second, for nothing.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return;
    }
    channels_ = std::max<int>(1, obtained.channels);
    mono_.resize(std::max<std::size_t>(obtained.samples, kBufferFrames));
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput()
{
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::play(const SoundClip& clip, float volume)
{
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.play(clip, volume);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::pause(bool paused)
{
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::fill(void* self, Uint8* stream, int length)
{
    auto* output = static_cast<AudioOutput*>(self);
    SDL_memset(stream, 0, static_cast<size_t>(length));  // any tail shorter than a frame stays silent
    int frames = length / static_cast<int>(sizeof(float)) / output->channels_;
    output->fill(reinterpret_cast<float*>(stream), frames);
}

void AudioOutput::fill(float* out, int frames)
{
    // In chunks of the scratch buffer, which was sized once so the audio thread never allocates.
    int chunkLimit = static_cast<int>(mono_.size());
    while (frames > 0) {
        int chunk = std::min(frames, chunkLimit);
        mixer_.mix(mono_.data(), chunk);
        for (int i = 0; i < chunk; ++i)
            for (int channel = 0; channel < channels_; ++channel) *out++ = mono_[static_cast<std::size_t>(i)];
        frames -= chunk;
    }
}

}  // namespace chitayka
