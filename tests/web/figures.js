// Figures of the browser build, for the page served from localhost in headless
// Chromium with a cold cache (a fresh profile each run). Printed, never checked.
// Then a first visit as on a family's tablet on a slow connection: 1024 × 768 at pixel
// ratio 2, 150 ms round trip, 1.6 Mbit/s, the CPU slowed 4× (the DevTools protocol's
// throttling), and the page's memory after a minute on the menu.
//   node tests/web/figures.js [RUNS] [SITE]     (after ./web.sh or test.sh has built build/web)
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve, site } from './browser.js';

const runs = Number(process.argv[2] || 5);
const folder = process.argv[3] || site;
const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : NaN;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1)];
};

function codeSize() {
  const code = readdirSync(folder).filter(name => name.endsWith('.js') || name.endsWith('.wasm'));
  return code.reduce((sum, name) => sum + gzipSync(readFileSync(join(folder, name)), { level: 9 }).length, 0);
}

async function oneVisit(url, measureFrames) {
  const browser = await launch({ width: 1280, height: 800 });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.chitayka && window.chitayka.timing.menuComplete !== null,
                               null, { timeout: 20000 });
    const visit = await page.evaluate(() => {
      const { firstFrame, menuComplete } = window.chitayka.timing;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const bytes = entries.filter(e => e.responseEnd <= menuComplete).reduce((sum, e) => sum + e.transferSize, 0);
      return { firstFrame, menuComplete, bytes };
    });
    if (measureFrames) {
      // The train has come to rest; the sun's rays go on turning.
      await page.waitForTimeout(7000);
      const from = await page.evaluate(() => window.chitayka.frames);
      await page.waitForTimeout(3000);
      visit.frames = await page.evaluate(from => window.chitayka.frameTimes.slice(-(window.chitayka.frames - from)), from);
      visit.rate = visit.frames.length / 3;
    }
    return visit;
  } finally {
    await browser.close();
  }
}

// The memory of the page's renderer processes (its service worker's among them), found by
// the profile folder on their command lines: their private pages only. The shared ones (the
// browser's libraries) move between processes' shares as others map them, by tens of MiB.
function rendererMemory(profile) {
  let total = 0;
  for (const pid of readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!command.includes('--type=renderer') || !command.includes(profile)) continue;
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      for (const kind of ['Private_Clean', 'Private_Dirty']) {
        const kb = new RegExp(`^${kind}:\\s+(\\d+) kB`, 'm').exec(rollup);
        if (kb) total += Number(kb[1]) * 1024;
      }
    } catch (e) {
      // a process that ended meanwhile
    }
  }
  return total;
}

// A first visit on a slow connection and a slowed CPU; then a minute on the menu.
async function slowVisit(url) {
  const browser = await launch({ width: 1024, height: 768, scale: 2, touch: true });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.chitayka && window.chitayka.timing.firstFrame !== null,
                               null, { timeout: 60000, polling: 50 });
    const memoryAtFirstFrame = rendererMemory(browser.profile);
    await page.waitForFunction(() => window.chitayka.timing.menuComplete !== null, null, { timeout: 60000 });
    const visit = await page.evaluate(() => {
      const { firstFrame, menuComplete } = window.chitayka.timing;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const before = end => entries.filter(e => e.responseEnd <= end).reduce((sum, e) => sum + e.transferSize, 0);
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      return { firstFrame, menuComplete, firstPaint: paint ? paint.startTime : NaN,
               bytesToFirstFrame: before(firstFrame), bytesToMenu: before(menuComplete) };
    });
    await page.waitForTimeout(60000);
    visit.memoryGrowth = rendererMemory(browser.profile) - memoryAtFirstFrame;
    visit.memoryAtFirstFrame = memoryAtFirstFrame;
    return visit;
  } finally {
    await browser.close();
  }
}

const server = await serve(folder);
try {
  const visits = [];
  for (let i = 0; i < runs; i++) visits.push(await oneVisit(server.url, i === runs - 1));
  const last = visits[visits.length - 1];
  const ms = v => `${v.toFixed(0)} ms`;
  console.log(`runs (cold cache each): ${runs}`);
  console.log(`navigation to the first frame drawn, median: ${ms(median(visits.map(v => v.firstFrame)))}` +
              ` (goal < 150 ms; runs ${visits.map(v => v.firstFrame.toFixed(0)).join(', ')})`);
  console.log(`navigation to the menu complete with every picture, median: ${ms(median(visits.map(v => v.menuComplete)))}` +
              ` (goal < 300 ms; runs ${visits.map(v => v.menuComplete.toFixed(0)).join(', ')})`);
  console.log(`wasm and JavaScript, gzipped, without data: ${(codeSize() / 1024).toFixed(0)} KiB (goal < 1 MB)`);
  console.log(`bytes of a first visit until the menu is complete: ${(median(visits.map(v => v.bytes)) / 1024).toFixed(0)} KiB` +
              ' (goal < 3 MB)');
  console.log(`menu frame while the rays turn, the game's work and its canvas calls: median ${median(last.frames).toFixed(2)} ms,` +
              ` 99th percentile ${percentile(last.frames, 99).toFixed(2)} ms, ${last.rate.toFixed(0)} frames a second`);

  const slow = await slowVisit(server.url);
  const kb = bytes => `${(bytes / 1000).toFixed(0)} KB`;
  console.log('a first visit at 1024 × 768 × 2, 150 ms round trip, 1.6 Mbit/s, CPU slowed 4×:');
  console.log(`  first paint (the loading picture): ${ms(slow.firstPaint)}`);
  console.log(`  first menu frame: ${ms(slow.firstFrame)} (goal < 2.5 s)`);
  console.log(`  menu complete: ${ms(slow.menuComplete)} (goal < 4 s)`);
  console.log(`  bytes before the first frame: ${kb(slow.bytesToFirstFrame)} (goal < 500 KB); until the menu is complete: ${kb(slow.bytesToMenu)}`);
  console.log(`  the page's memory after 60 s on the menu: ${(slow.memoryGrowth / 2 ** 20).toFixed(1)} MiB above its first frame` +
              ` (${(slow.memoryAtFirstFrame / 2 ** 20).toFixed(0)} MiB then; goal < 20 MiB)`);
} finally {
  await server.stop();
}
