// A hidden page costs nothing and loses nothing: while another tab is in front (or the
// page is frozen), no frame runs, the game's clock stands still and the audio device
// rests; back in front, the taxi rides on from where it stood and the sound plays again.
// The menu's turning sun, played by the compositor, stands still too and turns on from
// where it stood. Chromium through puppeteer-core, whose background pages do become hidden. Runs against
// build/web (./web.sh or test.sh builds it).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './browser.js';

const sleep = ms => new Promise(done => setTimeout(done, ms));
let server, browser, page, profile;

async function waitFor(expression, what, timeout = 15000, ...args) {
  await page.waitForFunction(expression, { timeout, polling: 100 }, ...args).catch(() => assert.fail(`timed out waiting for ${what}`));
}

const gameTime = () => page.evaluate(() => window.chitayka.game.time());
const frames = () => page.evaluate(() => window.chitayka.frames);
const audio = () => page.evaluate(() => window.chitayka.audioState());
const taxiAt = () => page.evaluate(() => window.chitayka.game.locate('@train'));
const visibility = () => page.evaluate(() => document.visibilityState);

async function tap(target) {
  const at = await page.evaluate(target => {
    const p = window.chitayka.game.locate(target);
    return p && { x: p.x / devicePixelRatio, y: p.y / devicePixelRatio };
  }, target);
  assert.ok(at, `${target} is on the screen`);
  await page.mouse.click(at.x, at.y);
}

// The built page served, and a fresh headless Chromium with a profile of its own on its
// first tab; `args`: Chromium's switches besides the ones every run takes.
async function startChromium(args = []) {
  server = await serve();
  profile = mkdtempSync(join(tmpdir(), 'chitayka-lifecycle-'));
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  browser = await puppeteer.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    headless: true,
    userDataDir: profile,
    defaultViewport: { width: 1280, height: 800 },
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           ...args, ...(asRoot ? ['--no-sandbox'] : [])],
  });
  page = (await browser.pages())[0] || await browser.newPage();
}

async function stopChromium() {
  if (browser) await browser.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
  if (server) await server.stop();
}

// What stands still while the page is away: the game's clock, its frames, the taxi.
async function snapshot() {
  return { time: await gameTime(), frames: await frames(), taxi: await taxiAt() };
}

describe('a hidden page', () => {
  before(async () => {
    await startChromium(['--autoplay-policy=no-user-gesture-required']);
    await page.goto(`${server.url}?screen=Taxi`);
    await waitFor(() => window.chitayka && window.chitayka.game && window.chitayka.game.screen() === 'Taxi', 'the taxi');
    await waitFor(() => window.chitayka.timing.menuComplete !== null && window.chitayka.audioState() === 'running',
                  'the screen complete and its sound running');
    await sleep(500);
    await tap('@levelSelectPanel/Level1');
    await sleep(3000);  // the taxi is on its way with the first word
  });

  after(stopChromium);

  it('stops the game\'s clock, its frames, its sound and its fetching behind another tab, and goes on from there', async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    assert.equal(await visibility(), 'hidden');
    const away = await snapshot();
    await waitFor(() => window.chitayka.audioState() === 'suspended', 'the audio suspended', 3000);
    let fetchedAway = 0;
    const countFetch = () => { fetchedAway++; };
    page.on('request', countFetch);
    await sleep(4000);
    page.off('request', countFetch);
    const stillAway = await snapshot();
    assert.equal(stillAway.time, away.time, 'the game\'s clock stood still');
    assert.equal(stillAway.frames, away.frames, 'no frame ran');
    assert.deepEqual(stillAway.taxi, away.taxi, 'the taxi stood where it was');
    assert.equal(fetchedAway, 0, 'nothing was fetched ahead');

    await page.bringToFront();
    await other.close();
    await waitFor(() => window.chitayka.audioState() === 'running', 'the audio running again', 3000);
    await sleep(1000);
    const back = await snapshot();
    assert.ok(back.frames > away.frames, 'frames run again');
    assert.ok(back.time > away.time && back.time < away.time + 2.5,
              `the clock went on from ${away.time.toFixed(2)} s, not past the time away: ${back.time.toFixed(2)} s`);
    assert.ok(back.taxi.x !== away.taxi.x, 'the taxi rides on');
    assert.ok(Math.abs(back.taxi.x - away.taxi.x) < 1280 * 2.5 / 13, 'from where it stood: a crossing takes 13 s');
  });

  it('does the same when the browser freezes the page', async () => {
    const session = await page.createCDPSession();
    const before = await snapshot();
    await session.send('Page.setWebLifecycleState', { state: 'frozen' });
    await sleep(3000);
    await session.send('Page.setWebLifecycleState', { state: 'active' });
    assert.equal(await visibility(), 'hidden', 'a page woken from a freeze stays in the background');
    assert.equal(await audio(), 'suspended');
    // Chromium counts it as the front page still: another tab in front and back again shows it.
    const other = await browser.newPage();
    await other.bringToFront();
    await page.bringToFront();
    await other.close();
    await waitFor(() => window.chitayka.audioState() === 'running', 'the audio running again', 3000);
    const back = await snapshot();
    assert.ok(back.time < before.time + 1.5, `the frozen span did not count: ${before.time.toFixed(2)} s, then ${back.time.toFixed(2)} s`);
    await session.detach();
  });
});

// The menu's sun turns in a layer that the browser's compositor plays (web/scenery.js),
// which knows nothing of the game's clock: the page holds it while away and sets it
// again to the game's time as it comes back, so that the sun never jumps.
describe('a hidden menu', () => {
  before(async () => {
    await startChromium();
    await page.goto(server.url);
    await waitFor(() => window.chitayka && window.chitayka.timing.firstFrame !== null, 'the menu');
    await waitFor(() => window.chitayka.scenery.shown, 'the sun in its layer once the train stands', 20000);
  });

  after(stopChromium);

  // How far the rays' turn has played, in ms, at the page's clock now, and what stands
  // for the game's clock: each animation's start as the game's last frame set it.
  const rays = () => page.evaluate(() => {
    const layer = window.chitayka.scenery, turn = layer.animations[0], now = performance.now();
    return { now, played: now - turn.startTime, state: turn.playState, frames: window.chitayka.frames };
  });

  it('holds the sun while away and takes it up where it stood', async () => {
    const before = await rays();
    assert.equal(before.state, 'running');
    const other = await browser.newPage();
    await other.bringToFront();
    assert.equal(await visibility(), 'hidden');
    await sleep(2000);
    assert.equal((await rays()).state, 'paused', 'the layer stands while the page is away');
    await page.bringToFront();
    await other.close();
    await waitFor(frames => window.chitayka.frames > frames, 'a frame once back', 3000, before.frames);
    const after = await rays();
    assert.equal(after.state, 'running');
    const leftOut = (after.now - before.now) - (after.played - before.played);
    assert.ok(leftOut >= 1800 && leftOut <= after.now - before.now,
              `the rays did not turn on while away: ${leftOut.toFixed(0)} ms of ${(after.now - before.now).toFixed(0)} left out`);
  });
});
