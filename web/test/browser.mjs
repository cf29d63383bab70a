// Runs the browser build (build-web/) in the system's headless Chromium and checks what only a
// real browser shows. The page is served from this process on 127.0.0.1.
//
//   node web/test/browser.mjs --build DIR --out DIR CHECK...
//
//   showcase  the showcase scene's frame 60, written by the program itself (OUT/showcase.png,
//             compared with the native picture by the caller), and the page (OUT/showcase-page.png)
//   play      level 1 of the first mode: a touch drags the bone into the bowl and the level is won,
//             the win is in the store when the program says so and the browser's storage holds it
//             once the page says it is saved; the browser is closed, started again on the same
//             profile, and the game's start (OUT/start.png) sees the win
//   back      the browser's back gesture reaches the game as the back key and the page stays
//
// Exit code: 0 when every check passed, 1 when one failed, 77 when there is nothing to test
// (no build, or no browser).

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { serveFolder } from '../serve.mjs';

const CHROMIUM = process.env.EUREKA_CHROMIUM || '/usr/bin/chromium';
const TIMEOUT_MS = 90000;
let chromium;  // playwright-core's, loaded once there is something to test

function parseArguments(argv) {
  const options = { build: 'build-web', out: os.tmpdir(), checks: [] };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--build') options.build = argv[++i];
    else if (argv[i] === '--out') options.out = argv[++i];
    else options.checks.push(argv[i]);
  }
  return options;
}

// A phone-sized window of the game's own size, so the canvas shows the game at 1:1.
async function launch(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: { width: 540, height: 960 },
    deviceScaleFactor: 1,
    hasTouch: true,
    isMobile: false,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
}

// Opens the page with the program's options; the page's log is kept for the checks.
async function open(context, base, args) {
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  const query = args ? '?args=' + encodeURIComponent(args) : '';
  await page.goto(base + '/' + query);
  return { page, log };
}

async function waitForLine(session, line, timeout = TIMEOUT_MS) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (session.log.some((l) => l.includes(line))) return;
    await session.page.waitForTimeout(100);
  }
  throw new Error(`no "${line}" in the page's log:\n  ${session.log.slice(-30).join('\n  ')}`);
}

// IndexedDB's callbacks need real time to pass (no virtual time budget): poll with a timeout.
async function waitFor(session, what, expression, timeout = TIMEOUT_MS) {
  await session.page.waitForFunction(expression, null, { timeout, polling: 100 }).catch(() => {
    throw new Error(`${what}: not after ${timeout / 1000} s; the page's log:\n  ${session.log.slice(-30).join('\n  ')}`);
  });
}

async function prefInt(session, key) {
  return session.page.evaluate((k) => Module.ccall('eureka_pref_int', 'number', ['string', 'number'], [k, -1]), key);
}

