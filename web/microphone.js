// The parent's microphone: getUserMedia into an AudioWorklet (capture-worklet.js), the
// samples at 44100 Hz mono for the game to take each frame. The browser is asked for the
// microphone only on the first open, that is when a parent first presses record; once
// given, the stream stays a while after a take, so that the next one starts at once,
// and is let go when no take follows.

const RATE = 44100;
const KEEP_STREAM_MS = 60000;
// The game's numbers for the states (platform/web/web_capture.cpp).
export const STATES = { closed: 0, opening: 1, recording: 2, noDevice: 3, refused: 4, lost: 5 };

// What a getUserMedia refusal means for the parent.
function troubleOf(error) {
  const name = error && error.name;
  if (name === 'NotAllowedError' || name === 'SecurityError') return STATES.refused;
  return STATES.noDevice;  // NotFoundError, NotReadableError, OverconstrainedError, no mediaDevices
}

export class Microphone {
  constructor() {
    this.state = STATES.closed;
    this.chunks = [];
    this.live = null;      // { stream, context, node } while the microphone is held
    this.pending = null;   // the promise of a stream being asked for
    this.releaseTimer = 0;
  }

  open() {
    this.chunks = [];
    clearTimeout(this.releaseTimer);
    if (this.live) {
      this.state = STATES.recording;
      return;
    }
    this.state = STATES.opening;
    if (!this.pending) this.pending = this.connect().finally(() => { this.pending = null; });
  }

  close() {
    this.state = STATES.closed;
    this.chunks = [];
    clearTimeout(this.releaseTimer);
    this.releaseTimer = setTimeout(() => this.release(), KEEP_STREAM_MS);
  }

  take() {
    if (this.state !== STATES.recording || this.chunks.length === 0) return new Float32Array(0);
    const total = this.chunks.reduce((sum, chunk) => sum + chunk.length, 0);
    const out = new Float32Array(total);
    let at = 0;
    for (const chunk of this.chunks) {
      out.set(chunk, at);
      at += chunk.length;
    }
    this.chunks = [];
    return out;
  }

  async connect() {
    let stream;
    try {
      if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) throw new Error('no mediaDevices');
      stream = await navigator.mediaDevices.getUserMedia({
        audio: { channelCount: 1, echoCancellation: false, noiseSuppression: false, autoGainControl: false },
      });
    } catch (error) {
      if (this.state === STATES.opening) this.state = troubleOf(error);
      return;
    }
    try {
      this.live = await this.listen(stream);
    } catch (error) {
      console.warn('the microphone could not be listened to:', error);
      stream.getTracks().forEach(track => track.stop());
      if (this.state === STATES.opening) this.state = STATES.noDevice;
      return;
    }
    // The parent may have let go while the browser asked: the stream waits for the next press.
    if (this.state === STATES.opening) this.state = STATES.recording;
    else this.close();
  }

  // A context at 44100 Hz where the browser resamples the microphone into it; where it
  // refuses (a browser that takes the microphone only at its own rate), one at that rate.
  static sourceIn(stream) {
    try {
      const context = new AudioContext({ sampleRate: RATE });
      try {
        return { context, source: context.createMediaStreamSource(stream) };
      } catch (e) {
        context.close().catch(() => {});
      }
    } catch (e) { /* no rate of our own to be had */ }
    const context = new AudioContext();
    return { context, source: context.createMediaStreamSource(stream) };
  }

  async listen(stream) {
    const { context, source } = Microphone.sourceIn(stream);
    let node;
    try {
      await context.audioWorklet.addModule('capture-worklet.js');
      node = new AudioWorkletNode(context, 'chitayka-capture');
    } catch (error) {
      context.close().catch(() => {});
      throw error;
    }
    const step = context.sampleRate / RATE;
    node.port.onmessage = event => {
      if (this.state === STATES.recording) this.chunks.push(step === 1 ? event.data : resample(event.data, step));
    };
    source.connect(node);
    // Its output is silence; joined to the speakers, every browser keeps pulling it.
    node.connect(context.destination);
    await context.resume();
    for (const track of stream.getAudioTracks())
      track.addEventListener('ended', () => this.vanished());
    return { stream, context, node };
  }

  // The device went away (unplugged, or taken by the system): a take under way is lost.
  vanished() {
    if (this.state === STATES.recording) this.state = STATES.lost;
    this.chunks = [];
    this.release();
  }

  release() {
    if (!this.live) return;
    const { stream, context, node } = this.live;
    this.live = null;
    node.port.onmessage = null;
    stream.getTracks().forEach(track => track.stop());
    context.close().catch(() => {});
  }
}

// Linear interpolation from the context's rate to 44100 Hz, where the browser gave another.
// (Each chunk on its own: at a voice's frequencies the seams do not show.)
function resample(samples, step) {
  const out = new Float32Array(Math.floor(samples.length / step));
  for (let i = 0; i < out.length; i++) {
    const x = i * step;
    const j = Math.floor(x);
    const next = j + 1 < samples.length ? samples[j + 1] : samples[j];
    out[i] = samples[j] + (next - samples[j]) * (x - j);
  }
  return out;
}
