// Touch, pen and mouse as the game's one pointer, and the keys it reads. Positions go
// to the game in canvas pixels; the page itself never scrolls, zooms or selects.

const DOWN = 0, MOVE = 1, UP = 2;
const KEY_BACK = 0, KEY_TEXT = 1, KEY_BACKSPACE = 2, KEY_ENTER = 3;

export function listenForInput(canvas, game, onActivity) {
  listenForBackButton(game, onActivity);
  const toCanvas = e => {
    const box = canvas.getBoundingClientRect();
    return [(e.clientX - box.left) * canvas.width / (box.width || 1),
            (e.clientY - box.top) * canvas.height / (box.height || 1)];
  };
  const send = (type, e) => {
    const [x, y] = toCanvas(e);
    const finger = e.pointerType !== 'mouse';
    game.pointer(type, finger, finger ? e.pointerId : 0, x, y);
    onActivity();
  };

  canvas.addEventListener('pointerdown', e => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    canvas.focus({ preventScroll: true });
    // Moves and the release keep coming to the canvas if the finger slides off it.
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* the pointer is already gone */ }
    send(DOWN, e);
  });
  canvas.addEventListener('pointermove', e => {
    // Only a held pointer counts (the game's tracker drops the rest); hover costs no frame.
    if (e.buttons === 0 && e.pointerType === 'mouse') return;
    send(MOVE, e);
  });
  canvas.addEventListener('pointerup', e => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    send(UP, e);
  });
  // The browser took the touch (a system gesture), or the page went away: the press lets go.
  const cancel = () => { game.pointerCancel(); onActivity(); };
  canvas.addEventListener('pointercancel', cancel);
  window.addEventListener('blur', cancel);
  document.addEventListener('visibilitychange', () => { if (document.hidden) cancel(); });
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
    canvas.addEventListener(type, e => e.preventDefault());

  window.addEventListener('keydown', e => {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    let key = -1, text = '';
    if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') key = e.repeat ? -1 : KEY_BACK;
    else if (e.key === 'Enter') key = e.repeat ? -1 : KEY_ENTER;
    else if (e.key === 'Backspace') key = KEY_BACKSPACE;
    else if ([...e.key].length === 1) { key = KEY_TEXT; text = e.key; }  // a letter in the keyboard's own layout
    if (key < 0) return;
    e.preventDefault();
    game.key(key, text);
    onActivity();
  });
}

// A tablet's back button (or gesture) goes back in the page's history: one extra entry,
// made at the first touch, turns it into the game's back key. The browser skips an
// entry made before the page was touched, so it can't be made sooner.
let leaving = false;
let armed = false;

function listenForBackButton(game, onActivity) {
  const arm = () => {
    if (armed) return;
    armed = true;
    history.pushState({ chitaykaBack: true }, '');
  };
  window.addEventListener('pointerdown', arm, true);
  window.addEventListener('keydown', arm, true);
  window.addEventListener('popstate', () => {
    if (leaving || !armed) return;
    history.pushState({ chitaykaBack: true }, '');
    game.key(KEY_BACK, '');
    onActivity();
  });
}

// The game closes: a page can't close its tab, so it goes back past its own entry to
// where the child came from, if it came from anywhere.
export function leavePage() {
  const ownEntries = armed ? 2 : 1;
  if (history.length <= ownEntries) return;  // opened here: nowhere to go back to, the game stays
  leaving = true;
  history.go(-ownEntries);
}
