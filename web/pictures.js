// The packaged pictures, decoded by the browser. The game names a picture by a small
// id the first time it draws it; a picture not here yet is fetched at once and the
// screen is drawn again when it has come. The rest are fetched ahead in the background.

export class Pictures {
  constructor(queue, onArrived) {
    this.queue = queue;
    this.onArrived = onArrived;
    this.paths = [];          // id -> path
    this.byPath = new Map();  // path -> { image, failed, drawn, promise }
    this.awaited = 0;         // pictures a frame wanted that have not come (or failed) yet
  }

  name(id, path) { this.paths[id] = path; }

  // The decoded picture, or null while it is on its way (or missing).
  image(id) {
    const entry = this.load(this.paths[id], true);
    if (!entry.drawn && !entry.image && !entry.failed) this.awaited++;
    entry.drawn = true;
    return entry.image;
  }

  // Starts fetching a picture by its resource path, unless it has been; the entry.
  load(path, urgent) {
    let entry = this.byPath.get(path);
    if (entry) return entry;
    entry = { image: null, failed: false, drawn: false, promise: null };
    this.byPath.set(path, entry);
    entry.promise = this.queue.get(`${path}.png`, urgent, true)
      .then(blob => decode(blob))
      // Only a picture that a frame wanted draws again; one fetched ahead waits for its screen.
      .then(image => { entry.image = image; }, () => { entry.failed = true; })  // a missing one shows nothing
      .then(() => {
        if (!entry.drawn) return;
        this.awaited--;
        this.onArrived();
      });
    return entry;
  }

  // Pictures fetched ahead (urgently: the first screen's); resolves when all have come or failed.
  loadAll(paths, urgent = false) {
    return Promise.all(paths.map(path => this.load(path, urgent).promise));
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
