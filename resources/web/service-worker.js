// Keeps one build of the page for visits with no network, whole: every file of it, each checked
// against the build's own list before it is kept, in a cache named after the build.
// scripts/web/stamp-worker.sh writes the list in; a new build is a new worker, since the browser
// compares the worker's bytes at each visit. It waits until the page that runs the old build has
// everything it needs, and then takes over, so that the next visit starts the new build and no
// visit gets files of two.
const FILES = @FILES@;
const CACHE = 'velkotvar ' + self.registration.scope + ' @BUILD@';
const OURS = 'velkotvar ' + self.registration.scope + ' ';

async function hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function keep(cache, name) {
  // Past the browser's cache, which may hold a file of another build.
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(name + ': ' + response.status);
  if ((await hex(await response.clone().arrayBuffer())) !== FILES[name]) {
    throw new Error(name + ' is not the file of this build');
  }
  await cache.put(name, response);
}

self.addEventListener('install', (event) => {
  // A build the server does not hold whole (an upload half done) is not kept: the next visit
  // tries again, and the old build goes on meanwhile.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(Object.keys(FILES).map((name) => keep(cache, name))).catch(async (error) => {
      await caches.delete(CACHE);
      throw error;
    })));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
      .filter((name) => name.startsWith(OURS) && name !== CACHE)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const page = url.pathname === new URL(self.registration.scope).pathname;
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(page ? 'index.html' : request, { ignoreVary: true }))
      .then((kept) => kept || fetch(request)));
});
