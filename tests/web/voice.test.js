// A parent's voice in a real browser, with Chromium's fake microphone fed from a WAV
// file: a take of Б recorded on the «Мой голос» screen is kept in the page's
// database, outlasts a reload and plays without the network; a refused microphone
// leaves a line on the panel and the panel working. Runs against build/web.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, root, serve } from './browser.js';

const LETTER = 'Sounds/LetterSounds/alphabet/б';
const PARENTS_LETTER = `ParentVoice/${LETTER}`;
const REFUSED = 'Нет доступа к микрофону. Разрешите его в настройках браузера или устройства';
const LOST = 'Микрофон отключился. Запись не сохранена';

// The packaged Б, said at a tenth of its level with half a second of room either side,
// as a 16-bit mono WAV for the fake microphone (which plays it over and over).
function quietБ(folder) {
  const packaged = readFileSync(join(root, 'data', `${LETTER}.wav`));
  const data = packaged.indexOf('data', 12);
  const voice = new Int16Array(packaged.buffer.slice(packaged.byteOffset + data + 8));
  const room = 22050;
  const samples = new Int16Array(room + voice.length + room);
  for (let i = 0; i < voice.length; i++) samples[room + i] = Math.round(voice[i] * 0.1);
  const header = Buffer.alloc(44);
  header.write('RIFF', 0); header.writeUInt32LE(36 + samples.byteLength, 4); header.write('WAVE', 8);
  header.write('fmt ', 12); header.writeUInt32LE(16, 16); header.writeUInt16LE(1, 20); header.writeUInt16LE(1, 22);
  header.writeUInt32LE(44100, 24); header.writeUInt32LE(88200, 28); header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34); header.write('data', 36); header.writeUInt32LE(samples.byteLength, 40);
  const file = join(folder, 'quiet-b.wav');
  writeFileSync(file, Buffer.concat([header, Buffer.from(samples.buffer)]));
  return file;
}

// A page of the game on the «Мой голос» screen, driven with the mouse.
function panelOn(page) {
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(error.message));
  const waitFor = (condition, what, timeout = 10000) =>
    page.waitForFunction(condition, null, { timeout }).catch(() => assert.fail(`timed out waiting for ${what}`));
  const locate = async target => {
    const at = await page.evaluate(t => {
      const p = window.chitayka.game.locate(t);
      return p && { x: p.x / devicePixelRatio, y: p.y / devicePixelRatio };
    }, target);
    assert.ok(at, `${target} is on the screen`);
    return at;
  };
  const panel = {
    errors,
    waitFor,
    locate,
    async open(url) {
      await page.goto(`${url}?screen=ParentVoice`);
      await waitFor('window.chitayka.game && window.chitayka.game.screen() === "ParentVoice"', 'the panel');
      await page.waitForTimeout(500);
    },
    async tap(target) {
      const { x, y } = await locate(target);
      await page.mouse.click(x, y);
      await page.waitForTimeout(300);
    },
    async hold(target, seconds) {
      const { x, y } = await locate(target);
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.waitForTimeout(seconds * 1000);
      await page.mouse.up();
      await page.waitForTimeout(300);
    },
    status: () => page.evaluate(() => window.chitayka.game.text('@statusText')),
    played: () => page.evaluate(() => window.chitayka.sounds.map(s => s.name)),
    kept: () => page.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('chitayka-voice', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('recordings');
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const keys = request.result.transaction('recordings').objectStore('recordings').getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
        keys.onerror = () => reject(keys.error);
      };
    })),
  };
  return panel;
}

