// Читайка in a browser: loads the game's module and its packaged files, draws its
// frames on the canvas when it asks for them, and brings it touches, keys and sound.
//
// Order of loading: the list of files with every text (layouts, word lists) in it, and
// the font, first, with the module, while the page shows its loading picture; then the
// game starts and the menu's pictures come as it draws them. Each screen's pictures and
// recordings are fetched and decoded as it opens and draws them; once the menu is
// complete, the service worker keeps every file for offline play (without decoding any),
// and the other screens' own pictures are fetched ahead, left compressed.

import createChitayka from './chitayka.js';
import { Game } from './game.js';
import { keepForOffline } from './offline.js';
import { Painter } from './painter.js';
import { SceneryLayer } from './scenery.js';
import { Pictures } from './pictures.js';
import { FetchQueue } from './queue.js';
import { decodeRecording, Sound } from './sound.js';
import { leavePage, listenForInput } from './input.js';
import { readSettings, writeSettings } from './storage.js';
import { Loading } from './loading.js';
import { fetched } from './arrival.js';
import { watchLifecycle } from './lifecycle.js';
import { recordProblems } from './problems.js';
import { Records } from './records.js';
import { offerDownload } from './download.js';
import { Microphone } from './microphone.js';
import { forgetVoice, keepVoice, readVoices } from './voices.js';

const DATA = 'data/';
const LISTING_FILE = 'files.json';  // tools/web-site.sh gives it, the font and the module hashed names
const FONT_FILE = 'fonts/ChitaykaLetters-Regular.woff2';
const FRAME_TIMES_KEPT = 600;
const HALF_BEAT_MS = 1000 / 60 / 2;  // the game paces its frames on a display of 60 a second

// What a test or the figures script may look at; nothing in the game reads it.
const page = window.chitayka = {
  timing: { firstFrame: null, menuComplete: null },  // ms since navigation
  frames: 0,          // frames run so far
  frameTimes: [],     // ms of the game's work for each recent frame
  frameStarts: [],    // when each recent frame began, ms since navigation
  canvasFrames: 0,    // frames that drew on the canvas
  scenery: null,      // the layer of looping scenery over the canvas (web/scenery.js)
  sounds: [],         // clips played: { name, volume }
  asked: [],          // recordings the game asked for before they were decoded
  offlineReady: false,
  game: null,
  audioState: () => (sound && sound.context ? sound.context.state : 'none'),
  problems: [],       // errors the page met: uncaught ones, and the game's error lines
  records: null,      // the record of play (web/records.js)
};
const reportError = recordProblems(page.problems);

const canvas = document.getElementById('game');
const loading = new Loading(document.getElementById('loading'));
const queue = new FetchQueue(DATA);
// A picture that a frame wanted has come: the canvas is drawn again whole, with it, and
// the scenery's layer too if it waited for one.
const pictures = new Pictures(queue, () => {
  if (!game) return;
  scenery.pictureArrived();
  game.redrawAll();
  requestFrame();
});
page.pictures = pictures;
const painter = new Painter(canvas, pictures);
const scenery = page.scenery = new SceneryLayer(painter);
let game = null;
let sound = null;
const records = new Records();
const microphone = page.microphone = new Microphone();
const recordings = new Map();  // path -> promise, once asked for or fetched ahead

function showProblem(text) {
  loading.remove();  // the train would stand behind the words, as if still coming
  const box = document.getElementById('problem');
  box.textContent = text;
  box.style.display = 'flex';
}

// --- the frame loop: a frame only when the game has something to show ---

let frameRequested = false;
let animationFrame = 0;
let wakeTimer = 0;
// The display's refresh (ms since navigation) that the game's next frame waits for; 0
// when the next animation frame will do. A browser may hand a late animation frame the
// time of the refresh before, so the time is checked, not the timer trusted.
let dueBeat = 0;
let away = false;  // the page is hidden: nothing runs until it is back

// A frame as soon as the browser gives one (a touch, a picture that came, a new size).
function requestFrame() {
  dueBeat = 0;
  askForAnimationFrame();
}

