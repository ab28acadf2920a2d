// One visit, as a child and a parent make it, played the same in every browser engine:
// the menu drawn, a tap into a game, a consonant asked for and heard, the settings kept
// over a reload, a second visit without the network, and no error on the way.
// Everything is asked of the page itself (its canvas, its storage, window.chitayka),
// so that each driver needs only to load, click and evaluate (engines.js).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { serve } from './browser.js';
import { engines } from './engines.js';

const SKY = [140, 204, 242];
const LETTER = 'Sounds/LetterSounds/alphabet/б';  // the board's first consonant, Б

const sleep = ms => new Promise(done => setTimeout(done, ms));
const near = (colour, wanted, tolerance = 24) => colour.every((c, i) => Math.abs(c - wanted[i]) <= tolerance);
const isRed = ([r, g, b]) => r > 170 && g < 90 && b < 90;

// A stored setting by the name the game gives it, under whatever prefix the page keeps it.
const storedSetting = name => `(() => {
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key === ${JSON.stringify(name)} || key.endsWith('.' + ${JSON.stringify(name)})) return localStorage.getItem(key);
  }
  return null;
})()`;

// The canvas's colours at points given in canvas pixels around a target (or the canvas's own
// fractions of its size when `target` is null).
const canvasColours = (target, offsets) => `(() => {
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d');
  const centre = ${target === null} ? { x: 0, y: 0 } : window.chitayka.game.locate(${JSON.stringify(target)});
  if (!centre) return null;
  return ${JSON.stringify(offsets)}.map(([x, y]) => {
    const px = ${target === null} ? x * canvas.width : centre.x + x * devicePixelRatio;
    const py = ${target === null} ? y * canvas.height : centre.y + y * devicePixelRatio;
    return Array.from(ctx.getImageData(Math.round(px), Math.round(py), 1, 1).data.slice(0, 3));
  });
})()`;

