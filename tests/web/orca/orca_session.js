// A real screen reader for the browser tests: Orca under Xvfb, with a
// session bus, the accessibility bus, a window manager and speech-dispatcher
// writing its speech nowhere, and a Chromium (not headless, accessibility
// on) driven by puppeteer-core. What Orca says is read from its debug log
// ("SPEECH OUTPUT: '...'" lines), each with the time it was written. Keys go
// through the X server (xdotool), as a student's do, so that Orca sees them
// first. Every process is started here and ended here by its id.
// Orca runs one at a time for a user: run this under
// `flock /tmp/talvor-orca.lock` (ctest does).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn, execFileSync } = require("child_process");
const lib = require("../lib.js");

function Sleep(ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); }

async function Until(what, check, ms) {
  const end = Date.now() + (ms || 10000);
  for (;;) {
    const value = check();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await Sleep(25);
  }
}

class OrcaSession {
  constructor() {
    this.children = [];
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), "talvor-orca-"));
    this.log = path.join(this.dir, "orca.log");
    this.env = Object.assign({}, process.env, {
      HOME: this.dir, XDG_RUNTIME_DIR: path.join(this.dir, "run"), XDG_CONFIG_HOME: path.join(this.dir, "config"),
      XDG_DATA_HOME: path.join(this.dir, "data"), XDG_CACHE_HOME: path.join(this.dir, "cache"),
      NO_AT_BRIDGE: "0", GTK_MODULES: "gail:atk-bridge", LANG: "C.UTF-8",
    });
    for (const d of ["run", "config/speech-dispatcher/modules", "data", "cache", "prefs"])
      fs.mkdirSync(path.join(this.dir, d), { recursive: true, mode: 0o700 });
  }

  Start(command, args, options) {
    const child = spawn(command, args, Object.assign({ env: this.env, stdio: ["ignore", "ignore", "ignore"] }, options));
    this.children.push(child);
    return child;
  }

  Which(name) {
    for (const dir of ["/usr/bin", "/usr/libexec", "/usr/lib/at-spi2-core"])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
    throw new Error(name + " is missing (the Makefile installs orca, at-spi2-core, xvfb, openbox, " +
                    "speech-dispatcher, espeak-ng, xdotool, dbus)");
  }

  async Open() {
    // The X server on a free display it picks itself.
    const xvfb = this.Start(this.Which("Xvfb"), ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    let display = "";
    xvfb.stdio[3].on("data", function (data) { display += data; });
    await Until("Xvfb", function () { return /\d+\n/.test(display); });
    this.env.DISPLAY = ":" + display.trim();
    // The session bus.
    const bus = this.Start("dbus-daemon", ["--session", "--nofork", "--print-address=1"], { stdio: ["ignore", "pipe", "ignore"] });
    let address = "";
    bus.stdout.on("data", function (data) { address += data; });
    await Until("the session bus", function () { return /\n/.test(address); });
    this.env.DBUS_SESSION_BUS_ADDRESS = address.trim();
    this.Start(this.Which("at-spi-bus-launcher"), ["--launch-immediately"]);
    await Sleep(300);
    this.Start(this.Which("at-spi2-registryd"), ["--use-gnome-session=false"]);
    this.Start(this.Which("openbox"), []);
    // speech-dispatcher: no sound card here, so no audio; its one module
    // only runs espeak-ng into nothing.
    const config = path.join(this.dir, "config/speech-dispatcher");
    fs.writeFileSync(path.join(this.dir, ".libao"), "default_driver=null\n");
    fs.writeFileSync(path.join(config, "speechd.conf"),
                     'AudioOutputMethod "libao"\nAddModule "quiet" "sd_generic" "quiet.conf"\nDefaultModule quiet\n');
    fs.writeFileSync(path.join(config, "modules/quiet.conf"),
                     'GenericExecuteSynth "espeak-ng -w /dev/null \\\'$DATA\\\'"\nAddVoice "en" "MALE1" "en"\n');
    // Orca, its debug log written line by line.
    const prefs = path.join(this.dir, "prefs");
    fs.writeFileSync(path.join(prefs, "orca-customizations.py"),
                     "import orca.debug\nimport orca.settings\norca.debug.debugLevel = orca.debug.LEVEL_INFO\n" +
                     "orca.settings.enableKeyEcho = False\n" +
                     "if orca.debug.debugFile:\n" +
                     "    orca.debug.debugFile = open(orca.debug.debugFile.name, 'a', buffering=1)\n");
    this.orca = this.Start("orca", ["-u", prefs, "--debug", "--debug-file", this.log]);
    await Until("Orca's \"Screen reader on\"", () => this.Spoken().some(function (s) { return /Screen reader on/.test(s.text); }), 20000);
  }

  // Everything Orca has said so far: { text, at }, `at` the time of day
  // in ms at which Orca logged it (its log's own time stamps).
  Spoken() {
    if (!fs.existsSync(this.log)) return [];
    const text = fs.readFileSync(this.log, "utf8");
    return [...text.matchAll(/^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '([\s\S]*?)' ?[{[]/gm)].map(function (m) {
      return { text: m[4], at: ((Number(m[1]) * 60 + Number(m[2])) * 60 + Number(m[3])) * 1000 };
    });
  }

  // What Orca says from now on, read every few ms for `ms`.
  async Listen(ms) {
    const from = this.Spoken().length;
    await Sleep(ms);
    return this.Spoken().slice(from);
  }

  // A key through the X server (xdotool's names: Down, Return, Escape, F1, a).
  // Returns the time of day in ms just before the key was sent.
  Key(name) {
    const now = new Date();
    const at = ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
    execFileSync("xdotool", ["key", "--clearmodifiers", name], { env: this.env });
    return at;
  }

  // A click of the X pointer on the middle of an element of the page, as a
  // student's (the window's place on the X screen from its outer and inner sizes).
  async Click(page, selector) {
    const at = await page.$eval(selector, function (e) {
      const r = e.getBoundingClientRect();
      const left = window.screenX + (window.outerWidth - window.innerWidth) / 2;
      const top = window.screenY + window.outerHeight - window.innerHeight;
      return { x: Math.round(left + r.left + r.width / 2), y: Math.round(top + r.top + r.height / 2) };
    });
    execFileSync("xdotool", ["mousemove", String(at.x), String(at.y), "click", "1"], { env: this.env });
  }

  async Browser(url) {
    const puppeteer = require("puppeteer-core");
    this.profile = path.join(this.dir, "chromium");
    this.browser = await puppeteer.launch({
      executablePath: "/usr/bin/chromium", headless: false, env: this.env,
      ignoreDefaultArgs: ["--enable-automation"], defaultViewport: null,
      args: ["--no-sandbox", "--force-renderer-accessibility", "--no-first-run", "--disable-gpu",
             "--window-position=0,0", "--window-size=1280,1000", "--user-data-dir=" + this.profile],
    });
    const pages = await this.browser.pages();
    this.page = pages[0] || await this.browser.newPage();
    await this.page.goto(url);
    return this.page;
  }

  RawLog() { return fs.existsSync(this.log) ? fs.readFileSync(this.log, "utf8") : ""; }

  async Close() {
    if (this.browser) await this.browser.close().catch(function () {});
    for (const child of this.children.reverse()) {
      if (child.exitCode === null && child.signalCode === null) {
        try { process.kill(child.pid, "SIGTERM"); } catch (e) { /* already gone */ }
      }
    }
    await Sleep(300);
    for (const child of this.children)
      if (child.exitCode === null && child.signalCode === null) { try { process.kill(child.pid, "SIGKILL"); } catch (e) { /* gone */ } }
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

module.exports = { OrcaSession, Sleep, Until };
