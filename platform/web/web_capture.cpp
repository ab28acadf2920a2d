/*
 * Passes each capture call straight to the page's microphone and keeps no state here. The time
 * arguments go unused, since the page itself knows how far the recording has come.
 */
#include "platform/web/web_capture.hpp"

#include "platform/web/browser.hpp"

namespace chitayka {

namespace {

// The page's states, by number (web/microphone.js, STATES).
SoundCapture::State fromPage(int state)
{
    switch (state) {
    case 1: return SoundCapture::State::Opening;
    case 2: return SoundCapture::State::Recording;
    case 3: return SoundCapture::State::NoDevice;
    case 4: return SoundCapture::State::Refused;
    case 5: return SoundCapture::State::Lost;
    // Covers 0 and also a number outside the list, so an unknown state reads as closed.
    default: return SoundCapture::State::Closed;
    }
}

}  // namespace

void WebCapture::open() { browser::openMicrophone(); }

void WebCapture::close() { browser::closeMicrophone(); }

SoundCapture::State WebCapture::state(double) { return fromPage(browser::microphoneState()); }

std::vector<float> WebCapture::take(double) { return browser::takeMicrophoneSamples(); }

}  // namespace chitayka
