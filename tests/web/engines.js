// The three browser engines the game meets, each driven the way it can be, behind one
// small face for the shared scenario (scenario.js):
//   open(url), reload(), evaluate(expression), click(x, y) and touch(x, y) in CSS pixels
//   of the page (fingerIsMouse: the driver's touch arrives as the mouse's events),
//   hide() and show() the page behind another tab (or cannotHide, why not),
//   consoleErrors() (what the driver heard the console say; null where it can't listen),
//   close().
// Chromium through Playwright (as the Chromium test does), Firefox ESR through
// puppeteer-core over WebDriver BiDi, WebKitGTK through its WebKitWebDriver and
// selenium-webdriver. Every one headless or on the display the test runs under, with a
// profile of its own.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { Pointer } from 'selenium-webdriver/lib/input.js';
import { launch as launchChromium } from './browser.js';
import { startSilentSoundServer } from './sound-server.js';

export const WIDTH = 1280;
export const HEIGHT = 800;

function commandPath(name, packageName) {
  try {
    return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
  } catch (e) {
    throw new Error(`${name} is missing: run tools/deps.sh web (it installs ${packageName})`);
  }
}

// hide() puts another tab in front of the page, show() closes it and brings the page back
// (WebKitGTK minimises its window instead: a tab it opens stays behind).
// A driver that cannot hide a page says why in cannotHide.
function anotherTab(openTab, page) {
  let other = null;
  return {
    hide: async () => {
      other = await openTab();
      await other.bringToFront();
    },
    show: async () => {
      await page.bringToFront();
      await other.close();
      other = null;
    },
  };
}

// What a Playwright page and a puppeteer page are driven by alike, and the console's errors they hear.
function drivenPage(page) {
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(error.message));
  return {
    open: url => page.goto(url),
    reload: () => page.reload(),
    evaluate: expression => page.evaluate(expression),
    click: (x, y) => page.mouse.click(x, y),
    touch: (x, y) => page.touchscreen.tap(x, y),
    consoleErrors: () => errors,
  };
}

async function chromium() {
  const browser = await launchChromium({ width: WIDTH, height: HEIGHT, touch: true });
  const page = browser.context.pages()[0] || await browser.context.newPage();
  return {
    ...drivenPage(page),
    cannotHide: 'Playwright\'s headless Chromium keeps a page behind another tab visible: the hidden page is checked in Chromium by lifecycle.test.js',
    close: () => browser.close(),
  };
}

async function firefox() {
  const sound = await startSilentSoundServer();
  const profile = mkdtempSync(join(tmpdir(), 'chitayka-firefox-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox',
      env: { ...process.env, ...sound.env },
      executablePath: commandPath('firefox-esr', 'firefox-esr'),
      headless: true,
      userDataDir: profile,
      defaultViewport: { width: WIDTH, height: HEIGHT },
      extraPrefsFirefox: {
        // No network but this machine's: no update checks, no telemetry, no captive-portal probes.
        'network.captive-portal-service.enabled': false,
        'app.update.auto': false,
        'datareporting.policy.dataSubmissionEnabled': false,
      },
    });
  } catch (e) {
    rmSync(profile, { recursive: true, force: true });
    await sound.stop();
    throw e;
  }
  const page = (await browser.pages())[0] || await browser.newPage();
  return {
    ...drivenPage(page),
    ...anotherTab(() => browser.newPage(), page),
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
      await sound.stop();
    },
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForDriver(url, driver, timeout = 15000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver exited with status ${driver.exitCode}`);
    try {
      if ((await fetch(`${url}/status`)).ok) return;
    } catch (e) { /* not listening yet */ }
    await new Promise(done => setTimeout(done, 100));
  }
  throw new Error('WebKitWebDriver did not start');
}

// WebKitGTK's own small browser, which its driver starts in automation mode.
function miniBrowserPath() {
  for (const folder of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib'])
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const path = join(folder, api, 'MiniBrowser');
      if (existsSync(path)) return path;
    }
  throw new Error('WebKitGTK\'s MiniBrowser is missing: run tools/deps.sh web (it installs webkit2gtk-driver)');
}

async function webkit() {
  if (!process.env.DISPLAY) throw new Error('WebKitGTK needs a display: run under xvfb-run');
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  // In a process group of its own with the MiniBrowser it starts: a browser whose page
  // crashed outlives its session, and would hold the test's output open for ever.
  const driverProcess = spawn(commandPath('WebKitWebDriver', 'webkit2gtk-driver'), [`--port=${port}`],
                              { stdio: ['ignore', 'ignore', 'inherit'], detached: true });
  const stopDriver = () => new Promise(done => {
    const running = driverProcess.exitCode === null && driverProcess.signalCode === null;
    if (running) driverProcess.once('exit', () => done());
    try {
      process.kill(-driverProcess.pid, 'SIGTERM');
    } catch (e) { /* the whole group has ended already */ }
    if (!running) done();
  });
  let driver;
  try {
    await waitForDriver(url, driverProcess);
    driver = await new Builder().usingServer(url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowserPath(), args: ['--automation'] },
    }).build();
    await driver.manage().window().setRect({ x: 0, y: 0, width: WIDTH, height: HEIGHT });
  } catch (e) {
    await stopDriver();
    throw e;
  }
  return {
    open: url => driver.get(url),
    reload: () => driver.navigate().refresh(),
    evaluate: expression => driver.executeScript(`return (${expression});`),
    click: async (x, y) => {
      await driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' }).press().release().perform();
    },
    hide: () => driver.manage().window().minimize(),
    show: () => driver.manage().window().setRect({ x: 0, y: 0, width: WIDTH, height: HEIGHT }),
    // WebKitGTK's driver takes a touch action but delivers it as the mouse's events.
    fingerIsMouse: true,
    touch: async (x, y) => {
      const finger = new Pointer('finger', Pointer.Type.TOUCH);
      await driver.actions().insert(finger, finger.move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' }),
                                    finger.press(), finger.release()).perform();
    },
    // This driver speaks no BiDi to listen with; the page's own record of its errors still counts.
    consoleErrors: () => null,
    close: async () => {
      await driver.quit().catch(() => {});
      await stopDriver();
    },
  };
}

export const engines = { chromium, firefox, webkit };
