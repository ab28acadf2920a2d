// Fetches packaged files: what the screen needs now at once (the browser queues them
// on its own network thread, so none waits for the page's busy main thread), what is
// only fetched ahead (the rest of the game, in the background) a few at a time after it.

const AHEAD_AT_ONCE = 6;

export class FetchQueue {
  constructor(base) {
    this.base = base;
    this.ahead = [];
    this.running = 0;
    this.held = false;
  }

  // A hidden page fetches nothing ahead; what was asked for waits for its return.
  hold(held) {
    this.held = held;
    this.pump();
  }

  url(path) { return this.base + encodeURI(path); }

  // A promise of the file's bytes, as an ArrayBuffer or (asBlob) a Blob that stays out
  // of the page's memory; rejected when it can't be had.
  get(path, urgent, asBlob = false) {
    if (urgent) return this.fetch(path, asBlob);
    return new Promise((resolve, reject) => {
      this.ahead.push({ path, asBlob, resolve, reject });
      this.pump();
    });
  }

  fetch(path, asBlob) {
    return fetch(this.url(path)).then(response => {
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      return asBlob ? response.blob() : response.arrayBuffer();
    });
  }

  pump() {
    while (!this.held && this.running < AHEAD_AT_ONCE && this.ahead.length) {
      const job = this.ahead.shift();
      this.running++;
      this.fetch(job.path, job.asBlob).then(job.resolve, job.reject).finally(() => { this.running--; this.pump(); });
    }
  }
}
