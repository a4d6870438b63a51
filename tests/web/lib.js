// Shared helpers of the browser tests: the site served on 127.0.0.1, headless
// Chromium through puppeteer-core, and the screen read back from the page as
// text rows and attribute bytes.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync, spawn } = require("child_process");

const kChromium = "/usr/bin/chromium";

function Site() {
  const site = process.env.TALVOR_WEB_SITE || path.join(__dirname, "../../build-web/site");
  for (const file of ["index.html", "sw.js"]) {
    if (!fs.existsSync(path.join(site, file)))
      throw new Error("the browser edition is not built (" + path.join(site, file) +
                      " is missing): run make web");
  }
  return site;
}

function LoadPuppeteer() {
  try {
    return require("puppeteer-core");
  } catch (e) {
    throw new Error("puppeteer-core is not installed in tests/web: run make test (or npm ci there)");
  }
}

// The site's file whose name, without its content's hash, is `name`
// ("talvor.wasm" is talvor.0123456789.wasm there).
function SiteFile(site, name) {
  const ext = path.extname(name);
  const pattern = new RegExp("^" + name.slice(0, -ext.length) + "\\.[0-9a-f]{10}\\" + ext + "$");
  const found = fs.readdirSync(site).find(function (f) { return pattern.test(f); });
  if (!found) throw new Error("no " + name + " in " + site + ": run make web");
  return found;
}

