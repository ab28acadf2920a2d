// The menu's turning sun in a real browser, once the train stands: the page shows it as a
// layer over the canvas that the compositor animates, and runs no frame for it; the layer
// looks as the canvas would draw the sun; a panel opened over the sun brings it back to
// the canvas until it closes. (A hidden page's sun: lifecycle.test.js.)
// Chromium through Playwright, against build/web (./web.sh or test.sh builds it).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { drive, launch, serve } from './browser.js';

const TRAIN_STOPPED_MS = 9000;  // after the first frame

let server, browser, page;
const errors = [];

const { waitFor, locate, tap } = drive(() => page);

const layerShown = () => page.evaluate(() => window.chitayka.scenery.shown);
const counts = () => page.evaluate(() => ({ frames: window.chitayka.frames, drawn: window.chitayka.canvasFrames }));

// The square round the sun, in CSS pixels, as a screenshot's clip.
async function aroundTheSun() {
  const sun = await locate('@Sunrays');
  const half = 110;
  return { x: Math.max(0, sun.x - half), y: Math.max(0, sun.y - half), width: 2 * half, height: 2 * half };
}

// How two screenshots of one size differ: the share of pixels off by more than `tolerance`
// in a channel, and the mean difference.
function compare(a, b, tolerance) {
  return page.evaluate(async ({ a, b, tolerance }) => {
    const pixels = async png => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    let off = 0, sum = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(pa[i + c] - pb[i + c]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > tolerance) off++;
    }
    return { off: off / (pa.length / 4), mean: sum / (3 * pa.length / 4) };
  }, { a: a.toString('base64'), b: b.toString('base64'), tolerance });
}

// The layer stopped at a moment of the page's clock, and then the canvas drawn whole at
// that moment, with the layer off: how the two pictures of the sun differ. The layer
// comes back after.
async function layerAgainstCanvas() {
  const clip = await aroundTheSun();
  const at = await page.evaluate(() => {
    const t = performance.now();
    for (const animation of window.chitayka.scenery.animations) {
      const local = t - animation.startTime;
      animation.pause();
      animation.currentTime = local;
    }
    return t;
  });
  const inLayer = await page.screenshot({ clip });
  await page.evaluate(t => {
    const game = window.chitayka.game;
    game.playScenery(false);
    game.redrawAll();
    game.frame(t / 1000);
  }, at);
  assert.equal(await layerShown(), false);
  const onCanvas = await page.screenshot({ clip });
  await page.evaluate(() => window.chitayka.playScenery(true));
  await waitFor('window.chitayka.scenery.shown', 'the layer again');
  return compare(inLayer, onCanvas, 48);
}

describe('the turning sun in a browser', () => {
  before(async () => {
    server = await serve();
    browser = await launch({ width: 1280, height: 800, touch: true });
    page = browser.context.pages()[0] || await browser.context.newPage();
    page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', error => errors.push(error.message));
    await page.goto(server.url);
    await waitFor('window.chitayka && window.chitayka.timing.menuComplete !== null', 'the menu with its pictures', 20000);
    await waitFor(`performance.now() > window.chitayka.timing.firstFrame + ${TRAIN_STOPPED_MS}`, 'the train to stop', 20000);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  it('plays the sun in a layer of running animations and runs no frame for it', async () => {
    assert.ok(await layerShown(), 'the sun is in its layer');
    const layer = await page.evaluate(() => {
      const element = document.querySelector('.scenery');
      return {
        hidden: element.getAttribute('aria-hidden'),
        touches: getComputedStyle(element).pointerEvents,
        running: document.getAnimations().filter(a => a.playState === 'running').length,
      };
    });
    assert.equal(layer.hidden, 'true');
    assert.equal(layer.touches, 'none', 'touches fall through to the canvas');
    assert.equal(layer.running, 13, 'the rays turn and each of the twelve pulses');
    const clip = await aroundTheSun();
    const before = await counts();
    const first = await page.screenshot({ clip });
    await page.waitForTimeout(2000);
    const second = await page.screenshot({ clip });
    const after = await counts();
    assert.deepEqual(after, before, 'no frame ran and the canvas was not drawn');
    const moved = await compare(first, second, 40);
    assert.ok(moved.off > 0.01, `the sun moved meanwhile (${(100 * moved.off).toFixed(1)} % of its pixels)`);
  });

  it('shows the sun as the canvas draws it', async () => {
    const alike = await layerAgainstCanvas();
    assert.ok(alike.off < 0.01 && alike.mean < 2,
              `${(100 * alike.off).toFixed(2)} % of the pixels differ, by ${alike.mean.toFixed(2)} on average`);
  });

  it('brings the sun back to the canvas while the information panel lies over it', async () => {
    await tap('@InfoButton');
    await page.waitForTimeout(1500);
    assert.equal(await layerShown(), false, 'the panel is over the sun');
    const before = await counts();
    await page.waitForTimeout(500);
    const after = await counts();
    assert.ok(after.drawn - before.drawn >= 10, `the sun turns on the canvas (${after.drawn - before.drawn} frames)`);
    await tap('@InfoPanel/CloseButton');
    await waitFor('window.chitayka.scenery.shown', 'the sun in its layer once the panel has gone', 5000);
  });

  it('leaves the console without errors', () => {
    assert.deepEqual(errors, []);
  });
});
