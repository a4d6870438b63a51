// The site as a course relies on it: printed reports kept through a reload
// and a new visit, cleared only after a question; the monochrome switch at
// once, with the form and the reports where they were; leaving a running
// program asks first; a reload without the network after one visit; a host
// with a strict Content-Security-Policy; plain messages when the page cannot
// start; files named by their content and sent pre-compressed.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const lib = require("./lib.js");

const kTitle = "                    │  THE TALVOR SOFTWARE - VERSION 6.0   │                    ";
const kStrictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

async function Keys(page, keys) {
  for (const key of keys) await lib.Press(page, key);
}

// From the launcher into the calculator's time value form, up to the first figure.
async function OpenTimeValueForm(page) {
  await Keys(page, ["ArrowDown", "Enter", " ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight",
                    "Enter"]);
  assert.ok((await lib.Rows(page))[14].includes("Interest rate per period:"));
}

// The rest of the form (10 % unless a rate is typed already, 5 periods,
// 1000), its future value checked (1000 * 1.1^5 = 1610.51, 1000 * 1.07^5 =
// 1402.55), and PRINT.
async function FinishAndPrint(page, rateTyped) {
  if (!rateTyped) await Keys(page, ["1", "0", "Enter"]);
  await Keys(page, ["5", "Enter", "1", "0", "0", "0", "Enter", "Enter"]);
  const value = rateTyped ? "1402.55" : "1610.51";
  assert.strictEqual((await lib.Rows(page))[18],
                     "      Calculated -> Future value (at time t):    $   " + value + "                    ");
  await Keys(page, ["ArrowRight", "Enter"]);
}

function Printed(page) { return page.evaluate("TalvorPage.printedText()"); }
function Text(page, selector) { return page.$eval(selector, function (e) { return e.textContent; }); }
function Hidden(page, selector) { return page.$eval(selector, function (e) { return e.hidden; }); }

// The file the page's download link gives.
async function Download(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "talvor-downloads-"));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
    await page.click("#download");
    const file = path.join(folder, "LPT1.TXT");
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise(function (r) { setTimeout(r, 50); });
    assert.ok(fs.existsSync(file), "no LPT1.TXT downloaded");
    return fs.readFileSync(file, "utf8");
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Clicks `selector` and answers the dialog it opens; the dialog's message.
async function ClickAnswering(page, selector, accept) {
  const answered = new Promise(function (resolve) {
    page.once("dialog", async function (dialog) {
      const message = dialog.message();
      if (accept) await dialog.accept(); else await dialog.dismiss();
      resolve(message);
    });
  });
  await page.click(selector);
  return answered;
}

// Opens the page without waiting for the program; resolves with the notice
// it shows instead (or "" when the program starts).
async function NoticeOf(page, url) {
  await page.goto(url);
  await page.waitForFunction(function () {
    const notice = document.getElementById("notice");
    return (notice && !notice.hidden) || (window.TalvorPage && TalvorPage.idle());
  }, { timeout: 10000 });
  return page.$eval("#notice", function (n) { return n.hidden ? "" : n.textContent; });
}

