// The page's service worker: it keeps the page's files so that the installed page opens without
// a network. Every request goes to the network first and what comes back replaces the kept copy,
// so a new build replaces the cached one on the next visit; only when the network fails is the
// kept copy given.
'use strict';

const CACHE = 'dabwick-page';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'dabwick.js', 'dabwick.wasm',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (e) => {
  const request = e.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  e.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      e.waitUntil(caches.open(CACHE).then((c) => c.put(request, copy)));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
