// Keeps the game playable offline. Online, every request goes to the network (the server answers 304
// while a file is unchanged), so a new build is what the next visit gets; the copy kept here is used
// only when the network fails. The page registers this worker with the build's id (a hash of the
// game's binary) in its address, so each build installs its own cache and removes the older ones.
'use strict';

const CACHE_PREFIX = 'dronepatrol-';
const BUILD = new URL(self.location.href).searchParams.get('build') || 'unversioned';
const CACHE = CACHE_PREFIX + BUILD;

const GAME_FILES = [
    './',
    'index.html',
    'shell.js',
    'shell.css',
    'manifest.webmanifest',
    'icons/icon-192.png',
    'icons/icon-512.png',
    'dronepatrol.js',
    'dronepatrol.wasm',
];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches.open(CACHE).then((cache) => cache.addAll(GAME_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(CACHE_PREFIX) && name !== CACHE) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

// Stores a fresh response unless the kept copy is the same file already.
async function keep(cache, request, response) {
    const kept = await cache.match(request);
    const tag = response.headers.get('ETag');
    if (kept && tag && kept.headers.get('ETag') === tag) {
        return;
    }
    await cache.put(request, response);
}

async function networkFirst(event) {
    const request = event.request;
    try {
        const response = await fetch(request);
        if (response.ok && response.type === 'basic') {
            const copy = response.clone();
            event.waitUntil(caches.open(CACHE).then((cache) => keep(cache, request, copy)));
        }
        return response;
    } catch (error) {
        // A page address with parameters (?script=..., ?seed=...) is the same page.
        const kept =
            await caches.match(request, {ignoreSearch: request.mode === 'navigate', cacheName: CACHE});
        if (kept) {
            return kept;
        }
        throw error;
    }
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(networkFirst(event));
});