function askForAnimationFrame() {
  if (frameRequested || !game || away) return;
  frameRequested = true;
  animationFrame = requestAnimationFrame(runFrame);
}

// beat: the animation frame's time (the display's refresh), ms since navigation.
function runFrame(beat) {
  frameRequested = false;
  if (beat < dueBeat - HALF_BEAT_MS) {
    askForAnimationFrame();
    return;
  }
  dueBeat = 0;
  clearTimeout(wakeTimer);
  const started = performance.now();
  const delay = game.frame(started / 1000);
  const took = performance.now() - started;
  page.frames++;
  page.frameTimes.push(took);
  if (page.frameTimes.length > FRAME_TIMES_KEPT) page.frameTimes.shift();
  page.frameStarts.push(started);
  if (page.frameStarts.length > FRAME_TIMES_KEPT) page.frameStarts.shift();
  if (page.timing.firstFrame === null) {
    page.timing.firstFrame = performance.now();
    loading.remove();
  }
  if (page.timing.menuComplete === null && pictures.awaited === 0) {
    page.timing.menuComplete = performance.now();
    fetchTheRest();
  }
  // A frame due later is run on the refresh nearest its time, counted from this frame's
  // refresh; a timer asks for it a little before. While only scenery moves, that leaves
  // out every other beat.
  if (delay === 0) {
    requestFrame();
  } else if (delay > 0) {
    dueBeat = beat + delay * 1000;
    wakeTimer = setTimeout(askForAnimationFrame, Math.max(0, dueBeat - 4 - performance.now()));
  }
}

// --- a hidden page costs nothing: no frame, no timer, no sound, and the game's clock stops ---

function goAway() {
  away = true;
  cancelAnimationFrame(animationFrame);
  frameRequested = false;
  clearTimeout(wakeTimer);
  game.hide(performance.now() / 1000);
  scenery.pause();
  if (sound) sound.sleep();
  queue.hold(true);
}

// Everything goes on from where it stopped. A browser that wants a touch before it
// sounds again gets it: every touch wakes the sound.
function comeBack() {
  away = false;
  game.show(performance.now() / 1000);
  if (sound) sound.wake();
  queue.hold(false);
  game.redrawAll();
  requestFrame();
}

// --- the canvas at the device's pixels, whatever the window's shape ---

function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  if (game) {
    game.resize(width, height);
    requestFrame();
  }
}

// --- recordings, decoded by the browser into the game's samples ---

function fetchRecording(path, urgent) {
  let pending = recordings.get(path);
  if (pending) return pending;
  pending = queue.get(`${path}.mp3`, urgent)
    .then(bytes => decodeRecording(bytes))
    .then(samples => game.soundDecoded(path, samples),
          () => {});  // a recording that can't be had plays nothing, as a missing one does
  recordings.set(path, pending);
  return pending;
}

// --- what the game calls (platform/web/browser.cpp) ---

const bridge = {
  beginFrame: (...a) => {
    page.canvasFrames++;
    painter.beginFrame(...a);
  },
  drawPanel: (...a) => painter.drawPanel(...a),
  namePicture: (id, path) => painter.namePicture(id, path),
  drawPicture: (...a) => painter.drawPicture(...a),
  drawText: (...a) => painter.drawText(...a),
  endFrame: () => painter.endFrame(),
  showScenery: json => scenery.show(json),
  syncScenery: phases => scenery.sync(phases, game.frameAt),
  hideScenery: () => scenery.remove(),
  measureLine: (text, pixels) => painter.measureLine(text, pixels),
  lineHeight: pixels => painter.lineHeight(pixels),
  playSamples: (name, samples, volume) => {
    // heard: the page's audio was running and the voice started.
    const heard = sound ? sound.play(samples, volume) : false;
    page.sounds.push({ name, volume, heard });
    if (page.sounds.length > 100) page.sounds.shift();
  },
  wantSound: path => {
    page.asked.push(path);
    fetchRecording(path, true);
  },
  readSettings,
  writeSettings,
  readPlayRecords: () => records.read(),
  keepPlayRecord: change => records.keep(change),
  flushPlayRecords: () => { records.flush(); },
  setPlayRecordsAside: () => records.setAside(),
  openMicrophone: () => microphone.open(),
  closeMicrophone: () => microphone.close(),
  microphoneState: () => microphone.state,
  takeMicrophone: () => microphone.take(),
  keepVoice,
  forgetVoice,
  openLink: link => { window.open(link, '_blank', 'noopener'); },
  offerDownload,
  leavePage,
  screenShown: (name, title) => {
    document.getElementById('screen-title').textContent = title;
    screenOpened(name);
  },
  log: line => console.info(line),
};

