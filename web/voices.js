// A parent's recordings in the browser's IndexedDB, each a WAV file's bytes under the
// packaged recording's name ("Sounds/LetterSounds/alphabet/б"). All are read once,
// before the game starts; each keep or delete is one transaction, so a recording is
// there whole or not at all.

const DATABASE = 'chitayka-voice';
const STORE = 'recordings';

let opened = null;

function openDatabase() {
  if (!opened) {
    opened = new Promise((resolve, reject) => {
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    opened.catch(() => { opened = null; });
  }
  return opened;
}

function inTransaction(mode, work) {
  return openDatabase().then(db => new Promise((resolve, reject) => {
    const transaction = db.transaction(STORE, mode);
    const result = work(transaction.objectStore(STORE));
    transaction.oncomplete = () => resolve(result && result.result);
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  }));
}

// Every kept recording: [name, Uint8Array] pairs; none when the database can't be had.
export async function readVoices() {
  try {
    const found = [];
    await inTransaction('readonly', store => {
      const request = store.openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return;
        if (typeof cursor.key === 'string' && cursor.value instanceof Uint8Array) found.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      return null;
    });
    return found;
  } catch (error) {
    console.warn('a parent\'s recordings could not be read:', error);
    return [];
  }
}

// False at once where there is no database; a write that fails later is told on the console.
export function keepVoice(name, bytes) {
  if (typeof indexedDB === 'undefined') return false;
  inTransaction('readwrite', store => store.put(bytes, name))
    .catch(error => console.warn(`the recording ${name} could not be kept:`, error));
  return true;
}

export function forgetVoice(name) {
  if (typeof indexedDB === 'undefined') return;
  inTransaction('readwrite', store => store.delete(name))
    .catch(error => console.warn(`the recording ${name} could not be deleted:`, error));
}
