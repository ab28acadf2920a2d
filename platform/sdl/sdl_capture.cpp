/*
 * Records microphone sound through SDL's queue: opening starts a device, the game's thread asks
 * for the state and takes what has queued, and closing ends it. Between calls, a device id other
 * than 0 is held only while the state is Recording. Taking asks for the state first, so a lost
 * device is closed there and yields no samples.
 */
#include "platform/sdl/sdl_capture.hpp"

#include "platform/services/sound_clip.hpp"

namespace chitayka {

void SdlCapture::open()
{
    close();
    // The speaker's AudioOutput has started the audio subsystem, or found none.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 || SDL_GetNumAudioDevices(1) <= 0) {
        state_ = State::NoDevice;
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = ClipData::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    // The last argument, 0, allows no change of format, so SDL converts to the one wanted.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (device_ == 0) {
        log_(std::string("no microphone: ") + SDL_GetError());
        state_ = State::NoDevice;
        return;
    }
    // A device opens paused: nothing would queue without this.
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::Recording;
}

void SdlCapture::close()
{
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    state_ = State::Closed;
}

SoundCapture::State SdlCapture::state(double /*now*/)
{
    // A microphone pulled out stops its device: SDL reports it as stopped.
    if (state_ == State::Recording && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        log_("the microphone went away while recording");
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        state_ = State::Lost;
    }
    return state_;
}

std::vector<float> SdlCapture::take(double now)
{
    std::vector<float> out;
    if (state(now) != State::Recording) return out;
    Uint32 bytes = SDL_GetQueuedAudioSize(device_);
    out.resize(bytes / sizeof(float));
    // Sound arriving after the size was read waits for the next call.
    Uint32 got = SDL_DequeueAudio(device_, out.data(), static_cast<Uint32>(out.size() * sizeof(float)));
    out.resize(got / sizeof(float));
    return out;
}

}  // namespace chitayka
