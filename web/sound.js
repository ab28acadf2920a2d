// Sound through Web Audio, mixed as on the desktop: every one-shot is a voice at its
// volume, the voices are summed, and the sum goes through the mixer's own soft
// limiter (the game's softLimit, sampled into a wave shaper), so loud overlaps
// neither clip nor click. Above 32 voices the oldest is cut, as the mixer does.

const SAMPLE_RATE = 44100;
const MAX_VOICES = 32;
// The shaper sees the sum divided by this, so sums up to this loud are shaped exactly.
const HEADROOM = 4;
const CURVE_POINTS = 8193;

export class Sound {
  constructor(softLimit) {
    this.softLimit = softLimit;
    this.context = null;
    this.bus = null;
    this.voices = [];
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      this.context = new Context();
    } catch (e) {
      return;  // no sound on this page; the game plays on silently
    }
    this.bus = this.context.createGain();
    this.bus.gain.value = 1 / HEADROOM;
    const limiter = this.context.createWaveShaper();
    const curve = new Float32Array(CURVE_POINTS);
    for (let i = 0; i < CURVE_POINTS; i++) curve[i] = softLimit(HEADROOM * (2 * i / (CURVE_POINTS - 1) - 1));
    limiter.curve = curve;
    this.bus.connect(limiter);
    limiter.connect(this.context.destination);
  }

  // Browsers let a page sound only after a touch or a key: called from each of them.
  wake() {
    if (this.context && this.context.state !== 'running') this.context.resume().catch(() => {});
  }

  // The page is hidden: the audio device rests, and every voice holds where it was.
  sleep() {
    if (this.context && this.context.state === 'running') this.context.suspend().catch(() => {});
  }

  // samples: a view of the game's memory, copied at once. True when it started to sound.
  play(samples, volume) {
    const ctx = this.context;
    // A sound asked for while the browser keeps the page silent is dropped, not saved for later.
    if (!ctx || ctx.state !== 'running' || !(volume > 0) || samples.length === 0) return false;
    const buffer = ctx.createBuffer(1, samples.length, SAMPLE_RATE);
    const channel = buffer.getChannelData(0);
    channel.set(samples);
    for (let i = 0; i < channel.length; i++) if (!Number.isFinite(channel[i])) channel[i] = 0;
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    const gain = ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(this.bus);
    const voice = { source, gain };
    source.onended = () => {
      gain.disconnect();
      const at = this.voices.indexOf(voice);
      if (at >= 0) this.voices.splice(at, 1);
    };
    if (this.voices.length >= MAX_VOICES) {
      const oldest = this.voices.shift();
      oldest.source.onended = null;
      oldest.source.stop();
      oldest.gain.disconnect();
    }
    this.voices.push(voice);
    source.start();
    return true;
  }
}

// One context decodes every recording: its rate is the one the samples come out at.
let decoder = null;

// A compressed recording to mono float samples at 44100 Hz, the game's own format.
export function decodeRecording(bytes) {
  const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  if (!Offline) return Promise.reject(new Error('no audio decoding'));
  if (!decoder) decoder = new Offline(1, 1, SAMPLE_RATE);
  const ctx = decoder;
  return new Promise((resolve, reject) => ctx.decodeAudioData(bytes, resolve, reject)).then(buffer => {
    if (buffer.numberOfChannels === 1) return buffer.getChannelData(0);
    const mono = new Float32Array(buffer.length);
    for (let c = 0; c < buffer.numberOfChannels; c++) {
      const data = buffer.getChannelData(c);
      for (let i = 0; i < mono.length; i++) mono[i] += data[i] / buffer.numberOfChannels;
    }
    return mono;
  });
}
