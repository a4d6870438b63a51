// The browser edition's speed in headless Chromium on a local server that
// sends the site compressed, each figure beside its limit; the run fails
// when a limit is missed:
//   - the first frame (the launcher's screen painted in the page), median
//     of 11 loads each in a fresh browser context (nothing cached): at full
//     speed, with the CPU slowed 4x, and as on a low-end phone (CPU slowed
//     6x, a 400 kb/s link with 400 ms latency); beside it the time until
//     keys are acted on (the program waits for its first key);
//   - from a key's keydown event to the changed screen drawn into the page,
//     p95 over a few hundred keys through the launcher, the tutor's menus,
//     pop-ups and the calculator's form, at full speed and with the CPU
//     slowed 4x;
//   - the size of the WebAssembly, raw, gzipped and with brotli.
// TALVOR_BENCH_LOADS=N takes N loads instead of 11. Timings on a machine
// that other work loads are noisy: run it on a quiet one.
// Run by `make bench` after `make web`.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const lib = require("../tests/web/lib.js");

function Percentile(values, p) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  const index = Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1);
  return sorted[Math.max(0, index)];
}

function Summary(values) {
  return "p50 " + Percentile(values, 50).toFixed(1) + " ms, p95 " + Percentile(values, 95).toFixed(1) +
         " ms, max " + Math.max.apply(null, values).toFixed(1) + " ms (n = " + values.length + ")";
}

// A low-end phone's link: 400 kb/s both ways, 400 ms latency (bytes per second).
const kLowEndLink = { download: 400e3 / 8, upload: 400e3 / 8, latency: 400 };

const missed = [];
function Check(what, value, limit) {
  const ok = value <= limit;
  console.log("web: " + what + ": " + value.toFixed(1) + " ms (limit " + limit + " ms)" +
              (ok ? "" : "  MISSED"));
  if (!ok) missed.push(what);
}

// When the launcher's screen was first painted and when the program first
// waited for a key, from the start of the navigation. A screen written into
// the page before the program runs is painted with the page's first content.
async function Load(env, slowdown) {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  if (slowdown.cpu) await page.emulateCPUThrottling(slowdown.cpu);
  if (slowdown.link) await page.emulateNetworkConditions(slowdown.link);
  await page.goto(env.url, { timeout: 60000 });
  await lib.WaitIdle(page);
  const times = await page.evaluate(function () {
    const paint = performance.getEntriesByName("first-contentful-paint")[0];
    const s = TalvorPage.stats;
    const painted = paint ? paint.startTime : 0;
    // A screen written into the page by the build is there with the first
    // paint; a screen the program draws is there once it has drawn it.
    return { frame: s.prerendered ? painted : Math.max(painted, s.firstScreen), ready: s.ready };
  });
  await context.close();
  return times;
}

async function FirstFrames(env, label, loads, slowdown, limit) {
  const frames = [];
  const ready = [];
  for (let i = 0; i < loads; ++i) {
    const t = await Load(env, slowdown);
    frames.push(t.frame);
    ready.push(t.ready);
  }
  Check("first frame, " + label + ", median of " + loads, Percentile(frames, 50), limit);
  console.log("web:   (" + Summary(frames) + "); keys acted on from " + Summary(ready));
}

async function KeyLatencies(env, rounds, cpu) {
  const page = await lib.OpenPage(env);
  if (cpu) await page.emulateCPUThrottling(cpu);
  const scripts = [
    ["ArrowDown", "ArrowUp", "F1", "x", "F2", "1", "2", "+", "3", "=", "Escape"],
    ["Enter", "a", "ArrowDown", "ArrowDown", "ArrowUp", "F1", "x", "Escape", "b", "Escape", "Escape"],
    ["ArrowDown", "Enter", " ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight", "Enter",
     "1", "0", "Enter", "5", "Enter", "1", "0", "0", "0", "Enter", "Enter", "Enter", "Escape",
     "Escape", "ArrowUp"],
  ];
  await page.evaluate("TalvorPage.stats.keyLatencies.length = 0");
  for (let r = 0; r < rounds; ++r)
    for (const script of scripts)
      for (const key of script) await lib.Press(page, key);
  const latencies = await page.evaluate("TalvorPage.stats.keyLatencies");
  if (page.talvorErrors.length) throw new Error(page.talvorErrors.join("\n"));
  await page.close();
  return latencies;
}

(async function () {
  const env = await lib.Start();
  try {
    const wasm = fs.readFileSync(path.join(env.site, lib.SiteFile(env.site, "talvor.wasm")));
    const gzipped = zlib.gzipSync(wasm, { level: 9 }).length;
    const brotli = zlib.brotliCompressSync(wasm, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    console.log("web: talvor.wasm " + (wasm.length / 1024).toFixed(0) + " KB, gzipped " +
                (gzipped / 1024).toFixed(0) + " KB, brotli " + (brotli / 1024).toFixed(0) + " KB");
    const loads = Number(process.env.TALVOR_BENCH_LOADS || 11);
    await FirstFrames(env, "full speed", loads, {}, 150);
    await FirstFrames(env, "CPU slowed 4x", loads, { cpu: 4 }, 250);
    await FirstFrames(env, "low-end phone (CPU 6x, 400 kb/s, 400 ms latency)", loads,
                      { cpu: 6, link: kLowEndLink }, 2500);
    const fast = await KeyLatencies(env, 5);
    Check("key to changed screen, p95, full speed", Percentile(fast, 95), 5);
    console.log("web:   (" + Summary(fast) + ")");
    const slow = await KeyLatencies(env, 3, 4);
    Check("key to changed screen, p95, CPU slowed 4x", Percentile(slow, 95), 16);
    console.log("web:   (" + Summary(slow) + ")");
  } finally {
    await env.close();
  }
  if (missed.length) {
    console.error("web_page: limits missed: " + missed.join("; "));
    process.exit(1);
  }
})().catch(function (error) {
  console.error("web_page: " + error.message);
  process.exit(1);
});