test("printed reports, the monochrome switch and leaving the page", async function (t) {
  const env = await lib.Start();
  try {
    await t.test("a printed report is kept through a reload and a new visit; Clear asks first", async function () {
      const page = await lib.OpenPage(env);
      await OpenTimeValueForm(page);
      await FinishAndPrint(page);
      const printed = await Printed(page);
      assert.ok(printed.includes("        Calculated ->  Future value (at time t):  $     1610.51"));
      const lines = printed.split("\n").length - 1;
      await Keys(page, ["Enter", "Escape", "Escape"]);  // back at the launcher: no question on a reload

      await page.reload();
      await lib.WaitIdle(page);
      assert.strictEqual((await lib.Rows(page))[1], kTitle);
      assert.strictEqual(await Printed(page), printed);
      assert.strictEqual(await Text(page, "#printer"), "LPT1.TXT: " + lines + " lines printed");
      assert.strictEqual(await Hidden(page, "#print-clear"), false);
      assert.strictEqual(await Download(page), printed);

      // A new visit in another tab has it too.
      const visit = await lib.OpenPage(env);
      assert.strictEqual(await Printed(visit), printed);
      await visit.close();

      // Clear asks; "no" keeps the text, "yes" empties it, for good.
      const question = await ClickAnswering(page, "#print-clear", false);
      assert.match(question, /^Clear the printed reports\?/);
      assert.strictEqual(await Printed(page), printed);
      await ClickAnswering(page, "#print-clear", true);
      assert.strictEqual(await Printed(page), "");
      assert.strictEqual(await Text(page, "#printer"), "LPT1.TXT: nothing printed yet");
      assert.strictEqual(await Hidden(page, "#download"), true);
      assert.strictEqual(await Hidden(page, "#print-clear"), true);
      await page.reload();
      await lib.WaitIdle(page);
      assert.strictEqual(await Printed(page), "");
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("two pages of the site print into one LPT1.TXT", async function () {
      // Each page in front while it is used, as a student's tab is.
      const first = await lib.OpenPage(env);
      const second = await lib.OpenPage(env);
      await first.bringToFront();
      await OpenTimeValueForm(first);
      await FinishAndPrint(first);
      const one = await Printed(first);
      await second.bringToFront();
      await second.waitForFunction(function (text) { return TalvorPage.printedText() === text; },
                                   { timeout: 5000 }, one);
      await OpenTimeValueForm(second);
      await FinishAndPrint(second);
      const both = await Printed(second);
      assert.strictEqual(both.length, 2 * one.length);
      assert.ok(both.startsWith(one));
      await first.bringToFront();
      await first.waitForFunction(function (text) { return TalvorPage.printedText() === text; },
                                  { timeout: 5000 }, both);
      await ClickAnswering(first, "#print-clear", true);
      await second.bringToFront();
      await second.waitForFunction("TalvorPage.printedText() === ''", { timeout: 5000 });
      await first.close();
      await second.close();
    });

    await t.test("storage that refuses the text: the report stays while the page is open, and the bar says so", async function () {
      const context = await env.browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(function () {
        Storage.prototype.setItem = function () {
          throw new DOMException("full", "QuotaExceededError");
        };
      });
      await page.goto(env.url);
      await lib.WaitIdle(page);
      await OpenTimeValueForm(page);
      await FinishAndPrint(page);
      const printed = await Printed(page);
      assert.ok(printed.includes("1610.51"));
      assert.match(await Text(page, "#printer"),
                   /^LPT1\.TXT: \d+ lines printed \(kept only while this page is open: the browser's storage is off or full\)$/);
      assert.strictEqual(await page.evaluate(async function () {
        return (await fetch(document.getElementById("download").href)).text();
      }), printed);
      // A second report is added to the first, not to what the storage holds (nothing).
      await Keys(page, ["ArrowRight", "Enter", "Enter", "Enter"]);
      await FinishAndPrint(page);
      assert.strictEqual(await Printed(page), printed + printed);
      await context.close();
    });

    await t.test("the monochrome switch acts at once and keeps the form and the reports", async function () {
      const page = await lib.OpenPage(env);
      await OpenTimeValueForm(page);
      await FinishAndPrint(page);
      const printed = await Printed(page);
      // The form again, its first figure typed: then the switch.
      await Keys(page, ["ArrowRight", "Enter", "Enter", "Enter", "7", "Enter"]);
      const before = await lib.Screen(page);
      await page.evaluate("window.talvorSamePage = true");
      await page.click("#mono");
      assert.strictEqual(await page.evaluate("window.talvorSamePage"), true, "the page was loaded again");
      assert.strictEqual(await page.$eval("#screen", function (s) { return s.classList.contains("mono"); }), true);
      assert.strictEqual(await page.evaluate("location.search"), "?mono");
      assert.deepStrictEqual(await lib.Screen(page), before);
      // Blue on cyan text now shows as the monochrome adapter's grey on black.
      const colours = await page.$eval("#screen .row span", function (span) {
        const style = getComputedStyle(span);
        return [style.color, style.backgroundColor];
      });
      assert.ok(["rgb(170, 170, 170)", "rgb(255, 255, 255)", "rgba(0, 0, 0, 0)"].includes(colours[0]), colours[0]);
      assert.strictEqual(colours[1], "rgb(0, 0, 0)");
      assert.strictEqual(await Printed(page), printed);

      // The form goes on where it was (7 % this time) and prints a second report.
      await FinishAndPrint(page, true);
      assert.ok((await Printed(page)).startsWith(printed));
      assert.ok((await Printed(page)).slice(printed.length).includes("Interest rate per period:           7.00%"));

      // A program started from now on has the monochrome display, as with ?mono.
      await Keys(page, ["Enter", "Escape", "Escape", "ArrowUp", "Enter"]);
      const tutor = await lib.Screen(page);
      const mono = await lib.OpenPage(env, "?mono");
      await lib.Press(mono, "Enter");
      assert.deepStrictEqual(tutor, await lib.Screen(mono));
      await mono.close();

      // And back: the colours at once.
      await page.click("#mono");
      assert.strictEqual(await page.$eval("#screen", function (s) { return s.classList.contains("mono"); }), false);
      assert.strictEqual(await page.evaluate("location.search"), "");
      assert.deepStrictEqual(await lib.Screen(page), tutor);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("leaving or reloading while a program runs asks first; at the launcher it does not", async function () {
      const page = await lib.OpenPage(env);
      let asked = 0;
      const onDialog = function () { ++asked; };
      page.on("dialog", onDialog);
      await page.reload();
      await lib.WaitIdle(page);
      page.off("dialog", onDialog);
      assert.strictEqual(asked, 0);

      await lib.Press(page, "Enter");  // the tutor
      const tutor = await lib.Screen(page);
      const stay = new Promise(function (resolve) {
        page.once("dialog", async function (dialog) { await dialog.dismiss(); resolve(dialog.type()); });
      });
      page.reload().catch(function () {});  // stopped by the answer
      assert.strictEqual(await stay, "beforeunload");
      await lib.Press(page, "ArrowDown");
      await lib.Press(page, "ArrowUp");
      assert.deepStrictEqual(await lib.Screen(page), tutor);

      page.once("dialog", function (dialog) { dialog.accept(); });
      await page.reload();
      await lib.WaitIdle(page);
      assert.strictEqual((await lib.Rows(page))[1], kTitle);
      await page.close();
    });

    await t.test("plain messages: opened from the disk, no WebAssembly, the module missing or damaged", async function () {
      // A context of its own: no service worker answers for the site there.
      const context = await env.browser.createBrowserContext();
      const page = await context.newPage();
      const disk = await NoticeOf(page, "file://" + path.join(env.site, "index.html"));
      assert.match(disk, /cannot start from a file on the disk/);
      assert.match(disk, /Serve this folder with a web server/);
      assert.ok(disk.includes("python3 -m http.server 8000 --bind 127.0.0.1"), disk);
      assert.ok(disk.includes(env.site), disk);
      assert.strictEqual(await Hidden(page, "#screen"), true);

      await page.setRequestInterception(true);
      let answer = null;
      page.on("request", function (request) {
        if (answer && request.url().endsWith(".wasm")) request.respond(answer);
        else request.continue();
      });
      const wasm = lib.SiteFile(env.site, "talvor.wasm");
      const cases = [
        [{ status: 404, contentType: "text/plain", body: "not found\n" },
         "The program file " + wasm + " could not be loaded: the server answered 404"],
        [{ status: 200, contentType: "application/wasm", body: "<html>a login page</html>" },
         "The program could not be started: the file " + wasm + " is damaged"],
        [{ status: 200, contentType: "application/octet-stream", body: "\0asm\x09" },
         "The program could not be started: the file " + wasm + " is damaged"],
      ];
      for (const [response, expected] of cases) {
        answer = response;
        const shown = await NoticeOf(page, env.url);
        assert.ok(shown.startsWith(expected), shown);
        assert.strictEqual(await Hidden(page, "#screen"), true);
      }
      // The module itself sent as application/octet-stream, as some servers do: it runs.
      answer = { status: 200, contentType: "application/octet-stream",
                 body: fs.readFileSync(path.join(env.site, wasm)) };
      assert.strictEqual(await NoticeOf(page, env.url), "");
      assert.strictEqual((await lib.Rows(page))[1], kTitle);
      await page.close();

      const old = await context.newPage();
      await old.evaluateOnNewDocument(function () { delete window.WebAssembly; });
      assert.match(await NoticeOf(old, env.url), /^This browser cannot run the TALVOR courseware: it has no WebAssembly/);
      await context.close();
    });

    await t.test("the module is sent as application/wasm, pre-compressed", async function () {
      const page = await env.browser.newPage();
      let headers = null;
      page.on("response", function (response) {
        if (response.url().endsWith(".wasm")) headers = response.headers();
      });
      await page.goto(env.url);
      await lib.WaitIdle(page);
      assert.strictEqual(headers["content-type"], "application/wasm");
      assert.ok(["br", "gzip"].includes(headers["content-encoding"]), headers["content-encoding"]);
      await page.close();
    });
  } finally {
    await env.close();
  }
});

test("after one visit: installable, and a reload without the network starts the launcher", async function () {
  const env = await lib.Start();
  try {
    const page = await lib.OpenPage(env);
    await page.waitForFunction("navigator.serviceWorker.controller !== null", { timeout: 10000 });
    // The manifest, its icon and the service worker are what the browser needs to install it.
    const cdp = await page.createCDPSession();
    assert.deepStrictEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepStrictEqual(manifest.errors, []);
    assert.strictEqual(JSON.parse(manifest.data).name, "TALVOR courseware");
    env.server.close();
    await page.setOfflineMode(true);
    await page.reload();
    await lib.WaitIdle(page);
    assert.strictEqual((await lib.Rows(page))[1], kTitle);
    await lib.Press(page, "Enter");
    assert.match((await lib.Rows(page)).join("\n"), /TUTOR|MENU/);
  } finally {
    await env.close();
  }
});

test("in a sub-folder of a server and in another page's iframe", async function () {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "talvor-host-"));
  fs.writeFileSync(path.join(root, "index.html"), "<!doctype html><title>A course</title>\n" +
                   "<iframe src=\"course/finance/index.html\" width=\"900\" height=\"600\"></iframe>\n");
  fs.mkdirSync(path.join(root, "course"));
  fs.symlinkSync(lib.Site(), path.join(root, "course", "finance"));
  const env = await lib.Start({ root: root });
  try {
    const page = await lib.OpenPage({ browser: env.browser, url: env.url + "course/finance/" });
    assert.strictEqual((await lib.Rows(page))[1], kTitle);
    await page.waitForFunction("navigator.serviceWorker.controller !== null", { timeout: 10000 });
    const scope = await page.evaluate(async function () {
      return (await navigator.serviceWorker.getRegistration()).scope;
    });
    assert.strictEqual(scope, env.url + "course/finance/");
    await page.close();

    const course = await env.browser.newPage();
    await course.goto(env.url);
    const frame = await (await course.waitForSelector("iframe")).contentFrame();
    await frame.waitForFunction("window.TalvorPage && TalvorPage.idle()", { timeout: 10000 });
    const title = await frame.$eval("#screen .row:nth-child(2)", function (row) { return row.textContent; });
    assert.strictEqual(title, kTitle);
    await course.close();
  } finally {
    await env.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});

test("a host with a strict Content-Security-Policy", async function (t) {
  await t.test("script-src 'self' 'wasm-unsafe-eval': the page runs", async function () {
    const env = await lib.Start({ serverArgs: ["--csp=" + kStrictPolicy] });
    try {
      const running = await lib.OpenPage(env);
      assert.strictEqual((await lib.Rows(running))[1], kTitle);
      await lib.Press(running, "Enter");
      await lib.Press(running, "F1");
      assert.strictEqual((await lib.Rows(running))[0].trim(), "MENU HELP SCREEN");
      const policy = await running.evaluate(async function () {
        return (await fetch(location.href)).headers.get("Content-Security-Policy");
      });
      assert.strictEqual(policy, kStrictPolicy);
      assert.deepStrictEqual(running.talvorErrors, []);
    } finally {
      await env.close();
    }
  });

  await t.test("default-src 'self' alone: the page says what the host must allow", async function () {
    const env = await lib.Start({ serverArgs: ["--csp=default-src 'self'"] });
    try {
      const page = await env.browser.newPage();
      const shown = await NoticeOf(page, env.url);
      assert.match(shown, /Content-Security-Policy does not allow WebAssembly/);
      assert.match(shown, /'wasm-unsafe-eval'/);
    } finally {
      await env.close();
    }
  });
});

test("the site's files: named by their content, pre-compressed, sent with the right encoding", async function () {
  const site = lib.Site();
  // The pages: the main page and the teacher's page, which name each other by their own names.
  const pages = ["index.html", "teacher.html"];
  const Named = function (page) {
    const text = fs.readFileSync(path.join(site, page), "utf8");
    return [...text.matchAll(/(?:src|href|data-[a-z-]+)="([^"/:#]+)"/g)].map(function (m) { return m[1]; })
        .filter(function (name) { return !pages.includes(name); });
  };
  // The style sheet, the page's scripts (joined into one), the module's script and the module, the manifest, the icon.
  const named = Named("index.html");
  assert.ok(named.length >= 6, named.join(" "));
  assert.ok(named.some(function (n) { return /^scripts\.[0-9a-f]{10}\.js$/.test(n); }), named.join(" "));
  assert.ok(fs.readFileSync(path.join(site, "index.html"), "utf8").includes('href="teacher.html"'));
  // The teacher's page: its style sheet, its script, its module's script and module, the icon.
  const teacher = Named("teacher.html");
  assert.ok(teacher.some(function (n) { return /^talvor-check\.[0-9a-f]{10}\.wasm$/.test(n); }), teacher.join(" "));
  assert.ok(teacher.length >= 5, teacher.join(" "));
  named.push(...teacher);
  for (const name of named) {
    const hash = /\.([0-9a-f]{10})\.[a-z]+$/.exec(name);
    assert.ok(hash, name + " carries no hash");
    const data = fs.readFileSync(path.join(site, name));
    assert.strictEqual(crypto.createHash("sha256").update(data).digest("hex").slice(0, 10), hash[1], name);
  }
  // The service worker keeps the pages and exactly those files (the manifest's icon among them).
  const worker = fs.readFileSync(path.join(site, "sw.js"), "utf8");
  const kept = JSON.parse(/^self\.talvorSite = (.*);$/m.exec(worker)[1]).files;
  const manifest = JSON.parse(fs.readFileSync(path.join(site, lib.SiteFile(site, "talvor.webmanifest"))));
  assert.deepStrictEqual(kept.slice().sort(), ["./", "teacher.html"].concat(named, manifest.icons.map(function (i) { return i.src; }))
                                                     .filter(function (v, i, all) { return all.indexOf(v) === i; }).sort());

  const { serve } = require("../../scripts/serve.js");
  const server = await serve(site, 0);
  try {
    const port = server.address().port;
    function Get(name, encoding) {
      return new Promise(function (resolve, reject) {
        http.get({ host: "127.0.0.1", port: port, path: "/" + name,
                   headers: encoding ? { "Accept-Encoding": encoding } : {} }, function (response) {
          const parts = [];
          response.on("data", function (d) { parts.push(d); });
          response.on("end", function () { resolve({ headers: response.headers, body: Buffer.concat(parts) }); });
        }).on("error", reject);
      });
    }
    const wasm = lib.SiteFile(site, "talvor.wasm");
    const original = fs.readFileSync(path.join(site, wasm));
    const cases = [
      ["gzip, deflate, br", "br", zlib.brotliDecompressSync],
      ["gzip", "gzip", zlib.gunzipSync],
      ["br;q=0, gzip", "gzip", zlib.gunzipSync],
      ["", undefined, function (b) { return b; }],
      ["identity", undefined, function (b) { return b; }],
    ];
    for (const [accept, encoding, decode] of cases) {
      const got = await Get(wasm, accept);
      assert.strictEqual(got.headers["content-encoding"], encoding, accept);
      assert.strictEqual(got.headers["content-type"], "application/wasm");
      assert.strictEqual(got.headers["cache-control"], "public, max-age=31536000, immutable");
      assert.ok(decode(got.body).equals(original), accept);
      if (encoding) assert.ok(got.body.length < original.length * 0.5, accept);
    }
    for (const name of ["", "index.html", "teacher.html", "sw.js"]) {
      const got = await Get(name, "br");
      assert.strictEqual(got.headers["cache-control"], "no-cache", name);
      assert.strictEqual(zlib.brotliDecompressSync(got.body).toString(),
                         fs.readFileSync(path.join(site, name || "index.html"), "utf8"));
    }
  } finally {
    server.close();
  }
});