describe('a parent\'s voice in a browser', () => {
  let folder, server;

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'chitayka-microphone-'));
    server = await serve();
  });

  after(async () => {
    if (server) await server.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  it('keeps a take of Б over a reload, and plays it without the network', async () => {
    const browser = await launch({ args: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
                                          `--use-file-for-fake-audio-capture=${quietБ(folder)}`] });
    try {
      const page = browser.context.pages()[0] || await browser.context.newPage();
      // How often the page asks for the microphone.
      await page.addInitScript(() => {
        window.microphoneAsked = 0;
        const ask = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
        navigator.mediaDevices.getUserMedia = constraints => { window.microphoneAsked++; return ask(constraints); };
      });
      const asked = () => page.evaluate(() => window.microphoneAsked);
      const panel = panelOn(page);
      await panel.open(server.url);
      await panel.tap('@board/#0');
      assert.equal(await asked(), 0, 'not asked before the first record');
      // The first press asks for the microphone; the fake one answers at once.
      await panel.hold('@recordButton', 2);
      await panel.waitFor('window.chitayka.game.text("@statusText").startsWith("Послушайте")', 'the take heard back');
      assert.ok((await panel.played()).includes('ParentVoice/take'), 'the take is heard back');
      await panel.tap('@keepButton');
      assert.equal(await panel.status(), 'Запись сохранена');
      assert.equal(await asked(), 1);

      // Б again, and the microphone goes away halfway: the kept take stays as it was.
      const heardBefore = (await panel.played()).length;
      const { x, y } = await panel.locate('@recordButton');
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.waitForTimeout(700);
      assert.equal(await asked(), 1, 'the stream of the last take serves the next one');
      await page.evaluate(() => window.chitayka.microphone.live.stream.getAudioTracks()[0].dispatchEvent(new Event('ended')));
      await page.waitForTimeout(300);
      await page.mouse.up();
      await panel.waitFor(`window.chitayka.game.text("@statusText") === ${JSON.stringify(LOST)}`, 'the line for a lost microphone');
      assert.ok(!(await panel.played()).slice(heardBefore).includes('ParentVoice/take'), 'no half take heard back');
      assert.deepEqual(await panel.kept(), [LETTER]);
      await panel.waitFor('window.chitayka.offlineReady', 'every file kept for offline play', 30000);
      assert.deepEqual(await panel.kept(), [LETTER], 'in the page\'s database');

      const url = server.url;
      await server.stop();
      await page.reload();
      await panel.waitFor('window.chitayka.game && window.chitayka.game.screen() === "ParentVoice"', 'the panel offline');
      await page.waitForTimeout(500);
      await panel.tap('@board/#0');
      await panel.tap('@minePlay');
      assert.equal((await panel.played()).at(-1), PARENTS_LETTER, 'the parent\'s Б, from the database, offline');
      await panel.tap('@samplePlay');
      assert.equal((await panel.played()).at(-1), LETTER, 'the packaged one beside it');

      // The child's board says Б in the parent's voice.
      await page.goto(`${url}?screen=Letters`);
      await panel.waitFor('window.chitayka.game && window.chitayka.game.screen() === "Letters"', 'the syllables screen');
      await page.waitForTimeout(500);
      await panel.tap('@Consonant_Vowel');
      await page.waitForTimeout(2500);
      await panel.tap('@lettersGrid/#0');
      await panel.waitFor(`window.chitayka.sounds.some(s => s.name === ${JSON.stringify(PARENTS_LETTER)})`,
                          'Б in the parent\'s voice on the board', 3000);
      assert.deepEqual(panel.errors, []);
    } finally {
      await browser.close();
      server = await serve();
    }
  });

  it('says so on the panel when the microphone is refused, and the panel goes on', async () => {
    const browser = await launch({ args: ['--deny-permission-prompts', '--use-fake-device-for-media-stream'] });
    try {
      const page = browser.context.pages()[0] || await browser.context.newPage();
      const panel = panelOn(page);
      await panel.open(server.url);
      await panel.tap('@board/#0');
      await panel.hold('@recordButton', 1);
      await panel.waitFor(`window.chitayka.game.text("@statusText") === ${JSON.stringify(REFUSED)}`, 'the refusal');
      assert.deepEqual(await panel.kept(), [], 'nothing kept');
      await panel.tap('@samplePlay');
      assert.equal((await panel.played()).at(-1), LETTER, 'the sample still plays');
      await panel.hold('@recordButton', 0.5);
      assert.equal(await panel.status(), REFUSED, 'asked again, refused again');
      await panel.tap('@BackButton');
      await panel.tap('@board/#1');
      assert.equal(await page.evaluate(() => window.chitayka.game.text('@letterText')), 'В', 'another letter opens');
      assert.deepEqual(panel.errors, []);
    } finally {
      await browser.close();
    }
  });
});
