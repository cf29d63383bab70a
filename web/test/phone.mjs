// A phone for the browser checks (web/test/browser.mjs) and the start-up benchmark
// (bench/web_startup.mjs): its screen, its network, and what the page's loading looks like.

// A phone as players hold it: its screen's shape and density, touch, a phone's browser.
export const PHONE = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
};
// A phone's network: `mbit` Mbit/s each way and `latency` ms on every request.
export async function throttle(context, page, mbit, latency) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency, downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 8 });
}

// In the page before it loads: the progress bar's value every 50 ms and the longest gap between
// two frames the browser drew, until the game's loader hands over.
export function watchLoading() {
  const loading = { samples: [], longest: 0 };
  window.eurekaLoading = loading;
  const sample = setInterval(() => {
    if (window.Module && Module.eurekaProgress) loading.samples.push({ t: performance.now(), progress: Module.eurekaProgress() });
  }, 50);
  let last = 0;
  const frame = (t) => {
    if (last) loading.longest = Math.max(loading.longest, t - last);
    last = t;
    if (!loading.done) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  console.log = ((log) => (...a) => {
    if (String(a[0]).includes('LOADER: main after') && !loading.done) {
      loading.done = true;
      loading.home = performance.now();
      clearInterval(sample);
    }
    log(...a);
  })(console.log);
}


// playwright-core's Chromium driver, from this folder's node packages (tools/setup --web).
export async function loadChromium() {
  return (await import('playwright-core')).chromium;
}
