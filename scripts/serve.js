// Serves a static folder on 127.0.0.1 (the browser edition's site):
//   node scripts/serve.js FOLDER [PORT]
// Port 0 picks a free one. Prints the address once it listens.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
  ".txt": "text/plain; charset=utf-8", ".png": "image/png", ".ico": "image/x-icon",
};

// A server of `root`; resolves with it once it listens.
function serve(root, port) {
  const base = path.resolve(root);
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
    fs.readFile(file, function (error, data) {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      response.writeHead(200, {
        "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      response.end(data);
    });
  });
  return new Promise(function (resolve, reject) {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", function () { resolve(server); });
  });
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root || !fs.existsSync(path.join(root, "index.html"))) {
    console.error("serve.js: no site in " + root + " (run make web first)");
    process.exit(1);
  }
  serve(root, port).then(function (server) {
    console.log("The TALVOR courseware is served at http://127.0.0.1:" + server.address().port +
                "/ (Ctrl-C stops it)");
  }, function (error) {
    console.error("serve.js: " + error.message);
    process.exit(1);
  });
}
