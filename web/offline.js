// The page's service worker: the game plays without a network once it has been opened.
// Every request goes to the network first, so a new build is what the player gets whenever
// the server answers; what it answered is kept, and answers when it cannot be reached.

const kCache = 'upturn-page';
// The page's files (the build's site folder), kept when the worker is installed: the first
// load fetched them before the worker was there to keep them.
const kPage = ['./', 'index.html', 'upturn.js', 'upturn.wasm', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'];

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kPage)));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const kept = response.clone();
          event.waitUntil(caches.open(kCache).then((cache) => cache.put(request, kept)));
        }
        return response;
      })
      .catch(() =>
        caches.open(kCache)
          .then((cache) => cache.match(request, {ignoreSearch: true}))
          .then((kept) => kept || Response.error())));
});