// The site served by scripts/serve.js in a process of its own, as `make
// serve` does (a server in this process would wait on the browser's traffic).
// `args`: more arguments for serve.js (--csp=...).
function ServeApart(site, args) {
  const child = spawn(process.execPath,
                      [path.join(__dirname, "../../scripts/serve.js"), site, "0"].concat(args || []),
                      { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise(function (resolve, reject) {
    let out = "";
    child.stdout.on("data", function (data) {
      out += data;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (match) resolve({ port: Number(match[1]), close: function () { child.kill(); } });
    });
    child.once("exit", function (code) { reject(new Error("serve.js ended with " + code)); });
  });
}

// Starts the server and the browser. Returns { url, browser, site, server,
// close }; server.close() stops the server alone. options.serverArgs: more
// arguments for serve.js; options.root: the folder to serve instead of the site.
async function Start(options) {
  const site = Site();
  if (!fs.existsSync(kChromium)) throw new Error(kChromium + " is missing: apt-get install chromium");
  const puppeteer = LoadPuppeteer();
  const server = await ServeApart((options && options.root) || site, options && options.serverArgs);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "talvor-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run",
                "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: kChromium, headless: true, args: args,
                                       userDataDir: profile });
  } catch (error) {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const url = "http://127.0.0.1:" + server.port + "/";
  return {
    url, browser, site, server,
    close: async function () {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits for the program's first key wait. Page errors and
// console errors are collected in page.talvorErrors. A viewport of
// puppeteer's setViewport stands for a device (1024 x 700 without one).
async function OpenPage(env, query, viewport) {
  const page = await env.browser.newPage();
  await page.setViewport(viewport || { width: 1024, height: 700 });
  return OpenPageWith(env, page, query);
}

async function OpenPageWith(env, page, query) {
  page.talvorErrors = [];
  page.on("pageerror", function (error) { page.talvorErrors.push("page error: " + error.message); });
  page.on("console", function (message) {
    if (message.type() === "error" || message.type() === "warning")
      page.talvorErrors.push("console " + message.type() + ": " + message.text());
  });
  page.on("requestfailed", function (request) {
    page.talvorErrors.push("request failed: " + request.url());
  });
  await page.goto(env.url + (query || ""));
  await WaitIdle(page);
  return page;
}

// Waits until the program waits for a key with none queued.
async function WaitIdle(page) {
  await page.waitForFunction("window.TalvorPage && TalvorPage.idle()", { timeout: 10000 });
}

// Presses one key (puppeteer's key name, e.g. "F1", "Enter", "a") and waits
// until the program has taken it and waits again. Modifiers as an array.
async function Press(page, key, modifiers) {
  for (const m of modifiers || []) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of (modifiers || []).slice().reverse()) await page.keyboard.up(m);
  await WaitIdle(page);
}

// Types each character as its own key press.
async function Type(page, text) {
  for (const c of text) await Press(page, c);
}

// The screen as the page shows it: rows of text (80 characters each) and
// rows of attribute bytes taken from the cells' classes.
async function Screen(page) {
  return page.evaluate(function () {
    const rows = Array.from(document.querySelectorAll("#screen .row"));
    return rows.map(function (row) {
      let text = "";
      const attributes = [];
      for (const span of row.querySelectorAll("span")) {
        let a = 0;
        for (const c of span.classList) {
          if (/^f\d+$/.test(c)) a |= Number(c.slice(1));
          else if (/^b\d$/.test(c)) a |= Number(c.slice(1)) << 4;
          else if (c === "k") a |= 0x80;
        }
        for (const ch of span.textContent) {
          text += ch;
          attributes.push(a);
        }
      }
      return { text: text, attributes: attributes };
    });
  });
}

async function Rows(page) {
  return (await Screen(page)).map(function (r) { return r.text; });
}

// The screen of the headless session program (the terminal's programs run
// headless, TALVOR_HEADLESS_SESSION) after `args`: 25 text rows, then 25
// rows of attribute hex pairs, then the cursor.
function Headless(args) {
  const runner = process.env.TALVOR_HEADLESS_SESSION;
  if (!runner) throw new Error("TALVOR_HEADLESS_SESSION is not set (run the tests through ctest)");
  const out = execFileSync(runner, args, { encoding: "utf8" }).split("\n");
  const rows = [];
  for (let r = 0; r < 25; ++r) {
    const hex = out[25 + r];
    const attributes = [];
    for (let i = 0; i < hex.length; i += 2) attributes.push(parseInt(hex.slice(i, i + 2), 16));
    rows.push({ text: out[r], attributes: attributes });
  }
  return { rows: rows, cursor: out[50] };
}

// A terminal program in an 80 x 25 tmux window of a private tmux server, as
// a student runs it: `command` (an argument list) started in `cwd`. Keys
// are tmux key names ("Enter", "Escape", "a"), each sent on its own once
// the screen has settled.
function Terminal(command, cwd) {
  const socket = "talvor-web-" + process.pid + "-" + Math.random().toString(36).slice(2, 8);
  const quoted = command.map(function (a) { return "'" + String(a).replace(/'/g, "'\\''") + "'"; }).join(" ");
  const tmux = function (args) {
    return execFileSync("tmux", ["-L", socket].concat(args), { encoding: "utf8",
                                                               env: Object.assign({}, process.env, { LC_ALL: "C.UTF-8", LANG: "C.UTF-8" }) });
  };
  tmux(["-u", "-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "t", "-c", cwd,
        quoted + "; echo EXIT=$?; sleep 60"]);
  tmux(["set", "-s", "escape-time", "0"]);
  const sleep = function (ms) { Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms); };
  const terminal = {
    screen: function () { return tmux(["capture-pane", "-p", "-t", "t"]); },
    // The screen once two captures 50 ms apart agree.
    settled: function () {
      let a = terminal.screen();
      for (let i = 0; i < 60; ++i) {
        sleep(50);
        const b = terminal.screen();
        if (a === b) return b;
        a = b;
      }
      return a;
    },
    waitFor: function (text) {
      for (let i = 0; i < 200; ++i) {
        const s = terminal.screen();
        if (s.includes(text)) return s;
        sleep(50);
      }
      throw new Error("the terminal never showed " + JSON.stringify(text) + ":\n" + terminal.screen());
    },
    keys: function () {
      for (const k of arguments) {
        tmux(["send-keys", "-t", "t", k]);
        sleep(30);
        terminal.settled();
      }
    },
    type: function (text) { terminal.keys.apply(null, [...text]); },
    close: function () {
      try { tmux(["kill-server"]); } catch (e) { /* already gone */ }
    },
  };
  return terminal;
}

// RFC 4180 read afresh: quoted fields with doubled quotes, CR LF record ends.
function ParseCsv(text) {
  const records = [];
  let fields = [], field = "", i = 0, quoted = false;
  while (i < text.length) {
    const c = text[i];
    if (quoted) {
      if (c === "\"" && text[i + 1] === "\"") { field += "\""; i += 2; continue; }
      if (c === "\"") { quoted = false; i += 1; continue; }
      field += c; i += 1; continue;
    }
    if (c === "\"") { quoted = true; i += 1; }
    else if (c === ",") { fields.push(field); field = ""; i += 1; }
    else if (c === "\r" && text[i + 1] === "\n") { fields.push(field); records.push(fields); fields = []; field = ""; i += 2; }
    else if (c === "\n" || c === "\r") throw new Error("a bare line end at " + i);
    else { field += c; i += 1; }
  }
  if (quoted || field !== "" || fields.length) throw new Error("the last record has no line end");
  return records;
}

// The devices the page is tried on, upright: two phones and a tablet with
// touch screens, as puppeteer's page.emulate takes them (with width and
// height swapped and isLandscape for a device on its side). Chromium zooms
// a mobile page as a phone does only with a phone's user agent.
const kAndroidChrome = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 " +
                       "(KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36";
const kDevices = {
  phone: { width: 390, height: 844, deviceScaleFactor: 3 },
  "small phone": { width: 360, height: 640, deviceScaleFactor: 2 },
  tablet: { width: 768, height: 1024, deviceScaleFactor: 2 },
};

// Puts the page on `device` (a name of kDevices), upright or on its side.
async function Emulate(page, device, onItsSide) {
  const d = kDevices[device];
  await page.emulate({
    userAgent: kAndroidChrome,
    viewport: { width: onItsSide ? d.height : d.width, height: onItsSide ? d.width : d.height,
                deviceScaleFactor: d.deviceScaleFactor, isMobile: true, hasTouch: true,
                isLandscape: !!onItsSide },
  });
}

// Opens the page on a device (see Emulate), as OpenPage does.
async function OpenOnDevice(env, device, onItsSide, query) {
  const page = await env.browser.newPage();
  await Emulate(page, device, onItsSide);
  return OpenPageWith(env, page, query);
}

// The accessibility problems axe-core finds in the page as it is now:
// "id (impact): elements" for each.
async function AxeViolations(page) {
  if (!(await page.evaluate("typeof window.axe === 'object'"))) {
    const script = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    await page.evaluate(script);
  }
  const result = await page.evaluate(function () { return window.axe.run(document); });
  return result.violations.map(function (v) {
    return v.id + " (" + v.impact + "): " + v.nodes.map(function (n) { return n.target.join(" "); }).join(", ");
  });
}

module.exports = { ParseCsv, Terminal, Start, ServeApart, OpenPage, OpenOnDevice, Emulate, kDevices, AxeViolations, WaitIdle, Press,
                   Type, Screen, Rows, Site, SiteFile, Headless };
