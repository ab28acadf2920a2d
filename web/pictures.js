// The packaged pictures, decoded by the browser. The game names a picture by a small
// id the first time it draws it; a picture not here yet is fetched at once and the
// screen is drawn again when it has come. The rest are fetched ahead in the background.

export class Pictures {
  constructor(queue, onArrived) {
    this.queue = queue;
    this.onArrived = onArrived;
    this.paths = [];          // id -> path
    this.byPath = new Map();  // path -> { image, failed, promise }
  }

  name(id, path) { this.paths[id] = path; }

  // The decoded picture, or null while it is on its way (or missing).
  image(id) {
    const entry = this.load(this.paths[id], true);
    entry.drawn = true;
    return entry.image;
  }

  isPending(id) {
    const entry = this.byPath.get(this.paths[id]);
    return !!entry && !entry.image && !entry.failed;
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
      .then(image => { entry.image = image; if (entry.drawn) this.onArrived(); },
            () => { entry.failed = true; });  // a missing picture shows nothing, as on the desktop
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
