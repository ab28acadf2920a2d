// Fetches packaged files a few at a time: what the screen needs now goes before
// what is only fetched ahead (the rest of the game, in the background).

const AT_ONCE = 6;

export class FetchQueue {
  constructor(base) {
    this.base = base;
    this.urgent = [];
    this.ahead = [];
    this.running = 0;
    this.bytes = 0;  // what has arrived so far, for the figures
  }

  url(path) { return this.base + encodeURI(path); }

  // A promise of the file's bytes as an ArrayBuffer; rejected when it can't be had.
  get(path, urgent) {
    return new Promise((resolve, reject) => {
      (urgent ? this.urgent : this.ahead).push({ path, resolve, reject });
      this.pump();
    });
  }

  pump() {
    while (this.running < AT_ONCE && (this.urgent.length || this.ahead.length)) {
      const job = this.urgent.length ? this.urgent.shift() : this.ahead.shift();
      this.running++;
      fetch(this.url(job.path))
        .then(response => {
          if (!response.ok) throw new Error(`${job.path}: ${response.status}`);
          return response.arrayBuffer();
        })
        .then(bytes => { this.bytes += bytes.byteLength; job.resolve(bytes); }, job.reject)
        .finally(() => { this.running--; this.pump(); });
    }
  }
}
