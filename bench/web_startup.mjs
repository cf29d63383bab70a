// The browser build's first start on a phone (web/test/phone.mjs): for each site folder and each
// line speed, a fresh browser profile opens the page; printed are the bytes sent, the time to the
// game's home screen and the longest frame while loading. Folders without .br/.gz files are sent
// as they are, as a plain static server would.
//
//   node bench/web_startup.mjs [--mbit 9,1.6] [--latency 60] [NAME=]FOLDER...
//   node bench/web_startup.mjs before=/tmp/old-build after=build-web/site
//
// With --frames SCENE it times frames instead: the scene runs 600 frames with no throttling, and
// printed are the mean and the 95th percentile of the time the program's frame takes (its
// animation-frame callback), for comparing builds (-Os against -O3).

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveFolder } from '../web/serve.mjs';
import { PHONE, loadChromium, throttle, watchLoading } from '../web/test/phone.mjs';

const CHROMIUM = process.env.EUREKA_CHROMIUM || '/usr/bin/chromium';
const options = { mbit: [9, 1.6], latency: 60, sites: [], frames: '' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i++) {
  if (argv[i] === '--mbit') options.mbit = argv[++i].split(',').map(Number);
  else if (argv[i] === '--latency') options.latency = Number(argv[++i]);
  else if (argv[i] === '--frames') options.frames = argv[++i];
  else {
    const [name, folder] = argv[i].includes('=') ? argv[i].split('=') : [path.basename(argv[i]), argv[i]];
    options.sites.push({ name, folder });
  }
}
if (!options.sites.length) options.sites.push({ name: 'site', folder: 'build-web/site' });
const chromium = await loadChromium();

// A fresh phone browser on the folder; `run(page, base)` gets it and the server's log.
async function withPhone(folder, run) {
  const served = [];
  const server = await serveFolder(folder, 0, (answer) => served.push(answer));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eureka-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, ...PHONE,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    return await run(page, `http://127.0.0.1:${server.address().port}`, served, context);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function firstStart(folder, mbit) {
  return withPhone(folder, async (page, base, served, context) => {
    await throttle(context, page, mbit, options.latency);
    await page.addInitScript(watchLoading);
    await page.goto(`${base}/?nosw`);
    await page.waitForFunction(() => window.eurekaLoading && window.eurekaLoading.home, null, { timeout: 600000, polling: 200 });
    const loading = await page.evaluate(() => window.eurekaLoading);
    const files = {};
    for (const e of served) if (!(e.name in files)) files[e.name] = e;
    return { home: loading.home / 1000, longest: loading.longest, files: Object.values(files) };
  });
}

// The time inside each animation-frame callback: the program's frame, as the page cannot see it
// otherwise (vsync hides it in the frame rate).
function timeCallbacks() {
  const times = [];
  window.eurekaFrameTimes = times;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    callback(t);
    times.push(performance.now() - start);
  });
}

function frameCost(folder, scene) {
  return withPhone(folder, async (page, base) => {
    await page.addInitScript(timeCallbacks);
    await page.goto(`${base}/?nosw&args=${encodeURIComponent(`--scene ${scene} --frames 600 --prefs /tmp/bench.db`)}`);
    await page.waitForFunction(() => typeof Module.exitCode === 'number', null, { timeout: 600000, polling: 200 });
    const times = (await page.evaluate(() => window.eurekaFrameTimes)).slice(60).sort((a, b) => a - b);  // warmed up
    return { mean: times.reduce((a, x) => a + x, 0) / times.length, p95: times[Math.floor(times.length * 0.95)] };
  });
}

for (const site of options.sites) {
  if (options.frames) {
    const cost = await frameCost(site.folder, options.frames);
    console.log(`${site.name}: ${options.frames} frames take ${cost.mean.toFixed(2)} ms on average, ${cost.p95.toFixed(2)} ms at the 95th percentile`);
    continue;
  }
  for (const mbit of options.mbit) {
    const run = await firstStart(site.folder, mbit);
    const bytes = run.files.reduce((sum, e) => sum + e.bytes, 0);
    console.log(`${site.name} at ${mbit} Mbit/s, ${options.latency} ms: home screen after ${run.home.toFixed(1)} s, ` +
                `longest frame while loading ${Math.round(run.longest)} ms, ${bytes} bytes sent`);
    for (const e of run.files) console.log(`  ${e.name} ${e.bytes} ${e.encoding || 'identity'}`);
  }
}
