// The first script of the page (deferred like the others: it runs once the
// page is read, before them, and the first screen may be painted before it):
// keys typed while the program is still on its way are kept here, in order,
// and handed to it once it runs (page.js takes them with TalvorEarly.take).
// The keys the programs take (the talvor-keys meta element's, written by the
// build) are kept from the browser's own use then as later; every other key
// stays the browser's. Also whether a key's target is one of the page's own
// text fields, whose keys stay theirs, or switches and buttons, whose Enter,
// Space and Tab stay theirs. And the module's compilation starts here, before
// the rest of the page's scripts run (boot.js takes it).
"use strict";

var TalvorEarly = (function () {
  const list = document.querySelector('meta[name="talvor-keys"]');
  const names = new Set((list ? list.content : "").split(" ").filter(Boolean));
  const kept = [];
  let taken = false;

  // The page's own switches and buttons; an input marked data-program-keys
  // (the system keyboard's input) hands every key to the program.
  function isControl(target) {
    return target instanceof HTMLElement && target.id !== "screen" &&
           !target.hasAttribute("data-program-keys") &&
           /^(INPUT|BUTTON|A|SELECT|TEXTAREA)$/.test(target.tagName);
  }

  // The key's name as the programs' table knows it and whether Ctrl is
  // held; null for a key that stays the browser's.
  function keyOf(event) {
    // AltGr (reported as Ctrl and Alt on some systems) types characters.
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    const ctrl = event.ctrlKey && !altGraph;
    if (event.isComposing || event.metaKey || (event.altKey && !altGraph)) return null;
    // Typing in the page's own text fields (the student's name) stays theirs.
    const target = event.target;
    if (isControl(target) && (target.tagName === "TEXTAREA" || (target.tagName === "INPUT" && target.type === "text")))
      return null;
    if (isControl(event.target) && (event.key === "Enter" || event.key === " " || event.key === "Tab"))
      return null;
    return { name: event.key, ctrl: ctrl };
  }

  window.addEventListener("keydown", function (event) {
    if (taken) return;
    const key = keyOf(event);
    if (!key) return;
    const named = names.has((key.ctrl ? "Ctrl+" : "") + key.name);
    if (!named && (key.ctrl || [...key.name].length !== 1)) return;
    event.preventDefault();
    kept.push(key);
  }, true);

  // Compiling the module is what a Content-Security-Policy without
  // 'wasm-unsafe-eval' refuses; the browser reports it as an event too.
  let refusedByPolicy = false;
  document.addEventListener("securitypolicyviolation", function (event) {
    if (event.blockedURI === "wasm-eval" || /wasm|eval/.test(event.violatedDirective + event.blockedURI))
      refusedByPolicy = true;
  });

  // The module from the network (or the service worker's copy), compiled
  // as it arrives when the server sends it as application/wasm, else at its
  // end. A failure carries talvorStatus (the server's answer) or
  // talvorCompiled (it arrived but did not compile) for boot.js's notice.
  function compile(file) {
    return fetch(file, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) {
        const error = new Error("HTTP " + response.status);
        error.talvorStatus = "the server answered " + response.status +
                             (response.statusText ? " " + response.statusText : "");
        throw error;
      }
      const streaming = typeof WebAssembly.compileStreaming === "function" &&
                        /^application\/wasm\b/.test(response.headers.get("Content-Type") || "");
      return (streaming ? WebAssembly.compileStreaming(response)
                        : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); }))
          .catch(function (error) {
            error.talvorCompiled = true;
            throw error;
          });
    });
  }
  // Started now, while the page is still being painted: the module the
  // page preloads (boot.js says why when it cannot start at all).
  const preload = document.querySelector('link[rel="preload"][as="fetch"]');
  const early = preload && window.location.protocol !== "file:" && typeof WebAssembly === "object" &&
                typeof WebAssembly.compile === "function"
      ? { file: preload.getAttribute("href"), compiled: compile(preload.getAttribute("href")) } : null;
  if (early) early.compiled.catch(function () {});  // reported when boot.js asks for it

  return {
    keyOf: keyOf,
    refusedByPolicy: function () { return refusedByPolicy; },
    // The compiled module of `file`: the one started early when it is that one.
    compile: function (file) { return early && early.file === file ? early.compiled : compile(file); },
    // Keeps a key of the page's on-screen keys until the program takes them;
    // false once it has.
    keep: function (name, ctrl) {
      if (taken) return false;
      kept.push({ name: name, ctrl: !!ctrl });
      return true;
    },
    // The keys kept so far; from then on page.js takes every key itself.
    take: function () {
      taken = true;
      return kept.splice(0);
    },
  };
})();
