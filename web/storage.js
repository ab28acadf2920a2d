// The game's settings in the browser's storage, each under its own key behind the
// game's prefix ("chitayka.isSoundsOn" = "1"). Only the game's own keys are read or
// written: other pages of the same site keep theirs, whatever they hold. Each value is
// handed over as it is stored; the game judges each one alone.

export const PREFIX = 'chitayka.';
// Where earlier builds kept the same settings, without a prefix: moved once.
const OLD_KEYS = ['isSoundsOn', 'isLetterSoundsOn', 'openedTimes'];

function ownKeys() {
  const keys = [];
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key !== null && key.startsWith(PREFIX)) keys.push(key);
  }
  return keys;
}

// The old keys go under the prefix, unless the game already keeps settings there.
function moveOldKeys(log) {
  if (ownKeys().length > 0) return;
  const moved = OLD_KEYS.filter(key => localStorage.getItem(key) !== null);
  if (moved.length === 0) return;
  for (const key of moved) {
    localStorage.setItem(PREFIX + key, localStorage.getItem(key));
    localStorage.removeItem(key);
  }
  log(`settings moved from the old keys ${moved.join(', ')} to ${PREFIX}*`);
}

export function readSettings(log = line => console.info(line)) {
  try {
    moveOldKeys(log);
    const values = {};
    for (const key of ownKeys()) values[key.slice(PREFIX.length)] = localStorage.getItem(key);
    return Object.keys(values).length ? JSON.stringify(values) : null;
  } catch (e) {
    return null;  // storage switched off: the game starts on its defaults
  }
}

export function writeSettings(text) {
  try {
    const values = JSON.parse(text);
    for (const [key, value] of Object.entries(values))
      if (Number.isInteger(value)) localStorage.setItem(PREFIX + key, String(value));
    return true;
  } catch (e) {
    return false;
  }
}
