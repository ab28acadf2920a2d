// How much of a processor core's main thread the menu takes in headless Chromium once
// the train has arrived (only the sun moves then), at full speed and with the processor
// slowed down as a tablet's is. Chromium counts the time its main thread spends on tasks
// (the Performance domain's TaskDuration): the game's work, the canvas drawing, and the
// compositing of each frame. Beside it, the processor time of the whole browser, all its
// processes (the compositor's threads, the display's, the GPU process's) from /proc, over
// the same span. Printed, never checked; chitayka-bench runs it.
//   node tests/web/menu-load.js [RUNS [SLOWDOWN...]]   (after ./web.sh or test.sh has built build/web)
// SITE=folder serves another build of the page in place of build/web.
// Each run waits until the page has fetched every file in the background (that work is
// the first visit's, not the menu's) and the train has stopped.
//
// One line per setting on standard error, for the benchmark to read:
//   browser menu, CPU slowed 1x: main thread 2.1 % (lowest 1.9, highest 2.4), 30.0 frames a second, ...,
//   whole browser 5.0 % of a core
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, serve, site } from './browser.js';

const runs = Number(process.argv[2] || 3);
const folder = process.env.SITE || site;
const TICKS_PER_SECOND = 100;  // the kernel's clock ticks in /proc/PID/stat, as Linux has them
const SETTLE_MS = 9000;   // the train takes 7 s to drive in and stop
const SAMPLE_MS = 15000;
const SLOWDOWNS = process.argv.length > 3 ? process.argv.slice(3).map(Number) : [1, 4];

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : NaN;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1)] : NaN;
};

// Every process of the browser started on `profile`: the one whose command line names the
// profile, and all that descend from it.
function browserProcesses(profile) {
  const parentOf = new Map(), named = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parentOf.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      if (readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes(`--user-data-dir=${profile}`)) named.push(Number(entry));
    } catch (e) { /* gone meanwhile */ }
  }
  const ours = new Set(named);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parentOf)
      if (!ours.has(pid) && ours.has(parent)) { ours.add(pid); grew = true; }
  }
  return [...ours];
}

// Processor seconds each of the processes has used, user and system.
function cpuSeconds(pids) {
  const used = new Map();
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      used.set(pid, (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND);
    } catch (e) { /* gone meanwhile */ }
  }
  return used;
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find(m => m.name === 'TaskDuration').value;
}

// One fresh browser on the menu; the share of a core over the sample, and the frames it drew.
async function oneRun(url, slowdown) {
  const browser = await launch({ width: 1280, height: 800 });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(url);
    await page.waitForFunction(() => window.chitayka && window.chitayka.timing.firstFrame !== null, null,
                               { timeout: 20000 });
    await page.waitForFunction(() => window.chitayka.fetchedAhead, null, { timeout: 120000 });
    await page.waitForFunction(wait => performance.now() > window.chitayka.timing.firstFrame + wait, SETTLE_MS,
                               { timeout: 120000 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.waitForTimeout(500);
    const framesBefore = await page.evaluate(() => window.chitayka.frames);
    const before = await taskSeconds(cdp);
    const cpuBefore = cpuSeconds(browserProcesses(browser.profile));
    const startedAt = Date.now();
    await page.waitForTimeout(SAMPLE_MS);
    const after = await taskSeconds(cdp);
    const cpuAfter = cpuSeconds(browserProcesses(browser.profile));
    const seconds = (Date.now() - startedAt) / 1000;
    let cpu = 0;
    for (const [pid, used] of cpuAfter) cpu += used - (cpuBefore.get(pid) || 0);
    const { frames, starts } = await page.evaluate(() => ({ frames: window.chitayka.frames,
                                                           starts: window.chitayka.frameStarts }));
    const drawn = frames - framesBefore;
    const recent = drawn > 0 ? starts.slice(-Math.min(drawn, starts.length)) : [];
    const gaps = recent.slice(1).map((at, i) => at - recent[i]);
    return { share: 100 * (after - before) / seconds, whole: 100 * cpu / seconds, rate: drawn / seconds, gaps };
  } finally {
    await browser.close();
  }
}

if (!existsSync(join(folder, 'index.html'))) {
  console.error('browser menu: skipped, build/web is missing (cmake --build --preset web && tools/web-site.sh build/web)');
  process.exit(0);
}
const server = await serve(folder);
try {
  for (const slowdown of SLOWDOWNS) {
    const measured = [];
    for (let i = 0; i < runs; i++) measured.push(await oneRun(server.url, slowdown));
    const shares = measured.map(m => m.share);
    const gaps = measured.flatMap(m => m.gaps);
    const f = v => v.toFixed(1);
    console.error(`browser menu, CPU slowed ${slowdown}x: main thread ${f(median(shares))} %` +
                  ` (lowest ${f(Math.min(...shares))}, highest ${f(Math.max(...shares))}),` +
                  ` ${f(median(measured.map(m => m.rate)))} frames a second,` +
                  ` between frames median ${f(median(gaps))} ms, 99th percentile ${f(percentile(gaps, 99))} ms,` +
                  ` whole browser ${f(median(measured.map(m => m.whole)))} % of a core` +
                  ` (lowest ${f(Math.min(...measured.map(m => m.whole)))}, highest ${f(Math.max(...measured.map(m => m.whole)))})`);
  }
} finally {
  await server.stop();
}
