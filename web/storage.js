// The game's settings in the browser's storage, each under its own key as the game
// names it ("isSoundsOn" = "1"). Only whole numbers are read back.

const WHOLE = /^-?\d{1,10}$/;

export function readSettings() {
  try {
    const values = {};
    let any = false;
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      const value = localStorage.getItem(key);
      if (key !== null && value !== null && WHOLE.test(value)) {
        values[key] = Number(value);
        any = true;
      }
    }
    return any ? JSON.stringify(values) : null;
  } catch (e) {
    return null;  // storage switched off: the game starts on its defaults
  }
}

export function writeSettings(text) {
  try {
    const values = JSON.parse(text);
    for (const [key, value] of Object.entries(values))
      if (Number.isInteger(value)) localStorage.setItem(key, String(value));
    return true;
  } catch (e) {
    return false;
  }
}
