#pragma once

#include "platform/services/sound_capture.hpp"

namespace chitayka {

// The browser's microphone, as the page's JavaScript layer records it
// (web/microphone.js: getUserMedia into an AudioWorklet, 44100 Hz mono). The
// page asks for the microphone on the first open, so the browser's question
// comes only when a parent first presses record; until it is answered the state
// is Opening.
class WebCapture : public SoundCapture {
public:
    void open() override;
    void close() override;
    State state(double now) override;
    std::vector<float> take(double now) override;
};

}  // namespace chitayka
