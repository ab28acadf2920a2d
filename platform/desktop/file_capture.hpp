#pragma once

#include <string>
#include <vector>

#include "platform/services/sound_capture.hpp"

namespace chitayka {

// A microphone that hears a WAV file (--microphone FILE.wav): opened, it plays
// the file into the recording as fast as the engine's clock runs, real or
// virtual, then silence, as a quiet room would. A file that cannot be read is a
// missing microphone.
class FileCapture : public SoundCapture {
public:
    explicit FileCapture(std::string path) : path_(std::move(path)) {}
    void open() override;
    void close() override;
    State state(double now) override;
    std::vector<float> take(double now) override;

private:
    void startClock(double now);
    std::string path_;
    std::vector<float> samples_;
    State state_ = State::Closed;
    bool clockStarted_ = false;
    double openedAt_ = 0;
    size_t given_ = 0;  // samples handed out since the opening
};

}  // namespace chitayka
