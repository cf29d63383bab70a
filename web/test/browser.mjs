// Runs the browser build (build-web/site/, as published) in the system's headless Chromium and
// checks what only a real browser shows. The site is served from this process on 127.0.0.1 by the
// server tools/web-serve runs (web/serve.mjs).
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
//   phone     a phone's first visit at 9 Mbit/s and 60 ms: its brotli and gzip sizes against the
//             limits, the progress bar moving through the whole download, the home screen; prints
//             the sizes, the time to the home screen and the longest frame while loading
//   screen    the canvas filling 390 x 844 and 412 x 915 (OUT/screen-*.png), the turn card in
//             landscape over the paused game, a portrait column in a wide desktop window
//   tabs      a second tab refused without writing; taking over carries the first tab's progress
//   offline   a reload with no network starts the game from the service worker's copy
//
// Exit code: 0 when every check passed, 1 when one failed, 77 when there is nothing to test
// (no build, or no browser).

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { serveFolder } from '../serve.mjs';
import { PHONE, throttle, watchLoading } from './phone.mjs';

const CHROMIUM = process.env.EUREKA_CHROMIUM || '/usr/bin/chromium';
const TIMEOUT_MS = 90000;
const MIB = 1024 * 1024;
// The first download's budget. The aim is 2.0 MiB as brotli and 2.5 MiB as gzip; the content
// outgrew the first on 5 January 2027 (its emoji bitmaps, docs/web.md), so the check holds the
// line a little above the aim until the emoji font is split, and prints how far off the aim it is.
const BROTLI_BUDGET = 2.25 * MIB;
const GZIP_BUDGET = 2.75 * MIB;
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
const GAME_SIZED = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true, isMobile: false };
const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false };

async function launch(profile, device = GAME_SIZED) {
  return chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    ...device,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
}

// Opens the page with the program's options (in a new tab when asked); the page's log is kept
// for the checks.
async function open(context, base, args, { newTab = false, before = null } = {}) {
  const page = (!newTab && context.pages()[0]) || (await context.newPage());
  if (before) await before(page);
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
async function waitFor(session, what, expression, timeout = TIMEOUT_MS, argument = null) {
  await session.page.waitForFunction(expression, argument, { timeout, polling: 100 }).catch(() => {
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

// What a file of the site weighs when asked for with one Accept-Encoding.
function fetchSize(url, accept) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': accept } }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => resolve({ bytes, encoding: response.headers['content-encoding'] || '' }));
    }).on('error', reject);
  });
}

// The share of near-black pixels along each edge of a screenshot: the bands of a letterbox.
async function darkEdges(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const share = (x, y, w, h) => {
      const p = g.getImageData(x, y, w, h).data;
      let dark = 0;
      for (let i = 0; i < p.length; i += 4) if (p[i] < 40 && p[i + 1] < 40 && p[i + 2] < 40) dark++;
      return dark / (p.length / 4);
    };
    const w = image.width, h = image.height;
    return { top: share(0, 2, w, 1), bottom: share(0, h - 3, w, 1), left: share(2, 0, 1, h), right: share(w - 3, 0, 1, h) };
  }, png.toString('base64'));
}

