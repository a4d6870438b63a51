// The browser edition's speed in headless Chromium on a local server:
//   - from navigation to the launcher's first frame (a fresh browser context,
//     so nothing is cached), 20 loads; then with the CPU slowed 4x, and with
//     the CPU slowed 4x on a 1.6 Mb/s link with 150 ms latency;
//   - from a key's keydown event to the program's next frame drawn into the
//     page, over a few hundred keys through the launcher, the tutor's menus,
//     pop-ups and the calculator's form;
//   - the size of the WebAssembly, raw, gzipped and with brotli.
// TALVOR_BENCH_LOADS=N takes N loads instead of 20 (a quarter of them on the
// slow link).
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
  return "p50 " + Percentile(values, 50).toFixed(2) + " ms, p95 " + Percentile(values, 95).toFixed(2) +
         " ms, max " + Math.max.apply(null, values).toFixed(2) + " ms (n = " + values.length + ")";
}

// A link of 1.6 Mb/s down, 750 kb/s up, 150 ms latency (DevTools' "Fast 3G"
// but for the latency): bytes per second.
const kSlowLink = { download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 };

async function FirstFrames(env, loads, slowdown) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await env.browser.createBrowserContext();
    const page = await context.newPage();
    if (slowdown && slowdown.cpu) await page.emulateCPUThrottling(slowdown.cpu);
    if (slowdown && slowdown.link) await page.emulateNetworkConditions(slowdown.link);
    await page.goto(env.url, { timeout: 60000 });
    await lib.WaitIdle(page);
    times.push(await page.evaluate("TalvorPage.stats.firstFrame"));
    await context.close();
  }
  return times;
}

async function KeyLatencies(env, rounds) {
  const page = await lib.OpenPage(env);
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
                (gzipped / 1024).toFixed(0) + " KB (limit 150 KB), brotli " +
                (brotli / 1024).toFixed(0) + " KB");
    const loads = Number(process.env.TALVOR_BENCH_LOADS || 20);
    const first = await FirstFrames(env, loads);
    console.log("web: navigation to the launcher's first frame: " + Summary(first) + " (limit 150 ms)");
    const slowCpu = await FirstFrames(env, loads, { cpu: 4 });
    console.log("web: first frame, CPU slowed 4x: " + Summary(slowCpu) + " (limit 250 ms)");
    const slowLink = await FirstFrames(env, Math.max(3, Math.round(loads / 4)),
                                       { cpu: 4, link: kSlowLink });
    console.log("web: first frame, CPU slowed 4x, 1.6 Mb/s link, 150 ms latency: " +
                Summary(slowLink) + " (limit 2000 ms)");
    const keys = await KeyLatencies(env, 5);
    console.log("web: key to new frame: " + Summary(keys) + " (limit p95 5 ms)");
  } finally {
    await env.close();
  }
})().catch(function (error) {
  console.error("web_page: " + error.message);
  process.exit(1);
});
