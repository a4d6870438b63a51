// Serves a static folder on 127.0.0.1 (the browser edition's site):
//   node scripts/serve.js FOLDER [PORT] [--csp=POLICY]
// Port 0 picks a free one. Prints the address once it listens. A file with a
// pre-compressed copy beside it (NAME.br, NAME.gz, as make web writes them)
// is sent as that copy with its Content-Encoding when the browser takes it.
// Files named by their content's hash may be kept by the browser for ever;
// the others are checked again on every load. --csp sends that
// Content-Security-Policy with every answer, as a strict host does.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
  ".txt": "text/plain; charset=utf-8", ".png": "image/png", ".ico": "image/x-icon",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};
// Pre-compressed copies, the better first.
const kEncodings = [["br", ".br"], ["gzip", ".gz"]];

// The encodings an Accept-Encoding header takes (q=0 refuses one).
function Accepted(header) {
  const taken = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map(function (p) { return /^\s*q=([\d.]+)/.exec(p); }).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) taken.add(name);
  }
  return taken;
}

// A server of `root`; resolves with it once it listens. options.csp: the
// Content-Security-Policy to send.
function serve(root, port, options) {
  const base = path.resolve(root);
  const csp = options && options.csp;
  const server = http.createServer(function (request, response) {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const headers = {
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      "Cache-Control": /\.[0-9a-f]{10}\.[a-z]+$/.test(file) ? "public, max-age=31536000, immutable"
                                                            : "no-cache",
      "Vary": "Accept-Encoding",
    };
    if (csp) headers["Content-Security-Policy"] = csp;
    const accepted = Accepted(request.headers["accept-encoding"]);
    const candidates = kEncodings.filter(function (e) { return accepted.has(e[0]); })
                                 .map(function (e) { return [e[0], file + e[1]]; });
    candidates.push([null, file]);
    (function Next(i) {
      fs.readFile(candidates[i][1], function (error, data) {
        if (error && i + 1 < candidates.length) return Next(i + 1);
        if (error) {
          response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
          return;
        }
        if (candidates[i][0]) headers["Content-Encoding"] = candidates[i][0];
        response.writeHead(200, headers);
        response.end(request.method === "HEAD" ? undefined : data);
      });
    })(0);
  });
  return new Promise(function (resolve, reject) {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", function () { resolve(server); });
  });
}

module.exports = { serve, Accepted };

if (require.main === module) {
  const args = process.argv.slice(2);
  const csp = args.filter(function (a) { return a.startsWith("--csp="); }).map(function (a) {
    return a.slice(6);
  })[0];
  const [root, portText] = args.filter(function (a) { return !a.startsWith("--"); });
  const port = Number(portText || 8080);
  if (!root || !fs.existsSync(path.join(root, "index.html"))) {
    console.error("serve.js: no site in " + root + " (run make web first)");
    process.exit(1);
  }
  serve(root, port, { csp: csp }).then(function (server) {
    console.log("The TALVOR courseware is served at http://127.0.0.1:" + server.address().port +
                "/ (Ctrl-C stops it)");
  }, function (error) {
    console.error("serve.js: " + error.message);
    process.exit(1);
  });
}