// --- start-up ---

async function start() {
  if (typeof WebAssembly !== 'object') {
    showProblem('Этот браузер не может запустить игру: нужен браузер поновее.');
    return;
  }
  fitCanvas();
  const listing = loading.track('listing', 1, fetch(DATA + LISTING_FILE).then(r => {
    if (!r.ok) throw new Error(`${LISTING_FILE}: ${r.status}`);
    return r.json();
  }));
  const font = loading.track('font', 1, new FontFace('Andika', `url(${queue.url(FONT_FILE)}) format('woff2')`).load()
    .then(face => document.fonts.add(face)));
  const module = loading.track('module', 1, createChitayka({ web: bridge, print: console.info, printErr: reportError }));
  // The module's bytes are most of what the first frame waits for.
  const moduleBytes = loading.track('module bytes', 5, Promise.race([fetched(/\.wasm$/), module]));
  const recordsRead = records.load();
  const voices = readVoices();
  const { files, texts, screens } = await listing;
  const firstScreen = new URLSearchParams(location.search).get('screen') || '';
  page.files = files;
  page.screens = screens;
  // The first screen's pictures come once the module's bytes have, while it compiles and
  // starts: on a slow connection they would otherwise share it and hold the first frame back.
  moduleBytes.then(() => pictures.loadAll(screens[firstScreen || 'Menu'] || [], true));

  game = page.game = new Game(await module);
  page.records = records;
  const encoder = new TextEncoder();
  for (const path of files) game.addFile(path, path in texts ? encoder.encode(texts[path]) : null);
  for (const [name, bytes] of await voices) game.addVoice(name, bytes);
  await font;
  await recordsRead;

  // A touch wakes the sound, but never that of a page that is away.
  listenForInput(canvas, game, () => { if (sound && !away) sound.wake(); requestFrame(); });
  new ResizeObserver(fitCanvas).observe(canvas);
  window.addEventListener('resize', fitCanvas);
  // The canvas's pixels were lost (its GPU went away) or the page came back from the
  // browser's history: draw it again.
  const redraw = () => { game.redrawAll(); requestFrame(); };
  canvas.addEventListener('contextrestored', redraw);
  window.addEventListener('pageshow', redraw);
  watchLifecycle({ hide: goAway, show: comeBack });
  // For the page's tests: the scenery drawn on the canvas frame by frame (off), or played in its layer.
  page.playScenery = on => {
    game.playScenery(on);
    requestFrame();
  };

  if (!game.start(firstScreen, Math.floor(Math.random() * 2 ** 32))) {
    showProblem('Игра не смогла загрузиться.');
    return;
  }
  fitCanvas();
  requestFrame();
}

// A screen has opened: its own pictures are decoded now, those it draws later (a panel
// that slides in) among them.
function screenOpened(name) {
  page.screen = name;
  if (page.screens && page.screens[name]) pictures.loadAll(page.screens[name]);
}

// Once the menu is complete: the service worker keeps every file, and the other screens'
// own pictures are fetched ahead, through it when there is one, but not decoded.
async function fetchTheRest() {
  // Opening the audio device takes a while; the first screen does not wait for it, and
  // no browser lets a page sound before its first touch anyway.
  sound = new Sound(sample => game.softLimit(sample));
  if (away) sound.sleep();
  const offline = keepForOffline().then(ready => { page.offlineReady = ready; });
  await pictures.fetchAhead(Object.values(page.screens || {}).flat());
  page.fetchedAhead = true;
  await offline;
}

start().catch(error => {
  reportError(error);
  showProblem('Игра не смогла загрузиться. Проверьте связь и обновите страницу.');
});
