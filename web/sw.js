// The service worker: keeps this build's files, so that once the site has
// been visited it starts without the network too, and drops the files of
// earlier builds. scripts/site.js puts self.talvorSite (the build's version
// and its files) before this text. Every file but the page carries its content's
// hash in its name, so a kept file is never out of date; the page itself
// comes from the network while there is one, so that an update shows.
// The pages are the main page and the teacher's page.
"use strict";

const kPrefix = "talvor:" + self.registration.scope + ":";
const kCache = kPrefix + self.talvorSite.version;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(self.talvorSite.files);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(kPrefix) && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(function () {
      // The page asked for (the teacher's page, or the main page whatever
      // its query), else the main page.
      return caches.open(kCache).then(function (cache) {
        return cache.match(request, { ignoreSearch: true }).then(function (kept) {
          return kept || cache.match("./");
        });
      }).then(function (kept) { return kept || Response.error(); });
    }));
    return;
  }
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(request);
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
