// The game in a real browser, as a child and a parent would meet it: the menu shows,
// the first wagon leads to the syllables screen, a consonant asks for its recording,
// the settings and the record of play outlast a reload, the parents' screen hands its
// records over as a download, a second visit plays without the network and keeps its
// record, and the console stays free of errors. Runs against build/web (./web.sh or test.sh builds it).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { drive, launch, serve } from './browser.js';

const SKY = [140, 204, 242];
const TRAIN_STOPPED_MS = 9000;  // after the first frame
const TURN_PICTURE = [0x8f, 0xd3, 0xf4];  // the sky behind the phone that asks to be turned
const LETTER = 'Sounds/LetterSounds/alphabet/б';  // the board's first consonant, Б

let server, browser, page;
const errors = [];

// The colours of a screenshot at these points (CSS pixels).
async function screenshotColours(points) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ png, points }) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    return points.map(([x, y]) => Array.from(ctx.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)));
  }, { png, points });
}

const near = (colour, wanted, tolerance = 24) => colour.every((c, i) => Math.abs(c - wanted[i]) <= tolerance);
const isRed = ([r, g, b]) => r > 170 && g < 90 && b < 90;

const { waitFor, locate, tap } = drive(() => page);

// What the record of play holds in the page's IndexedDB database, read as another
// page of the site would: the rows of each store.
const storedRecords = () => page.evaluate(() => new Promise((resolve, reject) => {
  const opening = indexedDB.open('chitayka-records');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const db = opening.result;
    const stores = Array.from(db.objectStoreNames);
    const t = db.transaction(stores, 'readonly');
    const out = { version: db.version };
    for (const store of stores) {
      const all = t.objectStore(store).getAll();
      all.onsuccess = () => { out[store] = all.result; };
    }
    t.oncomplete = () => { db.close(); resolve(out); };
  };
}));
const lettersSeconds = records => records.visits.filter(v => v.screen === 'Letters')
                                                .reduce((sum, v) => sum + v.seconds, 0);

const screenIs = name => waitFor(`window.chitayka.game && window.chitayka.game.screen() === ${JSON.stringify(name)}`,
                                 `the screen ${name}`);
const played = () => page.evaluate(() => window.chitayka.sounds.map(s => s.name));

async function openMenu() {
  await waitFor('window.chitayka && window.chitayka.timing.menuComplete !== null', 'the menu with its pictures');
  await screenIs('Menu');
}

// From the menu to the board of consonants, as a child goes there.
async function openBoard() {
  await page.waitForTimeout(6000);  // the train drives in and stops
  await tap('@letters');
  await screenIs('Letters');
  await page.waitForTimeout(500);
  await tap('@Consonant_Vowel');
  await page.waitForTimeout(2000);  // the board slides in
}

// From a frame drawn whole, lets the menu draw in rectangles for a second, then draws its
// next frame a second time, whole, at the same moment of the game: what both left on the
// canvas, pixel for pixel.
function drawnInRectanglesAndWhole() {
  return page.evaluate(() => new Promise(done => {
    const game = window.chitayka.game, web = game.m.web;
    game.redrawAll();
    const canvas = document.getElementById('game');
    const ctx = canvas.getContext('2d');
    const begin = web.beginFrame;
    let inRectangles = 0, lastInRectangles = false;
    web.beginFrame = (r, g, b, areas) => {
      lastInRectangles = areas.length > 0;
      if (lastInRectangles) inRectangles++;
      return begin(r, g, b, areas);
    };
    setTimeout(() => {
      const frame = game.frame;
      game.frame = function (now) {
        const delay = frame.call(this, now);
        game.frame = frame;
        web.beginFrame = begin;
        const shown = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
        const lastWasInRectangles = lastInRectangles;
        game.redrawAll();
        frame.call(this, now);
        const whole = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
        const differing = [];
        for (let i = 0; i < shown.length; i += 4) {
          if (shown[i] !== whole[i] || shown[i + 1] !== whole[i + 1] || shown[i + 2] !== whole[i + 2])
            differing.push([(i / 4) % canvas.width, Math.floor(i / 4 / canvas.width), ...shown.slice(i, i + 3), ...whole.slice(i, i + 3)]);
        }
        done({ inRectangles, lastWasInRectangles, differing: differing.length, first: differing.slice(0, 5) });
        return delay;
      };
    }, 1000);
  }));
}

