// The microphone's samples, off the audio thread: each render quantum's first
// channel is posted to the page as it comes (web/microphone.js collects them).
class CaptureProcessor extends AudioWorkletProcessor {
  process(inputs) {
    const channel = inputs[0] && inputs[0][0];
    if (channel && channel.length) this.port.postMessage(channel.slice(0));
    return true;
  }
}

registerProcessor('chitayka-capture', CaptureProcessor);
