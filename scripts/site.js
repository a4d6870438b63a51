// Puts the browser edition's site together (run by the build after the link):
//   node scripts/site.js SOURCE_DIR MODULE_DIR SITE_DIR [BROTLI]
// SOURCE_DIR is web/ (the pages, every .html file there: index.html and the
// teacher's page; sw.js and the files the pages name), MODULE_DIR holds the
// linked modules (talvor.js and talvor.wasm, the teacher's page's
// talvor-check.js and .wasm). A page's scripts are joined into one,
// scripts.HASH.js for index.html, PAGE-scripts.HASH.js for another, in their
// order. Every file but the pages and sw.js gets its content's hash in its
// name (page.js becomes page.1a2b3c4d5e.js) and the pages name it so: a
// browser or proxy may keep those for ever, and an update can never mix the
// files of two builds. A page names another by its own name. sw.js, the
// service worker, learns the build's version and its files. Each text file
// and the module also get pre-compressed copies beside them: NAME.gz (gzip -9)
// and, when the BROTLI program is given, NAME.br.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");

const kCompressed = new Set([".html", ".js", ".css", ".wasm", ".svg", ".webmanifest"]);

function Hash(data) {
  return crypto.createHash("sha256").update(data).digest("hex").slice(0, 10);
}

function HashedName(name, data) {
  const ext = path.extname(name);
  return name.slice(0, name.length - ext.length) + "." + Hash(data) + ext;
}

// The local files a text names in src="...", href="..." or data-...="..."
// attributes (no folders, no addresses), in order of appearance.
function NamedFiles(text) {
  const names = [];
  for (const m of text.matchAll(/\b(?:src|href|data-[a-z-]+)="([A-Za-z0-9_-]+\.[A-Za-z0-9.]+)"/g))
    if (!names.includes(m[1])) names.push(m[1]);
  return names;
}

function Rename(text, renamed) {
  return text.replace(/\b((?:src|href|data-[a-z-]+)=")([A-Za-z0-9_-]+\.[A-Za-z0-9.]+)"/g,
                      function (whole, attribute, name) {
                        return renamed.has(name) ? attribute + renamed.get(name) + '"' : whole;
                      });
}

function Build(sourceDir, moduleDir, siteDir, brotli) {
  function Source(name) {
    const inModule = path.join(moduleDir, name);
    return fs.existsSync(inModule) ? inModule : path.join(sourceDir, name);
  }
  fs.rmSync(siteDir, { recursive: true, force: true });
  fs.mkdirSync(siteDir, { recursive: true });

  const renamed = new Map();
  const written = [];
  function Write(name, data) {
    fs.writeFileSync(path.join(siteDir, name), data);
    written.push(name);
  }
  function AddHashed(name) {
    if (renamed.has(name)) return;
    let data = fs.readFileSync(Source(name));
    if (name.endsWith(".webmanifest")) {
      // The manifest names its icons in "src" fields.
      const manifest = JSON.parse(data.toString("utf8"));
      for (const icon of manifest.icons || []) {
        AddHashed(icon.src);
        icon.src = renamed.get(icon.src);
      }
      data = Buffer.from(JSON.stringify(manifest, null, 2) + "\n");
    }
    const hashed = HashedName(name, data);
    renamed.set(name, hashed);
    Write(hashed, data);
  }

  // A page's scripts, one after the other at its end, become one file: the
  // browser runs one script then, without the pauses between scripts in
  // which it lays out and paints the page so far (a tenth of the first
  // frame's time on a slow computer). It is deferred: the launcher's first
  // screen, written into the main page, is painted before it runs. A data-
  // attribute of one of them (boot.js's) goes on the joined one.
  const pages = fs.readdirSync(sourceDir).filter(function (name) { return name.endsWith(".html"); })
      .sort(function (a, b) { return (b === "index.html") - (a === "index.html") || a.localeCompare(b); });
  if (!pages.includes("index.html")) throw new Error("there is no index.html in " + sourceDir);
  let pagesText = "";
  for (const pageName of pages) {
    let text = fs.readFileSync(path.join(sourceDir, pageName), "utf8");
    // The launcher's first screen in the main page's screen, and the key
    // names for early.js, from MODULE_DIR/first-screen.txt (web/first_screen.cpp).
    const firstScreen = path.join(moduleDir, "first-screen.txt");
    if (pageName === "index.html" && fs.existsSync(firstScreen)) {
      const lines = fs.readFileSync(firstScreen, "utf8").split("\n");
      if (lines.length < 26) throw new Error(firstScreen + " has " + lines.length + " lines, not 26");
      const rows = lines.slice(0, 25).map(function (html) { return '<div class="row">' + html + "</div>"; }).join("");
      text = text.replace(/(<div id="screen"[^>]*>)/, function (open) { return open + rows; })
                 .replace(/(<meta name="talvor-keys" content=)""/, function (whole, begin) {
                   return begin + '"' + lines[25].replace(/[&"<>]/g, "") + '"';
                 });
    }
    const joinedName = pageName === "index.html" ? "scripts.js"
                                                 : pageName.replace(/\.html$/, "") + "-scripts.js";
    text = text.replace(/(?:<script src="[A-Za-z0-9_.-]+\.js"(?: data-[a-z-]+="[^"]*")*><\/script>\n){2,}/,
                        function (run) {
      let joined = "";
      let attributes = "";
      for (const m of run.matchAll(/<script src="([^"]+)"((?: data-[a-z-]+="[^"]*")*)><\/script>/g)) {
        joined += fs.readFileSync(Source(m[1]), "utf8").replace(/\n*$/, "\n");
        attributes += m[2];
      }
      const data = Buffer.from(joined);
      const hashed = HashedName(joinedName, data);
      renamed.set(joinedName, hashed);
      Write(hashed, data);
      return '<script src="' + joinedName + '" defer' + attributes + "></script>\n";
    });
    for (const name of NamedFiles(text)) {
      if (pages.includes(name)) continue;
      if (!renamed.has(name) && !fs.existsSync(Source(name)))
        throw new Error(pageName + " names " + name + ", which is missing");
      AddHashed(name);
    }
    const page = Rename(text, renamed);
    Write(pageName, page);
    pagesText += page;
  }

  // The service worker: this build's version and the files it keeps.
  const worker = fs.readFileSync(path.join(sourceDir, "sw.js"), "utf8");
  const files = ["./"].concat(pages.filter(function (name) { return name !== "index.html"; }),
                              [...renamed.values()]);
  const site = { version: Hash(pagesText + worker), files: files };
  Write("sw.js", "self.talvorSite = " + JSON.stringify(site) + ";\n" + worker);

  for (const name of written) {
    if (!kCompressed.has(path.extname(name))) continue;
    const file = path.join(siteDir, name);
    fs.writeFileSync(file + ".gz", zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
    if (brotli) execFileSync(brotli, ["-q", "11", "-f", "-o", file + ".br", file]);
  }
  return renamed;
}

module.exports = { Build, NamedFiles, HashedName };

if (require.main === module) {
  const [sourceDir, moduleDir, siteDir, brotli] = process.argv.slice(2);
  if (!siteDir) {
    console.error("usage: node scripts/site.js SOURCE_DIR MODULE_DIR SITE_DIR [BROTLI]");
    process.exit(2);
  }
  try {
    Build(sourceDir, moduleDir, siteDir, brotli);
  } catch (error) {
    console.error("site.js: " + error.message);
    process.exit(1);
  }
}
