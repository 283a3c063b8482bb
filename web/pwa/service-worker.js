// Keeps the page playable with the network off. Installing caches every file of this build
// under one name; pages are then served from that cache. A new build has a new name, and its
// worker replaces the old cache whole, so a script and a wasm of two builds never meet.
const CACHE = 'lockstep-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  // 'reload' skips the browser's HTTP cache: the files must be this build's.
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith('lockstep-') && n !== CACHE)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page's options ride in its query (?stage=2): the same cached page serves them all.
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(event.request)));
});