// A finger's drag on the canvas, in the game's pixels (y down from the top), through the
// browser's own touch events.
async function drag(page, from, to, steps) {
  const cdp = await page.context().newCDPSession(page);
  const box = await page.locator('#canvas').boundingBox();
  const at = (p) => ({ x: box.x + (p.x * box.width) / 540, y: box.y + (p.y * box.height) / 960, id: 1 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(from)] });
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(16);
    const t = i / steps;
    const p = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(p)] });
  }
  await page.waitForTimeout(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// World units of the game's camera (5 units from the centre to the top) to the game's pixels.
const toScreen = (x, y) => ({ x: 270 + x * 96, y: 480 - y * 96 });

const CHECKS = {
  async showcase({ base, out, profile }) {
    const context = await launch(profile);
    try {
      const s = await open(context, base, '--scene showcase --frames 60 --prefs /tmp/showcase.db --screenshot /tmp/showcase.png');
      await waitFor(s, 'the showcase run to end', () => typeof Module.exitCode === 'number');
      const code = await s.page.evaluate(() => Module.exitCode);
      if (code !== 0) throw new Error(`the program ended with ${code}:\n  ${s.log.join('\n  ')}`);
      const png = await s.page.evaluate(() => Array.from(Module.FS.readFile('/tmp/showcase.png')));
      fs.writeFileSync(path.join(out, 'showcase.png'), Buffer.from(png));
      await s.page.screenshot({ path: path.join(out, 'showcase-page.png') });
    } finally {
      await context.close();
    }
  },

  async play({ base, out, profile }) {
    let context = await launch(profile);
    try {
      const s = await open(context, base, '--play ReverOroz/1');
      await waitForLine(s, 'LEVEL MANAGER: 1 mode 0');
      await s.page.waitForTimeout(500);  // the level's first frames
      // The level's solution, by touch: the bone from the mat into the bowl.
      await drag(s.page, toScreen(0, -2.6), toScreen(0, 0.3), 40);
      await waitForLine(s, 'FINISH LEVEL 1', 30000);
      const unlocked = await prefInt(s, 'TotalUnlockedLevel_ReverOroz');
      if (unlocked !== 2) throw new Error(`the store holds TotalUnlockedLevel_ReverOroz = ${unlocked} after the win, not 2`);
      await waitFor(s, 'the store to be saved in the browser', () => Module.eurekaStoreSaved());
      const failed = await s.page.evaluate(() => Module.eurekaStore.failed);
      if (failed) throw new Error('saving failed: ' + failed);
    } finally {
      await context.close();
    }
    // A new browser on the same profile: the game's start, with the win read back.
    context = await launch(profile);
    try {
      const s = await open(context, base, '');
      await waitFor(s, 'the program to start', () => typeof Module._eureka_pref_int === 'function' && Module.calledRun);
      await waitForLine(s, 'MAIN', 30000).catch(() => {});
      await s.page.waitForTimeout(3000);  // the loader's animation into the home screen
      await s.page.screenshot({ path: path.join(out, 'start.png') });
      const unlocked = await prefInt(s, 'TotalUnlockedLevel_ReverOroz');
      if (unlocked !== 2) throw new Error(`after the browser was started again the store holds ${unlocked}, not 2`);
    } finally {
      await context.close();
    }
  },

  async back({ base, profile }) {
    const context = await launch(profile);
    try {
      const s = await open(context, base, '--scene showcase');
      await waitFor(s, 'the program to start', () => Module.calledRun);
      await s.page.waitForTimeout(500);
      const url = s.page.url();
      await s.page.goBack({ timeout: 2000 }).catch(() => {});  // stays on the page: no navigation ends
      if (s.page.url() !== url) throw new Error(`going back left the page for ${s.page.url()}`);
      await waitForLine(s, 'back gesture', 5000);
    } finally {
      await context.close();
    }
  },
};

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const site = path.join(options.build, 'site');
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.log(`browser: no browser build in ${options.build} (tools/web-build makes it); nothing tested`);
    return 77;
  }
  if (!fs.existsSync(CHROMIUM)) {
    console.log(`browser: no ${CHROMIUM} (tools/setup --web installs it); nothing tested`);
    return 77;
  }
  try {
    ({ chromium } = await import('playwright-core'));
  } catch (error) {
    console.log(`browser: no playwright-core (tools/setup --web installs it): ${error.message}; nothing tested`);
    return 77;
  }
  fs.mkdirSync(options.out, { recursive: true });
  const server = await serveFolder(site);
  const base = `http://127.0.0.1:${server.address().port}`;
  let passed = 0;
  let failed = 0;
  for (const name of options.checks.length ? options.checks : Object.keys(CHECKS)) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eureka-browser-'));
    const started = Date.now();
    try {
      if (!CHECKS[name]) throw new Error('no such check');
      await CHECKS[name]({ base, out: options.out, profile });
      passed++;
      console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed++;
      console.log(`FAILED ${name}: ${error.message}`);
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  server.close();
  console.log(`${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exitCode = await main();
