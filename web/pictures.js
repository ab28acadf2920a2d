// The packaged pictures, decoded by the browser on first use. The game names a picture
// by a small id the first time it draws it; a picture not here yet is fetched and
// decoded at once and the screen is drawn again when it has come. A screen's own
// pictures may be decoded as it opens; others' only fetched ahead, left compressed.
// Decoded pictures are kept within a budget of bytes: past it, those drawn longest ago
// are let go (and decoded again should they be drawn again).

// About 128 pictures of 256 × 256: every screen's own pictures and the words of a game.
export const DECODED_BUDGET = 32 * 1024 * 1024;
// A picture drawn this recently may still be on the canvas for a redraw: never let go.
const RECENT_MS = 2000;

export class Pictures {
  constructor(queue, onArrived, budget = DECODED_BUDGET) {
    this.queue = queue;
    this.onArrived = onArrived;
    this.budget = budget;
    this.paths = [];          // id -> path
    this.byPath = new Map();  // path -> { image, failed, drawn, usedAt, bytes, promise }, oldest use first
    this.awaited = 0;         // pictures a frame wanted that have not come (or failed) yet
    this.decodedBytes = 0;
  }

  name(id, path) { this.paths[id] = path; }

  // The decoded picture, or null while it is on its way (or missing).
  image(id) {
    const path = this.paths[id];
    const entry = this.load(path, true);
    if (!entry.drawn && !entry.image && !entry.failed) this.awaited++;
    entry.drawn = true;
    entry.usedAt = performance.now();
    // The most recently used go last, so that letting go starts from the front.
    this.byPath.delete(path);
    this.byPath.set(path, entry);
    return entry.image;
  }

  // Starts fetching and decoding a picture by its resource path, unless it has been; the entry.
  load(path, urgent) {
    let entry = this.byPath.get(path);
    if (entry) return entry;
    entry = { image: null, failed: false, drawn: false, usedAt: -Infinity, bytes: 0, promise: null };
    this.byPath.set(path, entry);
    entry.promise = this.queue.get(`${path}.png`, urgent, true)
      .then(blob => decode(blob))
      .then(image => {
        entry.image = image;
        entry.bytes = 4 * image.width * image.height;
        this.decodedBytes += entry.bytes;
        this.keepWithinBudget();
      }, () => { entry.failed = true; })  // a missing one shows nothing
      // Only a picture that a frame wanted draws again; one decoded ahead waits for its screen.
      .then(() => {
        if (!entry.drawn) return;
        this.awaited--;
        this.onArrived();
      });
    return entry;
  }

  // Pictures decoded ahead (urgently: the first screen's); resolves when all have come or failed.
  loadAll(paths, urgent = false) {
    return Promise.all(paths.map(path => this.load(path, urgent).promise));
  }

  // Pictures only fetched ahead, into the browser's caches, not decoded: cheap to decode later.
  fetchAhead(paths) {
    return Promise.all(paths.filter(path => !this.byPath.has(path))
      .map(path => this.queue.get(`${path}.png`, false, true).catch(() => null)));
  }

  keepWithinBudget() {
    const now = performance.now();
    for (const [path, entry] of this.byPath) {
      if (this.decodedBytes <= this.budget) return;
      if (!entry.image || now - entry.usedAt < RECENT_MS) continue;
      this.byPath.delete(path);
      this.decodedBytes -= entry.bytes;
      if (entry.image.close) entry.image.close();
    }
  }
}

function decode(blob) {
  if (typeof createImageBitmap === 'function') return createImageBitmap(blob);
  return new Promise((resolve, reject) => {
    const image = new Image();
    const url = URL.createObjectURL(blob);
    image.onload = () => { URL.revokeObjectURL(url); resolve(image); };
    image.onerror = () => { URL.revokeObjectURL(url); reject(new Error('undecodable picture')); };
    image.src = url;
  });
}
