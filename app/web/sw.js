// Offline after the first visit: every file of the page is cached on install; requests are served
// from the cache first and refreshed from the network behind it, so a new build arrives on the
// next visit. The cache name changes with each build (scripts/web.sh stamps it).
const CACHE = 'scrub-in-@BUILD@';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon.svg',
  'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  e.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(e.request, { ignoreSearch: true });
    const fresh = fetch(e.request).then((r) => {
      if (r.ok && !url.search) cache.put(e.request, r.clone());
      return r;
    }).catch(() => undefined);
    return hit || (await fresh) || new Response('offline', { status: 503 });
  }));
});
