// The page's service worker: after the first visit the game starts from this cache, with or
// without a network. web/publish.mjs writes in the build and its files; a new build is a new
// worker, which caches the new files, takes over and drops the old cache. The player's saves are
// in IndexedDB, which no cache step touches.
const VERSION = %EUREKA_VERSION%;
const FILES = %EUREKA_FILES%;
const CACHE = 'eureka-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('eureka-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page and the worker itself are asked of the network first (a new build shows at once when
// online); the hashed files never change, so the cache answers them first.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const isPage = request.mode === 'navigate';
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = isPage ? './' : request;
    if (!isPage) {
      const hit = await cache.match(request, { ignoreSearch: false });
      if (hit) return hit;
    }
    try {
      const response = await fetch(request);
      if (isPage && response.ok) await cache.put('./', response.clone());
      return response;
    } catch (error) {
      const hit = await cache.match(key, { ignoreSearch: isPage });
      if (hit) return hit;
      throw error;
    }
  })());
});