export function playScenario(engineName) {
  describe(`the game in ${engineName}`, () => {
    let server, browser;
    const problems = [];  // what the page recorded of its errors, gathered before each reload

    async function reload() {
      problems.push(...await browser.evaluate('window.chitayka ? window.chitayka.problems : []'));
      await browser.reload();
    }

    async function open(url) {
      problems.push(...await browser.evaluate('window.chitayka ? window.chitayka.problems : []'));
      await browser.open(url);
    }

    // Polls an expression in the page until it is true; a page between two loads is asked again.
    async function waitFor(expression, what, timeout = 15000) {
      const until = Date.now() + timeout;
      for (;;) {
        try {
          if (await browser.evaluate(expression)) return;
        } catch (e) { /* the page is loading */ }
        if (Date.now() > until) assert.fail(`${engineName}: timed out waiting for ${what}`);
        await sleep(100);
      }
    }

    const screenIs = name => waitFor(`!!window.chitayka && !!window.chitayka.game && window.chitayka.game.screen() === ${JSON.stringify(name)}`,
                                     `the screen ${name}`);

    async function openMenu() {
      await waitFor('!!window.chitayka && window.chitayka.timing.menuComplete !== null', 'the menu with its pictures');
      await screenIs('Menu');
    }

    // A click where the game shows a target, as a mouse would make it, or a finger's tap.
    async function tap(target, { finger = false } = {}) {
      const at = await browser.evaluate(`(() => {
        const p = window.chitayka.game.locate(${JSON.stringify(target)});
        const box = document.getElementById('game').getBoundingClientRect();
        return p && { x: box.left + p.x / devicePixelRatio, y: box.top + p.y / devicePixelRatio };
      })()`);
      assert.ok(at, `${target} is on the screen`);
      await (finger ? browser.touch(at.x, at.y) : browser.click(at.x, at.y));
    }

    // From the menu, once the train has stopped, to the board of consonants.
    async function openBoard() {
      await sleep(6000);
      await tap('@letters');
      await screenIs('Letters');
      await sleep(500);
      await tap('@Consonant_Vowel');
      await sleep(2500);  // the board slides in
    }

    // Taps Б once every recording is at hand (from the network, or from what the page
    // keeps), and waits to hear it: asked for by the game, started by the page's audio.
    async function hearTheConsonant() {
      await waitFor('window.chitayka.fetchedAhead', 'every recording', 60000);
      await tap('@lettersGrid/#0');
      const heard = `window.chitayka.sounds.some(s => s.name === ${JSON.stringify(LETTER)} && s.heard)`;
      try {
        await waitFor(heard, 'the recording of Б', 3000);
      } catch (e) {
        assert.fail(`${engineName}: Б was not heard; sounds: ${JSON.stringify(await browser.evaluate('window.chitayka.sounds'))}, ` +
                    `audio ${await browser.evaluate('window.chitayka.audioState()')}`);
      }
    }

    before(async () => {
      server = await serve();
      browser = await engines[engineName]();
      await browser.open(server.url);
    });

    after(async () => {
      if (browser) await browser.close();
      if (server) await server.stop();
    });

    it('draws the menu: the sky above, the grass below, the first wagon where the game has it', async () => {
      await openMenu();
      await sleep(6000);  // the train drives in and stops
      const [sky, grass] = await browser.evaluate(canvasColours(null, [[0.5, 0.01], [0.5, 0.99]]));
      assert.ok(near(sky, SKY), `the sky at the top is sky blue, not ${sky}`);
      assert.ok(grass[1] > grass[0] && grass[1] > grass[2], `grass at the bottom, not ${grass}`);
      const around = [];
      for (let dx = -80; dx <= 80; dx += 8) for (let dy = -80; dy <= 80; dy += 8) around.push([dx, dy]);
      const wagon = await browser.evaluate(canvasColours('@letters', around));
      assert.ok(wagon.filter(isRed).length > 20, 'the first wagon is red');
      const font = `Array.from(document.fonts).some(f => f.family.replace(/["']/g, '') === 'Andika' && f.status === 'loaded')`;
      assert.ok(await browser.evaluate(font), 'the packaged font is loaded for the texts');
    });

    it('takes a finger\'s tap on the first wagon into the syllables game, and plays a consonant it asks for', async t => {
      const before = await browser.evaluate('window.chitayka.audioState()');
      t.diagnostic(`${engineName}: the page's audio before the first touch: ${before}`);
      if (browser.fingerIsMouse) {
        const reason = `${engineName}'s driver delivers a touch as the mouse's events: the finger's tap is checked as a mouse's`;
        t.diagnostic(reason);
        console.log(`# ${reason}`);
      }
      const types = 'window.chitaykaPointerTypes';
      await browser.evaluate(`(() => { ${types} = []; addEventListener('pointerdown', e => ${types}.push(e.pointerType), true); return true; })()`);
      await tap('@letters', { finger: true });
      if (!browser.fingerIsMouse) assert.deepEqual(await browser.evaluate(types), ['touch'], 'the tap came as a touch');
      await screenIs('Letters');
      await sleep(500);
      await tap('@Consonant_Vowel');
      await sleep(2500);
      await hearTheConsonant();
      assert.equal(await browser.evaluate('window.chitayka.audioState()'), 'running', 'the first touch woke the sound');
    });

    it('keeps the settings over a reload', async () => {
      await tap('@LetterSoundToggle');
      await sleep(300);
      assert.equal(await browser.evaluate(storedSetting('isLetterSoundsOn')), '0', 'the letter sounds are switched off');
      const launches = Number(await browser.evaluate(storedSetting('openedTimes')));
      await reload();
      await openMenu();
      assert.equal(await browser.evaluate(storedSetting('isLetterSoundsOn')), '0');
      assert.equal(Number(await browser.evaluate(storedSetting('openedTimes'))), launches + 1, 'the launch counter went on');
      await openBoard();
      await waitFor('window.chitayka.fetchedAhead', 'every recording', 60000);
      await tap('@lettersGrid/#0');
      await sleep(1500);
      const names = await browser.evaluate('window.chitayka.sounds.map(s => s.name)');
      assert.ok(!names.includes(LETTER), 'no letter sound once it is switched off');
      await tap('@LetterSoundToggle');
      await sleep(300);
      assert.equal(await browser.evaluate(storedSetting('isLetterSoundsOn')), '1');
    });

    it('stops the game\'s clock and its sound behind another tab, and goes on from where it stood', async t => {
      if (!browser.hide) {
        const reason = `${engineName}: ${browser.cannotHide}`;
        t.diagnostic(reason);
        console.log(`# ${reason}`);
        return;
      }
      await open(`${server.url}?screen=Taxi`);
      await screenIs('Taxi');
      await waitFor('window.chitayka.timing.menuComplete !== null', 'the taxi\'s pictures');
      await sleep(500);
      await tap('@levelSelectPanel/Level1');
      await sleep(3000);  // the taxi is on its way with the first word
      // What the page saw of its own going and coming back (a driver may not look into a
      // page behind another tab).
      await browser.evaluate(`(() => {
        const seen = window.chitaykaAway = [];
        const note = what => seen.push({ what, time: window.chitayka.game.time(), frames: window.chitayka.frames,
                                         audio: window.chitayka.audioState() });
        document.addEventListener('visibilitychange', () => {
          note(document.visibilityState);
          if (document.hidden) setTimeout(() => note('away'), 1500);
        });
        note('before');
        return true;
      })()`);
      const started = Date.now();
      await browser.hide();
      await sleep(4000);
      await browser.show();
      const awayFor = (Date.now() - started) / 1000;
      await sleep(1000);
      const seen = await browser.evaluate('window.chitaykaAway');
      const [before, hidden, away, shown] = seen;
      assert.deepEqual(seen.map(s => s.what), ['before', 'hidden', 'away', 'visible'], JSON.stringify(seen));
      assert.equal(away.time, hidden.time, 'the game\'s clock stood still');
      assert.equal(away.frames, hidden.frames, 'no frame ran');
      assert.equal(away.audio, 'suspended', 'the audio device rested');
      const now = await browser.evaluate('window.chitayka.game.time()');
      assert.ok(now - before.time < awayFor - 1,
                `away for ${awayFor.toFixed(1)} s, the game's clock went on by ${(now - before.time).toFixed(1)} s only`);
      assert.ok(await browser.evaluate('window.chitayka.frames') > shown.frames, 'frames run again');
      assert.equal(await browser.evaluate('window.chitayka.game.screen()'), 'Taxi');
    });

    it('plays without the network after the first visit', async () => {
      await waitFor('window.chitayka.offlineReady', 'every file kept for offline play', 60000);
      await server.stop();
      await open(server.url);
      await openMenu();
      await openBoard();
      await hearTheConsonant();
    });

    it('meets no error on the way', async t => {
      problems.push(...await browser.evaluate('window.chitayka.problems'));
      assert.deepEqual(problems, [], 'errors the page met');
      const heard = browser.consoleErrors();
      if (heard === null) {
        const reason = `${engineName}'s driver cannot listen to the console: only the page's own record of its errors is checked`;
        t.diagnostic(reason);
        console.log(`# ${reason}`);
      } else {
        assert.deepEqual(heard, [], 'errors in the console');
      }
    });
  });
}