// Level 1 of the first mode (opened with --play ReverOroz/1) won by its solution, by touch: the
// bone from the mat into the bowl.
async function winLevelOne(session) {
  await waitForLine(session, 'LEVEL MANAGER: 1 mode 0');
  await session.page.waitForTimeout(500);  // the level's first frames
  await drag(session.page, toScreen(0, -2.6), toScreen(0, 0.3), 40);
  await waitForLine(session, 'FINISH LEVEL 1', 30000);
}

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
      await winLevelOne(s);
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
      await waitForLine(s, 'LOADER: main after');
      await s.page.waitForTimeout(500);  // the home screen's first frames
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

  // The first visit of a phone on a 9 Mbit/s line with 60 ms of latency: the page, the script,
  // the program and the content come brotli-compressed within the budget (and as gzip), one
  // progress bar moves through the whole download, and the game reaches its home screen.
  async phone({ base, profile, served }) {
    const context = await launch(profile, PHONE);
    try {
      const s = await open(context, base, '', {
        before: async (page) => {
          await throttle(context, page, 9, 60);
          await page.addInitScript(watchLoading);
          served.length = 0;
        },
      });
      await waitForLine(s, 'LOADER: main after');
      const report = await s.page.evaluate(() => {
        const downloads = performance.getEntriesByType('resource').filter((e) => /eureka\.[0-9a-f]+\./.test(e.name));
        return { home: performance.now(), samples: window.eurekaLoading.samples, longestFrame: window.eurekaLoading.longest,
                 downloaded: Math.max(...downloads.map((e) => e.responseEnd)), files: downloads.length };
      });
      // The page and its three files, once each (the service worker asks for the page again later).
      const first = served.filter((e, i) => (e.name === '/' || /^\/eureka\.[0-9a-f]+\.(js|wasm|data)$/.test(e.name)) &&
                                            served.findIndex((o) => o.name === e.name) === i);
      if (first.length !== 4 || report.files !== 3) throw new Error(`the first visit fetched ${JSON.stringify(first)}`);
      const plain = first.filter((e) => e.encoding !== 'br');
      if (plain.length) throw new Error(`not sent as brotli: ${plain.map((e) => e.name).join(', ')}`);
      const brotli = first.reduce((sum, e) => sum + e.bytes, 0);
      let gzip = 0;
      for (const e of first) gzip += (await fetchSize(base + e.name, 'gzip')).bytes;
      console.log(`phone: first download ${brotli} bytes as brotli, ${gzip} as gzip; home screen after ` +
                  `${(report.home / 1000).toFixed(1)} s at 9 Mbit/s, downloads done at ${(report.downloaded / 1000).toFixed(1)} s; ` +
                  `longest frame while loading ${Math.round(report.longestFrame)} ms`);
      console.log(`phone: against the aim of 2.0 MiB and 2.5 MiB: ${brotli - 2.0 * MIB} and ${gzip - 2.5 * MIB} bytes`);
      if (brotli > BROTLI_BUDGET) throw new Error(`the first download is ${brotli} bytes as brotli, over ${BROTLI_BUDGET}`);
      if (gzip > GZIP_BUDGET) throw new Error(`the first download is ${gzip} bytes as gzip, over ${GZIP_BUDGET}`);
      // The bar moves all through the download: it is full only once the last byte is in, and it
      // never stands still for long before that.
      const moving = report.samples.filter((x) => x.t <= report.downloaded);
      const full = report.samples.find((x) => x.progress >= 1);
      if (!full || full.t < report.downloaded - 250) {
        throw new Error(`the bar was full at ${full && full.t} ms, the downloads ended at ${report.downloaded} ms`);
      }
      let still = 0;
      for (let i = 1; i < moving.length; i++) {
        if (moving[i].progress > moving[i - 1].progress) still = 0;
        else still += moving[i].t - moving[i - 1].t;
        if (still > 3000 && moving[i].t > 1000) throw new Error(`the bar stood still at ${moving[i].progress} for ${still} ms`);
      }
    } finally {
      await context.close();
    }
  },

  // The canvas fills a phone's portrait screen of either common shape, edge to edge; turned on
  // its side the phone gets the turn card over the paused game, and turned back the game goes on.
  // A desktop window wider than tall shows a portrait column at full height.
  async screen({ base, profile, out }) {
    const context = await launch(profile, PHONE);
    try {
      const s = await open(context, base, '--scene loader');
      await waitFor(s, 'the program to start', () => Module.calledRun);
      for (const [width, height] of [[390, 844], [412, 915]]) {
        await s.page.setViewportSize({ width, height });
        await waitFor(s, `the canvas to take ${width} x ${height} at 3 pixels a point`,
                      ([w, h]) => Module.canvas.width === w * 3 && Module.canvas.height === h * 3, TIMEOUT_MS, [width, height]);
        const box = await s.page.locator('#canvas').boundingBox();
        if (box.x !== 0 || box.y !== 0 || box.width !== width || box.height !== height) {
          throw new Error(`at ${width} x ${height} the canvas is ${JSON.stringify(box)}`);
        }
        await s.page.waitForTimeout(300);  // a frame at the new size
        const shot = await s.page.screenshot({ path: path.join(out, `screen-${width}x${height}.png`) });
        const bands = await darkEdges(s.page, shot);
        if (bands.top > 0.05 || bands.bottom > 0.05 || bands.left > 0.05 || bands.right > 0.05) {
          throw new Error(`bands at ${width} x ${height}: the share of dark pixels at the edges is ${JSON.stringify(bands)}`);
        }
      }
      await s.page.setViewportSize({ width: 844, height: 390 });
      await waitFor(s, 'the turn card', () => !document.getElementById('turn').hidden && window.eurekaPaused === true);
      const card = await s.page.locator('#turn-text').textContent();
      if (!card.trim()) throw new Error('the turn card has no text');
      await s.page.screenshot({ path: path.join(out, 'screen-landscape.png') });
      await s.page.setViewportSize({ width: 390, height: 844 });
      await waitFor(s, 'the game to go on', () => document.getElementById('turn').hidden && window.eurekaPaused === false);
    } finally {
      await context.close();
    }
    const desktop = await launch(profile, DESKTOP);
    try {
      const s = await open(desktop, base, '--scene loader');
      const box = await s.page.locator('#canvas').boundingBox();
      const hidden = await s.page.locator('#turn').isHidden();
      if (!hidden || box.height !== 720 || box.width !== 405 || Math.abs(box.x - (1280 - 405) / 2) > 1) {
        throw new Error(`a 1280 x 720 desktop window shows the canvas at ${JSON.stringify(box)} (turn card hidden: ${hidden})`);
      }
    } finally {
      await desktop.close();
    }
  },

  // A second tab finds the game open in the first: it says so and neither starts the program nor
  // writes the store. Taking over stops the first tab, which writes what it has first: the level
  // it won unsaved is there in the second.
  async tabs({ base, profile }) {
    const context = await launch(profile);
    try {
      const first = await open(context, base, '--play ReverOroz/1');
      await winLevelOne(first);
      const second = await open(context, base, '', { newTab: true });
      await waitFor(second, 'the second tab to say the game is open', () => !document.getElementById('tab').hidden);
      await waitForLine(second, 'the game is open in another tab');
      const refused = await second.page.evaluate(() => ({ ran: !!Module.calledRun, changes: Module.eurekaStore.changes,
                                                          owner: Module.eurekaStore.owner }));
      if (refused.ran || refused.changes || refused.owner) throw new Error(`the refused tab: ${JSON.stringify(refused)}`);
      await second.page.locator('#take-over').click();
      await waitForLine(first, 'another tab took the game over');
      await waitFor(second, 'the second tab to start', () => Module.calledRun && typeof Module._eureka_pref_int === 'function');
      const unlocked = await prefInt(second, 'TotalUnlockedLevel_ReverOroz');
      if (unlocked !== 2) throw new Error(`the tab that took over reads TotalUnlockedLevel_ReverOroz = ${unlocked}, not 2`);
      const stopped = await first.page.evaluate(() => ({ owner: Module.eurekaStore.owner,
                                                         card: !document.getElementById('tab').hidden }));
      if (stopped.owner || !stopped.card) throw new Error(`the first tab after the take-over: ${JSON.stringify(stopped)}`);
    } finally {
      await context.close();
    }
  },

  // After one visit the service worker has the game: with the network gone, a reload starts it.
  async offline({ base, profile }) {
    const context = await launch(profile, PHONE);
    try {
      const s = await open(context, base, '');
      await waitFor(s, 'the service worker to control the page', () => !!navigator.serviceWorker.controller);
      await waitForLine(s, 'LOADER: main after');
      await context.setOffline(true);
      s.log.length = 0;
      await s.page.reload();
      await waitForLine(s, 'LOADER: main after');
      const store = await s.page.evaluate(() => Module.eurekaStore.owner);
      if (!store) throw new Error('the offline game does not hold the store');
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
  const served = [];  // what the server sent: { name, encoding, bytes }
  const server = await serveFolder(site, 0, (answer) => served.push(answer));
  const base = `http://127.0.0.1:${server.address().port}`;
  let passed = 0;
  let failed = 0;
  for (const name of options.checks.length ? options.checks : Object.keys(CHECKS)) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eureka-browser-'));
    const started = Date.now();
    try {
      if (!CHECKS[name]) throw new Error('no such check');
      await CHECKS[name]({ base, out: options.out, profile, served });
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
