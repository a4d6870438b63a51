// The first script of the page, before the screen: keys typed while the
// program is still on its way are kept here, in order, and handed to it once
// it runs (page.js takes them with TalvorEarly.take). The keys the programs
// take (the talvor-keys meta element's, written by the build) are kept from the browser's own use
// then as later; every other key stays the browser's. Also whether a key's
// target is one of the page's own switches and buttons, whose Enter, Space
// and Tab stay theirs.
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

  return {
    keyOf: keyOf,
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
