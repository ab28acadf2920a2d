// The record of play in the browser's IndexedDB database, kept on the device only.
//
// The whole database is read before the game starts (the game answers its own reads
// from that copy); each change the game makes comes here as one small JSON object and
// waits at most a second for the transaction that writes it with the others that came.
// What the game cannot read is copied aside into a database of its own beside it, and
// a fresh one is started; a database that cannot be opened at all is left as it is and
// the records live in memory for the visit.

const NAME = 'chitayka-records';
const SCHEMA = 2;
const FLUSH_MS = 1000;
// Another page of the game may hold the database (one kept by the browser's back and
// forward cache in the middle of its last write): the game does not wait on it longer.
const READ_WAIT_MS = 3000;
const STORES = ['answers', 'syllableRuns', 'visits', 'practiceBoxes'];

// Each step takes a database of the version before it to the next one: step i makes version i + 1.
const MIGRATIONS = [
  db => {
    db.createObjectStore('answers', { autoIncrement: true });
    db.createObjectStore('syllableRuns', { autoIncrement: true });
    // A visit is written again as it grows: its screen and start are its key.
    db.createObjectStore('visits', { keyPath: ['screen', 'start'] });
  },
  db => {
    db.createObjectStore('practiceBoxes', { keyPath: ['game', 'item'] });
  },
];

const request = r => new Promise((resolve, reject) => {
  r.onsuccess = () => resolve(r.result);
  r.onerror = () => reject(r.error);
});

function open(name, version, upgrade) {
  const opening = indexedDB.open(name, version);
  opening.onupgradeneeded = event => upgrade(opening.result, event.oldVersion);
  return request(opening);
}

function migrate(db, from) {
  for (let step = from; step < SCHEMA; step++) MIGRATIONS[step](db);
}

export class Records {
  constructor() {
    this.db = null;
    this.gaveUp = false;   // the database did not answer in time: this visit goes on without it
    this.snapshot = null;  // the JSON the game reads at its start
    this.pending = [];
    this.timer = 0;
    this.writing = Promise.resolve();
  }

  // Reads the whole database; a database that cannot be had leaves the records in memory.
  async load() {
    if (typeof indexedDB === 'undefined') return;
    try {
      const read = await Promise.race([this.openAndRead(), new Promise(done => setTimeout(done, READ_WAIT_MS))]);
      if (read === undefined) {
        this.gaveUp = true;
        throw Object.assign(new Error('the database did not answer'), { name: 'held by another page of the game' });
      }
      this.snapshot = JSON.stringify(read);
    } catch (error) {
      // Not deleted: it may be a later version's, or come back when the browser does.
      console.info(`record of play: no database (${error && error.name}); the records live in memory for this visit`);
      if (this.db) this.db.close();
      this.db = null;
    }
    // A page that goes away writes what waits.
    addEventListener('pagehide', () => this.flush());
    document.addEventListener('visibilitychange', () => { if (document.hidden) this.flush(); });
  }

  async openAndRead() {
    const db = await open(NAME, SCHEMA, migrate);
    if (this.gaveUp) {
      db.close();
      return undefined;
    }
    this.db = db;
    return this.readAll();
  }

  async readAll() {
    const out = { schema: SCHEMA };
    const t = this.db.transaction(STORES, 'readonly');
    for (const store of STORES) out[store] = await request(t.objectStore(store).getAll());
    return out;
  }

  // The game's calls (platform/web/browser.cpp).
  read() { return this.snapshot; }

  keep(changeText) {
    this.pending.push(JSON.parse(changeText));
    if (!this.timer) this.timer = setTimeout(() => this.flush(), FLUSH_MS);
  }

  flush() {
    clearTimeout(this.timer);
    this.timer = 0;
    const changes = this.pending;
    this.pending = [];
    if (!this.db || changes.length === 0) return this.writing;
    this.writing = this.writing.then(() => this.write(changes)).catch(error =>
      console.info(`record of play could not be written: ${error && error.name}`));
    return this.writing;
  }

  write(changes) {
    return new Promise((resolve, reject) => {
      const t = this.db.transaction(STORES, 'readwrite');
      for (const change of changes) {
        if (change.erase) for (const store of STORES) t.objectStore(store).clear();
        else t.objectStore(change.store).put(change.row);
      }
      t.oncomplete = () => resolve();
      t.onerror = () => reject(t.error);
      t.onabort = () => reject(t.error);
    });
  }

  // The game could not read what was kept: it goes aside, as the settings file does.
  setAside() {
    const name = `${NAME}.damaged-${Math.floor(Date.now() / 1000)}`;
    const kept = this.snapshot;
    this.snapshot = null;
    this.writing = this.writing.then(() => this.startAfresh(kept, name));
    return name;
  }

  async startAfresh(kept, name) {
    if (this.db) this.db.close();
    this.db = null;
    try {
      if (kept !== null && kept !== undefined) {
        const aside = await open(name, 1, db => db.createObjectStore('copy'));
        await new Promise((resolve, reject) => {
          const t = aside.transaction('copy', 'readwrite');
          t.objectStore('copy').put(kept, 'records');
          t.oncomplete = resolve;
          t.onerror = () => reject(t.error);
        });
        aside.close();
      }
      await request(indexedDB.deleteDatabase(NAME));
      this.db = await open(NAME, SCHEMA, migrate);
    } catch (error) {
      console.info(`record of play: no database (${error && error.name}); the records live in memory`);
      this.db = null;
    }
  }
}
