// What the browser test and the figures share: the built page served on this machine,
// and Debian's Chromium, headless, with a profile of its own and no network but this one.
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = join(root, 'build', 'web');

// Serves the site on a free port; resolves to { url, stop }.
export function serve(folder = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [join(root, 'tools', 'serve-web.py'), '--quiet', '--port', '0', folder],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.once('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', line => {
      const found = /http:\/\/localhost:(\d+)\//.exec(line);
      if (!found) return;
      const stop = () => new Promise(done => {
        if (server.exitCode !== null || server.signalCode !== null) return done();
        server.once('exit', () => done());
        server.kill();
      });
      resolve({ url: `http://localhost:${found[1]}/`, stop });
    });
  });
}

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch (e) {
    throw new Error('chromium is missing: run tools/deps.sh web');
  }
}

// A fresh headless Chromium with a fresh profile; resolves to { context, close, profile }.
// `args`: Chromium's own switches besides (a fake microphone, say).
export async function launch({ width = 1280, height = 800, scale = 1, touch = false, args = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'chitayka-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport: { width, height },
    deviceScaleFactor: scale,
    hasTouch: touch,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required', ...args],
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close, profile };
}

// What a test does with the page in front of it, as a finger and an eye would: waits for
// a condition, finds a target of the game in CSS pixels, taps it. `currentPage` answers
// the page the test drives now (it may open another).
export function drive(currentPage) {
  const waitFor = (condition, what, timeout = 10000) =>
    currentPage().waitForFunction(condition, null, { timeout }).catch(() => assert.fail(`timed out waiting for ${what}`));
  const locate = async target => {
    const at = await currentPage().evaluate(target => {
      const p = window.chitayka.game.locate(target);
      return p && { x: p.x / devicePixelRatio, y: p.y / devicePixelRatio };
    }, target);
    assert.ok(at, `${target} is on the screen`);
    return at;
  };
  const tap = async target => {
    const { x, y } = await locate(target);
    await currentPage().touchscreen.tap(x, y);
  };
  return { waitFor, locate, tap };
}
