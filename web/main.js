// Читайка in a browser: loads the game's module and its packaged files, draws its
// frames on the canvas when it asks for them, and brings it touches, keys and sound.
//
// Order of loading: the list of files with every text (layouts, word lists) in it, and
// the font, first, with the module; then the game starts and the menu's pictures come as it
// draws them; once the menu is complete, every other file is fetched in the
// background, through the service worker that keeps them for offline play.

import createChitayka from './chitayka.js';
import { Game } from './game.js';
import { keepForOffline } from './offline.js';
import { Painter } from './painter.js';
import { Pictures } from './pictures.js';
import { FetchQueue } from './queue.js';
import { decodeRecording, Sound } from './sound.js';
import { leavePage, listenForInput } from './input.js';
import { readSettings, writeSettings } from './storage.js';
import { Microphone } from './microphone.js';
import { forgetVoice, keepVoice, readVoices } from './voices.js';

const DATA = 'data/';
const FONT_FILE = 'fonts/Andika-Regular.ttf';
const FRAME_TIMES_KEPT = 600;

// What a test or the figures script may look at; nothing in the game reads it.
const page = window.chitayka = {
  timing: { firstFrame: null, menuComplete: null },  // ms since navigation
  frames: 0,          // frames run so far
  frameTimes: [],     // ms of the game's work for each recent frame
  sounds: [],         // clips played: { name, volume }
  asked: [],          // recordings the game asked for before they were decoded
  offlineReady: false,
  game: null,
};

const canvas = document.getElementById('game');
const queue = new FetchQueue(DATA);
// A picture that a frame wanted has come: the canvas is drawn again whole, with it.
const pictures = new Pictures(queue, () => {
  if (!game) return;
  game.redrawAll();
  requestFrame();
});
const painter = new Painter(canvas, pictures);
let game = null;
let sound = null;
const microphone = page.microphone = new Microphone();
const recordings = new Map();  // path -> promise, once asked for or fetched ahead

function showProblem(text) {
  const box = document.getElementById('problem');
  box.textContent = text;
  box.style.display = 'flex';
}

// --- the frame loop: a frame only when the game has something to show ---

let frameRequested = false;
let wakeTimer = 0;

function requestFrame() {
  if (frameRequested || !game) return;
  frameRequested = true;
  requestAnimationFrame(runFrame);
}

function runFrame() {
  frameRequested = false;
  clearTimeout(wakeTimer);
  const started = performance.now();
  const delay = game.frame(started / 1000);
  const took = performance.now() - started;
  page.frames++;
  page.frameTimes.push(took);
  if (page.frameTimes.length > FRAME_TIMES_KEPT) page.frameTimes.shift();
  if (page.timing.firstFrame === null) page.timing.firstFrame = performance.now();
  if (page.timing.menuComplete === null && pictures.awaited === 0) {
    page.timing.menuComplete = performance.now();
    fetchTheRest();
  }
  if (delay === 0) requestFrame();
  else if (delay > 0) wakeTimer = setTimeout(requestFrame, Math.max(0, delay * 1000 - 4));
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
  beginFrame: (...a) => painter.beginFrame(...a),
  drawPanel: (...a) => painter.drawPanel(...a),
  namePicture: (id, path) => painter.namePicture(id, path),
  drawPicture: (...a) => painter.drawPicture(...a),
  drawText: (...a) => painter.drawText(...a),
  endFrame: () => painter.endFrame(),
  measureLine: (text, pixels) => painter.measureLine(text, pixels),
  lineHeight: pixels => painter.lineHeight(pixels),
  playSamples: (name, samples, volume) => {
    page.sounds.push({ name, volume });
    if (page.sounds.length > 100) page.sounds.shift();
    if (sound) sound.play(samples, volume);
  },
  wantSound: path => {
    page.asked.push(path);
    fetchRecording(path, true);
  },
  readSettings,
  writeSettings,
  openMicrophone: () => microphone.open(),
  closeMicrophone: () => microphone.close(),
  microphoneState: () => microphone.state,
  takeMicrophone: () => microphone.take(),
  keepVoice,
  forgetVoice,
  openLink: link => { window.open(link, '_blank', 'noopener'); },
  leavePage,
  log: line => console.info(line),
};

// --- start-up ---

async function start() {
  if (typeof WebAssembly !== 'object') {
    showProblem('Этот браузер не может запустить игру: нужен браузер поновее.');
    return;
  }
  fitCanvas();
  const listing = fetch(DATA + 'files.json').then(r => {
    if (!r.ok) throw new Error(`files.json: ${r.status}`);
    return r.json();
  });
  const font = new FontFace('Andika', `url(${queue.url(FONT_FILE)})`).load().then(face => document.fonts.add(face));
  const module = createChitayka({ web: bridge, print: console.info, printErr: console.error });
  const voices = readVoices();
  const { files, texts, screens } = await listing;
  const firstScreen = new URLSearchParams(location.search).get('screen') || '';
  page.files = files;
  page.screens = screens;
  // The first screen's pictures come while the module compiles.
  pictures.loadAll(screens[firstScreen || 'Menu'] || [], true);

  game = page.game = new Game(await module);
  const encoder = new TextEncoder();
  for (const path of files) game.addFile(path, path in texts ? encoder.encode(texts[path]) : null);
  for (const [name, bytes] of await voices) game.addVoice(name, bytes);
  await font;

  listenForInput(canvas, game, () => { if (sound) sound.wake(); requestFrame(); });
  new ResizeObserver(fitCanvas).observe(canvas);
  window.addEventListener('resize', fitCanvas);
  // The canvas's pixels were lost (its GPU went away) or the page came back from the
  // browser's history: draw it again.
  const redraw = () => { game.redrawAll(); requestFrame(); };
  canvas.addEventListener('contextrestored', redraw);
  window.addEventListener('pageshow', redraw);

  if (!game.start(firstScreen, Math.floor(Math.random() * 2 ** 32))) {
    showProblem('Игра не смогла загрузиться.');
    return;
  }
  fitCanvas();
  requestFrame();
}

// Once the menu is complete: the service worker keeps every file, and the game's
// recordings and pictures come ahead of need, through it when there is one.
async function fetchTheRest() {
  // Opening the audio device takes a while; the first screen does not wait for it, and
  // no browser lets a page sound before its first touch anyway.
  sound = new Sound(sample => game.softLimit(sample));
  page.offlineReady = await keepForOffline();
  const files = page.files || [];
  const strip = (path, ext) => path.slice(0, -ext.length);
  // Each screen's own pictures first, so that they are there when it appears; then the
  // recordings; then the pictures that the games choose as they play.
  await pictures.loadAll(Object.values(page.screens || {}).flat());
  await Promise.all(files.filter(p => p.endsWith('.mp3')).map(p => fetchRecording(strip(p, '.mp3'), false)));
  await pictures.loadAll(files.filter(p => p.endsWith('.png')).map(p => strip(p, '.png')));
  page.everythingLoaded = true;
}

start().catch(error => {
  console.error(error);
  showProblem('Игра не смогла загрузиться. Проверьте связь и обновите страницу.');
});
