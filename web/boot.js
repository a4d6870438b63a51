// Starts the program: fetches and compiles the module itself, so that the
// page can say in plain words why it cannot start (opened from the disk, a
// browser without WebAssembly, the module missing, unreachable or refused by
// the site's Content-Security-Policy), loads the module's script, and
// registers the service worker that keeps the site for offline use.
// index.html names the files in this script's data-module and data-wasm.
"use strict";

(function () {
  const script = document.currentScript;
  const moduleScript = script.dataset.module;
  const wasmFile = script.dataset.wasm;
  const notice = document.getElementById("notice");

  // The notice above the screen, one paragraph a line, in place of the screen.
  function Say(lines) {
    notice.textContent = "";
    for (const line of lines) {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      notice.appendChild(paragraph);
    }
    notice.hidden = false;
    document.getElementById("screen").hidden = true;
  }

  if (window.location.protocol === "file:") {
    const folder = decodeURIComponent(new URL(".", window.location.href).pathname);
    Say(["The TALVOR courseware cannot start from a file on the disk: browsers do not let a " +
         "page opened that way load its program.",
         "Serve this folder with a web server and open its address. For instance, in a " +
         "terminal in this folder (" + folder + "): python3 -m http.server 8000 --bind " +
         "127.0.0.1, then open http://127.0.0.1:8000/ in the browser."]);
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    Say(["This browser cannot run the TALVOR courseware: it has no WebAssembly, or it has " +
         "been switched off (some browsers' strictest security settings do that).",
         "Open the page in a current Firefox, Chrome, Edge or Safari, or allow WebAssembly " +
         "for this site."]);
    return;
  }

  function Failed(error) {
    if (error && error.talvorStatus) {
      Say(["The program file " + (error.talvorFile || wasmFile) + " could not be loaded: " +
           error.talvorStatus + ".",
           "The site is incomplete or out of date on the server: copy every file of the " +
           "site to the server again, then reload this page."]);
    } else if (error instanceof TypeError && !error.talvorCompiled) {
      Say(["The program file " + wasmFile + " could not be loaded: the network or the server " +
           "did not answer.", "Reload this page when the connection is back."]);
    } else if (TalvorEarly.refusedByPolicy() || /Content.Security.Policy|unsafe-eval/i.test(String(error))) {
      Say(["The program could not be started: this site's Content-Security-Policy does not " +
           "allow WebAssembly to be compiled.",
           "The site's host must add 'wasm-unsafe-eval' to the policy's script-src, for " +
           "instance: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'."]);
    } else {
      Say(["The program could not be started: the file " + wasmFile + " is damaged or does " +
           "not belong to this page (" + String(error && error.message || error) + ").",
           "Copy every file of the site to the server again, then reload this page."]);
    }
  }

  // The module from the network (or the service worker's copy), its
  // compilation started by early.js before the page was painted.
  const compiled = TalvorEarly.compile(wasmFile);
  compiled.catch(function () {});  // reported when the program's script asks for the module

  Module.instantiateWasm = function (imports, started) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        started(instance, module);
        RegisterWorker();
      }, function (error) {
        error.talvorCompiled = true;
        throw error;
      });
    }).catch(Failed);
    return {};
  };

  // The service worker keeps the site once the program runs (its copies come
  // from the browser's cache then, not over the network again); not inside a
  // learning platform (scorm.js), which serves the package itself.
  function RegisterWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    if (window.TalvorScorm && TalvorScorm.active) return;
    navigator.serviceWorker.register("sw.js").catch(function () {
      // No offline copy (private window, or the browser does not allow it): the site still runs.
    });
  }

  const program = document.createElement("script");
  program.src = moduleScript;
  program.onerror = function () {
    Failed({ talvorFile: moduleScript, talvorStatus: "it is missing or the server did not answer" });
  };
  document.body.appendChild(program);
})();
