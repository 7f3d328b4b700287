'use strict';
// Keeps one release of the game on the device, so that it starts again with no network: the
// page's files, the icons and the three versioned game files, in a cache named by the release.
// A new release installs its own cache beside the old one and takes over at once; the old cache
// goes when the new worker is active, and the open pages are told (offline.js shows a notice).

// scripts/web.sh writes the release over the next line (its file list and content key), so a
// new release is a new worker file; left as it is, the worker keeps and answers nothing.
const release = null;

const cachePrefix = 'countersteer-';
const cacheName = release ? cachePrefix + release.key : '';
const scopePath = new URL('./', self.location).pathname;

// A name carrying its content's hash never changes: the browser's HTTP cache may answer it.
const isVersioned = (name) => /\.[0-9a-f]{12}\.[a-z]+$/.test(name);

self.addEventListener('install', (event) => {
  if (!release) return;
  event.waitUntil(precache().then(() => self.skipWaiting()));
});

async function precache() {
  const cache = await caches.open(cacheName);
  await Promise.all(release.files.map(async (name) => {
    // The page's own files straight from the server, never an older copy the browser kept.
    const response = await fetch(new Request(name, { cache: isVersioned(name) ? 'default' : 'no-cache' }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    await cache.put(name, response);
  }));
}

self.addEventListener('activate', (event) => {
  if (!release) return;
  event.waitUntil(takeOver());
});

async function takeOver() {
  const names = await caches.keys();
  await Promise.all(names.filter((n) => n.startsWith(cachePrefix) && n !== cacheName).map((n) => caches.delete(n)));
  await self.clients.claim();
  const pages = await self.clients.matchAll({ type: 'window' });
  for (const page of pages) page.postMessage({ type: 'countersteer-release', version: release.version, key: release.key });
}

// The name inside the scope a request asks for, as the cache holds it, or '' when it is none
// of this release's files (those go to the network untouched).
function cachedName(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(scopePath)) return '';
  let name = url.pathname.slice(scopePath.length) || 'index.html';
  // A page that asks for the plain names (a loader of before) gets this release's copies.
  name = release.plain[name] || name;
  return release.files.includes(name) ? name : '';
}

self.addEventListener('fetch', (event) => {
  if (!release) return;
  const name = cachedName(event.request);
  if (!name) return;
  const icon = name.startsWith('icons/');
  event.respondWith(isVersioned(name) || icon ? cacheFirst(name, event.request) : networkFirst(name, event.request));
});

async function cacheFirst(name, request) {
  const cache = await caches.open(cacheName);
  return (await cache.match(name)) || fetch(request);
}

// The page's own files (index.html, build_files.js, ...) are asked of the server first, so a
// player online gets the newest; a network that fails or hangs gets the kept copy.
const networkWait = 6000;  // ms before a hanging network counts as none

async function networkFirst(name, request) {
  const cache = await caches.open(cacheName);
  try {
    const response = await withTimeout(fetch(request), networkWait);
    if (response.ok || response.status === 304) return response;
  } catch (error) {
    // No network: the kept copy below.
  }
  return (await cache.match(name)) || Response.error();
}

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('timed out')), ms);
    promise.then((value) => { clearTimeout(timer); resolve(value); }, (error) => { clearTimeout(timer); reject(error); });
  });
}