describe('the game in a browser', () => {
  before(async () => {
    server = await serve();
    browser = await launch({ width: 1280, height: 800, touch: true });
    page = browser.context.pages()[0] || await browser.context.newPage();
    page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', error => errors.push(error.message));
    await page.goto(server.url);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  it('shows the menu: the sky above, the train on its rails', async () => {
    await openMenu();
    await page.waitForTimeout(6000);
    const wagon = await locate('@letters');
    const around = [];
    for (let dx = -80; dx <= 80; dx += 8) for (let dy = -80; dy <= 80; dy += 8) around.push([wagon.x + dx, wagon.y + dy]);
    const [sky, grass, ...wagonColours] = await screenshotColours([[640, 12], [640, 790], ...around]);
    assert.ok(near(sky, SKY), `the sky at the top is sky blue, not ${sky}`);
    assert.ok(grass[1] > grass[0] && grass[1] > grass[2], `grass at the bottom, not ${grass}`);
    assert.ok(wagonColours.filter(isRed).length > 20, 'the first wagon is red where the game has it');
  });

  it('draws the turning sun in rectangles exactly as it would draw the whole frame', async () => {
    // The train has stopped and the sun's rays alone move, drawn on the canvas, not in their layer.
    await page.waitForFunction(wait => performance.now() > window.chitayka.timing.firstFrame + wait, TRAIN_STOPPED_MS);
    await page.evaluate(() => window.chitayka.playScenery(false));
    // Two shapes of a tablet or phone lying down (held upright the menu asks to be turned).
    for (const [width, height] of [[1280, 800], [1600, 720]]) {
      await page.setViewportSize({ width, height });
      await page.waitForTimeout(300);
      const drawn = await drawnInRectanglesAndWhole();
      assert.ok(drawn.inRectangles >= 20 && drawn.lastWasInRectangles,
                `${width}x${height}: the sun's frames are drawn in rectangles (${drawn.inRectangles} of them)`);
      assert.equal(drawn.differing, 0, `${width}x${height}: pixels differ at ${JSON.stringify(drawn.first)} of ${drawn.differing}`);
    }
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.evaluate(() => window.chitayka.playScenery(true));
    await page.waitForTimeout(300);
  });

  it('opens the store\'s web page of another game in a new tab, as no browser follows a market link', async () => {
    await browser.context.route('https://play.google.com/**', route =>
      route.fulfill({ contentType: 'text/html', body: '<title>store</title>' }));
    await tap('@otherGamesButton');
    await page.waitForTimeout(1700);  // the panel comes in, and touches wait for it
    const opened = browser.context.waitForEvent('page', { timeout: 5000 });
    await tap('Canvas/OtherGamesPanel/Card/Schitayka');
    const tab = await opened.catch(() => assert.fail('no new tab opened'));
    await tab.waitForURL(/^https:/, { timeout: 5000 }).catch(() => {});
    assert.equal(tab.url(), 'https://play.google.com/store/apps/details?id=ru.chitayka.schitayka');
    await tab.close();
    await page.bringToFront();
    assert.equal(await page.evaluate(() => window.chitayka.game.screen()), 'Menu', 'the game stays on its menu');
    await tap('Canvas/OtherGamesPanel/CloseButton');
    await page.waitForTimeout(1700);
  });

  it('starts only on a screen of the game: a piece of its layouts is refused as an unknown screen is', async () => {
    for (const name of ['pieces/app_manager', 'Nowhere']) {
      const other = await browser.context.newPage();
      await other.goto(`${server.url}?screen=${encodeURIComponent(name)}`);
      await other.waitForFunction(() => getComputedStyle(document.getElementById('problem')).display === 'flex', null,
                                  { timeout: 10000 }).catch(() => assert.fail(`${name}: no problem shown`));
      assert.equal(await other.evaluate(() => document.getElementById('problem').textContent), 'Игра не смогла загрузиться.');
      assert.equal(await other.evaluate(() => window.chitayka.game.screen()), '', `${name}: no screen loaded`);
      await other.close();
    }
    await page.bringToFront();
  });

  it('fills the window at any shape and at the device pixel ratio', async () => {
    await page.setViewportSize({ width: 600, height: 960 });
    await page.waitForTimeout(300);
    const size = await page.evaluate(() => {
      const c = document.getElementById('game');
      return { width: c.width, height: c.height, wanted: [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio] };
    });
    assert.deepEqual([size.width, size.height], size.wanted);
    // Upright, the menu asks to be turned: the turn picture's sky from the top to the bottom.
    const [top, bottom] = await screenshotColours([[300, 12], [300, 950]]);
    assert.ok(near(top, TURN_PICTURE, 4) && near(bottom, TURN_PICTURE, 4), `the turn picture, not ${top} and ${bottom}`);
    // A window only a little wider than tall is a tablet lying down: the menu itself.
    await page.setViewportSize({ width: 960, height: 720 });
    await page.waitForTimeout(300);
    const [sky, grass] = await screenshotColours([[480, 12], [480, 710]]);
    assert.ok(near(sky, SKY), `sky at the top of a 4:3 window, not ${sky}`);
    assert.ok(grass[1] > grass[0] && grass[1] > grass[2], `grass at its bottom, not ${grass}`);
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.waitForTimeout(300);
  });

  it('keeps the corner buttons clear of the safe-area insets that the device reports', async () => {
    const cdp = await browser.context.newCDPSession(page);
    const before = await locate('@exitButton');
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, right: 47, bottom: 21, left: 47 } });
    await page.setViewportSize({ width: 1280, height: 801 });  // the game reads the insets as the page resizes
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.waitForTimeout(300);
    const inset = await locate('@exitButton');
    assert.ok(Math.abs(before.x - inset.x - 47) < 1.5 && Math.abs(inset.y - before.y - 47) < 1.5,
              `the exit button moves 47 px in from ${JSON.stringify(before)}, not to ${JSON.stringify(inset)}`);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await page.setViewportSize({ width: 1280, height: 801 });
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.waitForTimeout(300);
    assert.deepEqual(await locate('@exitButton'), before, 'back in its corner without insets');
    await cdp.detach();
  });

  it('takes the child from the first wagon to the syllables screen', async () => {
    await tap('@letters');
    await screenIs('Letters');
  });

  it('turns the browser\'s back button into the game\'s back key', async () => {
    await page.waitForTimeout(500);
    await page.goBack();
    await screenIs('Menu');
    await page.waitForTimeout(1500);
    await tap('@letters');
    await screenIs('Letters');
  });

  it('asks for a consonant\'s recording when it is tapped, and draws nothing while nothing moves', async () => {
    await page.waitForTimeout(500);
    await tap('@Consonant_Vowel');
    await page.waitForTimeout(2500);
    const before = await page.evaluate(() => window.chitayka.frames);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.chitayka.frames), before, 'a still board costs no frame');
    // Its recording is fetched and decoded on this first tap, and sounds as it comes.
    await tap('@lettersGrid/#0');
    await waitFor(`window.chitayka.sounds.some(s => s.name === ${JSON.stringify(LETTER)})`, `the recording of Б`, 3000);
  });

  it('keeps the settings over a reload', async () => {
    await tap('@LetterSoundToggle');
    await page.waitForTimeout(300);
    const stored = () => page.evaluate(() => ({ letters: localStorage.getItem('chitayka.isLetterSoundsOn'),
                                               launches: localStorage.getItem('chitayka.openedTimes') }));
    const first = await stored();
    assert.equal(first.letters, '0', 'the letter sounds are switched off');
    await page.reload();
    await openMenu();
    const second = await stored();
    assert.equal(second.letters, '0');
    assert.equal(Number(second.launches), Number(first.launches) + 1, 'the launch counter went on counting');
    // As the child finds it: the consonant stays silent.
    await openBoard();
    await tap('@lettersGrid/#0');
    await page.waitForTimeout(1000);
    assert.ok(!(await played()).includes(LETTER), 'no letter sound once it is switched off');
    await tap('@LetterSoundToggle');
    await page.waitForTimeout(300);
  });

  it('keeps the record of play in IndexedDB over a reload, read back by the game', async () => {
    await page.waitForTimeout(2500);  // the visit grows each second, and waits at most a second to be written
    const first = await storedRecords();
    assert.equal(first.version, 2, 'the database is at its schema');
    assert.deepEqual(Object.keys(first).filter(k => k !== 'version').sort(),
                     ['answers', 'practiceBoxes', 'syllableRuns', 'visits']);
    assert.ok(lettersSeconds(first) >= 1, `the syllables screen's visit is kept: ${JSON.stringify(first.visits)}`);
    await page.reload();
    await openMenu();
    const read = await page.evaluate(() => JSON.parse(window.chitayka.records.read()));
    const kept = read.visits.filter(v => v.screen === 'Letters');
    assert.ok(kept.length >= 1 && lettersSeconds(read) >= lettersSeconds(first),
              'the game read back what the last visit wrote');
    await page.waitForTimeout(3000);  // the new visit's first second, and the second it may wait to be written
    const second = await storedRecords();
    assert.ok(second.visits.length > first.visits.length, 'the new visit is kept beside the old ones');
    assert.ok(lettersSeconds(second) >= lettersSeconds(first), 'and the old ones are whole');
  });

  it('opens the parents\' screen past its gate and hands the records over as a download, sent nowhere', async () => {
    const other = await browser.context.newPage();
    await other.goto(`${server.url}?screen=Parents`);
    await other.waitForFunction(() => window.chitayka.game && window.chitayka.game.screen() === 'Parents', null,
                                { timeout: 10000 }).catch(() => assert.fail('no parents\' screen'));
    await other.waitForTimeout(500);
    const where = async target => {
      const p = await other.evaluate(target => window.chitayka.game.locate(target), target);
      assert.ok(p, `${target} is on the screen`);
      return { x: p.x / await other.evaluate(() => devicePixelRatio), y: p.y / await other.evaluate(() => devicePixelRatio) };
    };
    // As a parent does: the circle held for three seconds.
    const circle = await where('@circleShape');
    await other.mouse.move(circle.x, circle.y);
    await other.mouse.down();
    await other.waitForTimeout(3300);
    await other.mouse.up();
    await other.waitForTimeout(300);
    const sent = [];
    other.on('request', request => { if (!request.url().startsWith(server.url)) sent.push(request.url()); });
    const download = other.waitForEvent('download', { timeout: 5000 });
    const button = await where('@exportButton');
    await other.mouse.click(button.x, button.y);
    const file = await download.catch(() => assert.fail('no download offered'));
    assert.match(file.suggestedFilename(), /^chitayka-\d{4}-\d\d-\d\d\.csv$/);
    const text = readFileSync(await file.path(), 'utf8');
    assert.ok(text.startsWith('\ufeffkind,'), `a CSV with its header, not ${text.slice(0, 40)}`);
    assert.deepEqual(sent.filter(url => !url.startsWith('blob:')), [], 'nothing went over the network');
    await other.close();
    await page.bringToFront();
  });

  it('plays without the network after the first visit', async () => {
    await waitFor('window.chitayka.offlineReady', 'every file kept for offline play', 30000);
    await server.stop();
    await page.reload();
    await openMenu();
    await openBoard();
    await tap('@lettersGrid/#0');
    await waitFor(`window.chitayka.sounds.some(s => s.name === ${JSON.stringify(LETTER)})`, 'the recording of Б', 3000);
  });

  it('keeps the record of play offline: what came before and what comes now', async () => {
    const before = await storedRecords();
    await page.waitForTimeout(6000);  // the syllables of Б run on, then the board waits
    await page.goBack();  // the player closes: the run is written
    await page.waitForTimeout(2500);
    const now = await storedRecords();
    assert.ok(now.visits.length >= before.visits.length, 'nothing kept before went');
    assert.ok(lettersSeconds(now) > lettersSeconds(before), 'the visit of this screen grew while offline');
    const run = now.syllableRuns.find(r => r.consonant === 'Б');
    assert.ok(run && run.reached >= 1, `the run of Б is kept: ${JSON.stringify(now.syllableRuns)}`);
  });

  it('leaves the console without errors', () => {
    assert.deepEqual(errors, []);
  });
});
