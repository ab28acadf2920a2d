#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/sound_capture.hpp"

namespace chitayka {

// The desktop's microphone through SDL's audio capture: a capture device at
// 44100 Hz mono float, opened only while a recording is made and read from the
// game's thread (SDL queues what it hears, no callback). A device that SDL
// cannot open is a missing microphone; one that stops while open is lost.
class SdlCapture : public SoundCapture {
public:
    using Log = std::function<void(const std::string&)>;
    explicit SdlCapture(Log log) : log_(std::move(log)) {}
    ~SdlCapture() override { close(); }
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    void open() override;
    void close() override;
    State state(double now) override;
    std::vector<float> take(double now) override;

private:
    Log log_;
    SDL_AudioDeviceID device_ = 0;
    State state_ = State::Closed;
};

}  // namespace chitayka
