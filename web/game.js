// The game's WebAssembly module, called through plain JavaScript: strings and
// samples are copied into its memory and out again here, and nowhere else.

export class Game {
  constructor(module) { this.m = module; }

  withString(text, use) {
    const size = this.m.lengthBytesUTF8(text) + 1;
    const at = this.m._malloc(size);
    this.m.stringToUTF8(text, at, size);
    try { return use(at); } finally { this.m._free(at); }
  }

  // A text file with its bytes (a Uint8Array), or a picture or recording the page keeps (null).
  addFile(path, bytes) {
    this.withString(path, p => {
      if (!bytes) return this.m._chitayka_web_add_file(p, 0, 0);
      const at = this.m._malloc(Math.max(1, bytes.byteLength));
      this.m.HEAPU8.set(bytes, at);
      this.m._chitayka_web_add_file(p, at, bytes.byteLength);
      this.m._free(at);
    });
  }

  // A parent's recording (WAV bytes, a Uint8Array) kept from an earlier visit.
  addVoice(name, bytes) {
    this.withString(name, p => {
      const at = this.m._malloc(Math.max(1, bytes.byteLength));
      this.m.HEAPU8.set(bytes, at);
      this.m._chitayka_web_add_voice(p, at, bytes.byteLength);
      this.m._free(at);
    });
  }

  soundDecoded(path, samples) {
    this.withString(path, p => {
      const at = this.m._malloc(Math.max(4, samples.length * 4));
      this.m.HEAPF32.set(samples, at >> 2);
      this.m._chitayka_web_sound_decoded(p, at, samples.length);
      this.m._free(at);
    });
  }

  start(firstScreen, seed) { return this.withString(firstScreen, p => this.m._chitayka_web_start(p, seed)) === 1; }
  // frameAt: the page's clock (ms) of the frame under way, or of the last one.
  frame(nowSeconds) {
    this.frameAt = nowSeconds * 1000;
    return this.m._chitayka_web_frame(nowSeconds);
  }
  resize(width, height) { this.m._chitayka_web_resize(width, height); }
  pointer(type, finger, id, x, y) { this.m._chitayka_web_pointer(type, finger ? 1 : 0, id, x, y); }
  pointerCancel() { this.m._chitayka_web_pointer_cancel(); }
  key(key, text) { this.withString(text, p => this.m._chitayka_web_key(key, p)); }
  softLimit(sample) { return this.m._chitayka_web_soft_limit(sample); }
  // The canvas lost what it showed: the next frame draws all of it.
  redrawAll() { this.m._chitayka_web_redraw_all(); }
  // Whether the page plays looping scenery in a layer over the canvas (on unless told otherwise).
  playScenery(on) { this.m._chitayka_web_play_scenery(on ? 1 : 0); }
  // The words a target shows, for a test to read.
  text(target) { return this.withString(target, p => this.m.UTF8ToString(this.m._chitayka_web_text(p))); }
  screen() { return this.m.UTF8ToString(this.m._chitayka_web_screen()); }
  // The page is hidden, or shown again, at `nowSeconds` on its clock: the span between is no game time.
  hide(nowSeconds) { this.m._chitayka_web_hide(nowSeconds); }
  show(nowSeconds) { this.m._chitayka_web_show(nowSeconds); }
  // The game's clock, in seconds.
  time() { return this.m._chitayka_web_time(); }

  // Where a target (a node path, or @field/path) is on the canvas, in canvas pixels; null when nothing matches.
  locate(target) {
    const out = this.m._malloc(8);
    try {
      const found = this.withString(target, p => this.m._chitayka_web_locate(p, out));
      return found ? { x: this.m.HEAPF32[out >> 2], y: this.m.HEAPF32[(out >> 2) + 1] } : null;
    } finally {
      this.m._free(out);
    }
  }
}
