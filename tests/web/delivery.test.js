// How the page reaches a family's tablet: what the server sends (compressed, cached by
// name), the loading picture before any script, each screen loading only what it shows,
// the settings kept under the game's own keys whatever else the site stores, and the
// page's names for assistive technology. Runs against build/web, as browser.test.js.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { readdirSync } from 'node:fs';
import { launch, serve, site } from './browser.js';

let server, browser;
const logs = [];
const errors = [];

function answerTo(path, headers) {
  return new Promise((resolve, reject) => {
    request(new URL(path, server.url), { headers }, response => {
      response.resume();
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers }));
    }).on('error', reject).end();
  });
}

const headersOf = async (path, acceptEncoding) =>
  (await answerTo(path, acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding })).headers;

async function openPage(path = '') {
  const page = await browser.context.newPage();
  page.on('console', message => {
    logs.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(server.url + path);
  return page;
}

const menuShown = page => page.waitForFunction(
  () => window.chitayka && window.chitayka.game && window.chitayka.game.screen() === 'Menu' &&
        window.chitayka.timing.firstFrame !== null, null, { timeout: 15000 });

describe('the page on its way to a tablet', () => {
  before(async () => {
    server = await serve();
    browser = await launch({ width: 1024, height: 768, touch: true });
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  it('sends each text file compressed as the browser accepts, and keeps only hashed names for a year', async () => {
    const wasm = readdirSync(site).find(name => /^chitayka\.[0-9a-f]{10}\.wasm$/.test(name));
    assert.ok(wasm, 'the module has its content hash in its name');
    const cases = [
      // path, Accept-Encoding, the encoding sent, kept for a year
      [wasm, 'gzip, deflate, br', 'br', true],
      [wasm, 'gzip', 'gzip', true],
      [wasm, 'br;q=0, gzip', 'gzip', true],
      [wasm, null, undefined, true],
      ['', 'br', 'br', false],
      ['main.js', 'gzip, br', 'br', false],
      ['sw.js', 'gzip', 'gzip', false],
      ['icon-192.png', 'br', undefined, false],
    ];
    for (const [path, accept, encoding, hashed] of cases) {
      const headers = await headersOf(path, accept);
      const what = `${path || 'the page'} with Accept-Encoding ${accept}`;
      assert.equal(headers['content-encoding'], encoding, what);
      assert.equal(headers['cache-control'], hashed ? 'public, max-age=31536000, immutable' : 'no-cache', what);
      if (!path.endsWith('.png')) assert.equal(headers.vary, 'Accept-Encoding', what);
    }
    assert.equal((await headersOf(wasm, 'br'))['content-type'], 'application/wasm');
  });

  it('answers a revalidation of an unchanged file with 304, each encoding by its own tag', async () => {
    for (const path of ['', 'sw.js']) {
      const first = await answerTo(path, { 'Accept-Encoding': 'br' });
      assert.equal(first.status, 200);
      const again = await answerTo(path, { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
      assert.equal(again.status, 304, `${path || 'the page'} unchanged`);
      const otherCoding = await answerTo(path, { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
      assert.equal(otherCoding.status, 200, `${path || 'the page'} asked for in gzip with the brotli copy's tag`);
      assert.equal(otherCoding.headers['content-encoding'], 'gzip');
    }
  });

  it('shows the loading train before any script has come, and takes it away with the first frame', async () => {
    let release;
    const held = new Promise(resolve => { release = resolve; });
    await browser.context.route(/chitayka\.[0-9a-f]{10}\.wasm$/, async route => { await held; await route.continue(); });
    const page = await openPage();
    await page.waitForSelector('#loading .train', { state: 'visible', timeout: 5000 });
    const bar = await page.evaluate(() => document.getElementById('loading').getAttribute('aria-valuenow'));
    assert.ok(Number(bar) < 100, `the bar is not full while the module is held: ${bar}`);
    release();
    await menuShown(page);
    await page.waitForSelector('#loading', { state: 'detached', timeout: 5000 });
    await browser.context.unroute(/chitayka\.[0-9a-f]{10}\.wasm$/);
    await page.close();
  });

  it('takes the loading train away when the game cannot start, leaving the words that say so', async () => {
    const page = await openPage('?screen=Nowhere');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('problem')).display === 'flex', null,
                               { timeout: 15000 });
    assert.equal(await page.$('#loading'), null);
    await page.close();
  });

  it('loads only what the menu shows: no other screen\'s pictures decoded, no recording it did not ask for', async () => {
    const page = await openPage();
    await page.waitForFunction(() => window.chitayka && window.chitayka.fetchedAhead, null, { timeout: 30000 });
    const seen = await page.evaluate(() => {
      const { pictures, screens, asked } = window.chitayka;
      const decoded = [...pictures.byPath].filter(([, entry]) => entry.image).map(([path]) => path);
      const recordings = performance.getEntriesByType('resource').map(e => decodeURIComponent(new URL(e.name).pathname))
        .filter(path => path.endsWith('.mp3')).map(path => path.replace(/^\/data\//, '').replace(/\.mp3$/, ''));
      return { decoded, menu: screens.Menu, recordings, asked };
    });
    const strays = seen.decoded.filter(path => !seen.menu.includes(path));
    assert.deepEqual(strays, [], 'every decoded picture is one of the menu\'s own');
    assert.ok(seen.decoded.length > 0, 'the menu\'s pictures are decoded');
    assert.deepEqual(seen.recordings.filter(path => !seen.asked.includes(path)), [], 'only recordings the game asked for');
    await page.close();
  });

  it('keeps decoded pictures within their budget, never one just drawn, and decodes a let-go one again', async () => {
    const page = await openPage();
    await menuShown(page);
    const seen = await page.evaluate(async () => {
      const { Pictures } = await import('./pictures.js');
      const canvas = new OffscreenCanvas(64, 64);
      canvas.getContext('2d').fillRect(0, 0, 64, 64);
      const blob = await canvas.convertToBlob();
      const fetchedPaths = [];
      const queue = { get: path => { fetchedPaths.push(path); return Promise.resolve(blob); } };
      const one = 4 * 64 * 64;
      const pictures = new Pictures(queue, () => {}, 3 * one);
      ['a', 'b', 'c', 'd', 'e'].forEach((path, id) => pictures.name(id, path));
      pictures.image(0);  // drawn on the canvas just now
      await pictures.load('a').promise;
      await pictures.loadAll(['b', 'c', 'd', 'e']);
      const kept = [...pictures.byPath].filter(([, entry]) => entry.image).map(([path]) => path);
      const bytes = pictures.decodedBytes;
      const before = fetchedPaths.length;
      pictures.image(1);  // one let go is drawn again
      await pictures.load('b').promise;
      return { kept, bytes, budget: 3 * one, again: fetchedPaths.slice(before), back: !!pictures.byPath.get('b').image };
    });
    assert.ok(seen.bytes <= seen.budget, `${seen.bytes} bytes decoded, budget ${seen.budget}`);
    assert.equal(seen.kept.length, 3);
    assert.ok(seen.kept.includes('a'), `the picture just drawn is kept: ${seen.kept}`);
    assert.deepEqual(seen.again, ['b.png'], 'a picture let go is fetched again when drawn');
    assert.ok(seen.back, 'and decoded again');
    await page.close();
  });

  // Each row: what the site's storage holds before a launch, and what it holds after.
  const storageCases = [
    {
      name: 'another page\'s numbers, one beyond an int and 4,000 more, lose no setting',
      before: { 'otherApp.best': '4000000000', 'chitayka.isLetterSoundsOn': '0', 'chitayka.openedTimes': '5',
                ...Object.fromEntries(Array.from({ length: 4000 }, (_, i) => [`score${i}`, String(1e9 + i)])) },
      after: { 'otherApp.best': '4000000000', 'chitayka.isLetterSoundsOn': '0', 'chitayka.openedTimes': '6',
               score3999: String(1e9 + 3999) },
      logged: [],
    },
    {
      name: 'the old keys without a prefix are moved under it once',
      before: { isSoundsOn: '0', isLetterSoundsOn: '0', openedTimes: '9' },
      after: { isSoundsOn: null, isLetterSoundsOn: null, openedTimes: null,
               'chitayka.isSoundsOn': '0', 'chitayka.isLetterSoundsOn': '0', 'chitayka.openedTimes': '10' },
      logged: ['settings moved from the old keys isSoundsOn, isLetterSoundsOn, openedTimes to chitayka.*'],
    },
    {
      name: 'the old keys stay another page\'s once the game keeps its own',
      before: { openedTimes: '9', 'chitayka.openedTimes': '2' },
      after: { openedTimes: '9', 'chitayka.openedTimes': '3' },
      logged: [],
    },
    {
      name: 'a value of the game\'s out of range falls back alone, named in the log',
      before: { 'chitayka.openedTimes': '4000000000', 'chitayka.isLetterSoundsOn': '0' },
      after: { 'chitayka.openedTimes': '0', 'chitayka.isLetterSoundsOn': '0' },
      logged: ['setting "openedTimes" holds "4000000000", not a whole number an int holds; using its default'],
    },
  ];

  for (const row of storageCases) {
    it(`settings: ${row.name}`, async () => {
      const page = await openPage();
      await menuShown(page);
      await page.evaluate(entries => {
        localStorage.clear();
        for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
      }, row.before);
      const from = logs.length;
      await page.reload();
      await menuShown(page);
      const stored = await page.evaluate(keys => Object.fromEntries(keys.map(key => [key, localStorage.getItem(key)])),
                                         Object.keys(row.after));
      assert.deepEqual(stored, row.after);
      const lines = logs.slice(from).filter(line => /setting/.test(line));
      assert.deepEqual(lines, row.logged);
      await page.evaluate(() => localStorage.clear());
      await page.close();
    });
  }

  it('names itself for assistive technology, announces each screen, and lets a parent zoom', async () => {
    const page = await openPage();
    await menuShown(page);
    const named = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      const region = document.getElementById('screen-title');
      return {
        role: canvas.getAttribute('role'), label: canvas.getAttribute('aria-label'),
        live: region.getAttribute('aria-live'), title: region.textContent,
        viewport: document.querySelector('meta[name=viewport]').content,
        description: document.querySelector('meta[name=description]')?.content || '',
      };
    });
    assert.equal(named.role, 'application');
    assert.match(named.label, /Читайка/);
    assert.equal(named.live, 'polite');
    assert.equal(named.title, 'Меню');
    assert.doesNotMatch(named.viewport, /user-scalable|maximum-scale/);
    assert.ok(named.description.length > 20, 'a description of the game');
    const manifest = await (await fetch(new URL('manifest.webmanifest', server.url))).json();
    const maskable = manifest.icons.find(icon => icon.purpose === 'maskable');
    assert.ok(maskable, 'a maskable icon');
    assert.equal((await fetch(new URL(maskable.src, server.url))).status, 200);

    await page.waitForTimeout(6000);  // the train drives in and stops
    const at = await page.evaluate(() => {
      const p = window.chitayka.game.locate('@letters');
      return { x: p.x / devicePixelRatio, y: p.y / devicePixelRatio };
    });
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForFunction(() => document.getElementById('screen-title').textContent === 'Слоги', null,
                               { timeout: 5000 }).catch(() => assert.fail('the syllables screen is not announced'));
    // The screen that opened decodes its own pictures as it opens.
    await page.waitForFunction(() => window.chitayka.screens.Letters.every(path => {
      const entry = window.chitayka.pictures.byPath.get(path);
      return entry && (entry.image || entry.failed);
    }), null, { timeout: 5000 }).catch(() => assert.fail('the syllables screen\'s pictures are not decoded'));
    await page.close();
  });

  it('leaves the console without errors', () => {
    assert.deepEqual(errors, []);
  });
});
