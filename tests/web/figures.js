// Figures of the browser build, for the page served from localhost in headless
// Chromium with a cold cache (a fresh profile each run). Printed, never checked.
//   node tests/web/figures.js [RUNS]     (after ./web.sh or test.sh has built build/web)
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve, site } from './browser.js';

const runs = Number(process.argv[2] || 5);
const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : NaN;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1)];
};

function codeSize() {
  const code = readdirSync(site).filter(name => name.endsWith('.js') || name.endsWith('.wasm'));
  return code.reduce((sum, name) => sum + gzipSync(readFileSync(join(site, name)), { level: 9 }).length, 0);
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

const server = await serve();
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
              ' (goal < 3 MB; served uncompressed)');
  console.log(`menu frame while the rays turn, the game's work and its canvas calls: median ${median(last.frames).toFixed(2)} ms,` +
              ` 99th percentile ${percentile(last.frames, 99).toFixed(2)} ms, ${last.rate.toFixed(0)} frames a second`);
} finally {
  await server.stop();
}
