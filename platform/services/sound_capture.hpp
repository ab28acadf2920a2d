#pragma once

#include <vector>

namespace chitayka {

// A microphone, opened only while a recording is made. Polled once a frame, so
// that a browser's question for permission, a device that vanishes and a file
// read in virtual time all look alike to the screen that records.
class SoundCapture {
public:
    enum class State {
        Closed,     // not recording
        Opening,    // asked for the microphone, no answer yet (the browser asks the user)
        Recording,  // samples arrive
        NoDevice,   // there is no microphone
        Refused,    // the user or the system said no
        Lost,       // the microphone went away while it recorded
    };

    virtual ~SoundCapture() = default;
    // Opens the microphone and starts recording, dropping whatever came before.
    virtual void open() = 0;
    // Stops and closes the microphone; the state goes back to Closed.
    virtual void close() = 0;
    // What has happened so far; `now` is the engine's clock.
    virtual State state(double now) = 0;
    // The samples recorded since the last call, 44100 Hz mono.
    virtual std::vector<float> take(double now) = 0;
};

}  // namespace chitayka
