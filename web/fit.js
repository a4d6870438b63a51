// Fits the screen, and the on-screen keys when they show, into the visible
// part of the window: on load, on resize, on rotation and when a soft
// keyboard opens or closes. What is visible comes from the visual viewport
// at scale 1 (on a phone window.innerWidth grows with content that is too
// wide, and a fit to it keeps the page zoomed out). The keys go below the
// screen or beside it, whichever leaves the larger text (the bar of
// switches may then go below the fold, or one swipe down beside the
// screen); a phone held upright suggests turning it. Also stretches the line-drawing characters
// to the full height of a row, so that box lines join across rows.
"use strict";

var TalvorFit = (function () {
  const main = document.querySelector("main");
  const screen = document.getElementById("screen");
  const bar = document.getElementById("bar");
  const hint = document.createElement("p");
  hint.id = "turn-hint";
  hint.className = "turn-hint";
  hint.textContent = "Turn the phone on its side for larger text.";
  hint.hidden = true;
  main.insertBefore(hint, screen);

  const kRowHeight = 1.2;  // em, as in page.css
  let cellWidth = 0.6;     // em

  // The font's cell width, and the transform that makes the ink of a box
  // line fill the row from top to bottom.
  function measure() {
    const probe = document.createElement("span");
    probe.textContent = "M".repeat(80);
    probe.style.cssText = "position:absolute;visibility:hidden;font-size:100px";
    screen.appendChild(probe);
    const width = probe.getBoundingClientRect().width;
    screen.removeChild(probe);
    if (width > 0) cellWidth = width / 8000;

    const context = document.createElement("canvas").getContext("2d");
    if (!context) return;
    context.font = "100px " + getComputedStyle(screen).fontFamily;
    const line = context.measureText("\u2502");
    const ink = line.actualBoundingBoxAscent + line.actualBoundingBoxDescent;
    const content = line.fontBoundingBoxAscent + line.fontBoundingBoxDescent;
    if (!(ink > 0) || !(content > 0)) return;
    // In a span of the row's height the baseline lies half the leading
    // plus the font's ascent below the top. The ink is stretched about its
    // middle, a little beyond the row (which clips it), and its middle put
    // on the row's.
    const baseline = (kRowHeight * 100 - content) / 2 + line.fontBoundingBoxAscent;
    const middle = baseline + (line.actualBoundingBoxDescent - line.actualBoundingBoxAscent) / 2;
    const scale = 1.03 * kRowHeight * 100 / ink;
    screen.style.setProperty("--line-scale", scale.toFixed(4));
    screen.style.setProperty("--line-origin", (middle / 100).toFixed(4) + "em");
    screen.style.setProperty("--line-shift", ((kRowHeight * 100 / 2 - middle) / 100).toFixed(4) + "em");
  }

  function visible() {
    const view = window.visualViewport;
    if (view) return { width: view.width * view.scale, height: view.height * view.scale };
    return { width: document.documentElement.clientWidth, height: window.innerHeight };
  }

  function sizeFor(width, height) {
    return Math.max(4, Math.min(width / (80 * cellWidth), height / (25 * kRowHeight)));
  }

  // The on-screen keys' layouts. Below the screen: the blocks side by side,
  // eight keys across. Beside it: three keys across in one column of blocks
  // (seven rows of keys in view, the function keys, the others and the bar
  // one swipe further), or in two columns (eleven rows in seven). Keys are
  // 40 to 56 px wide, 30 px in the one column where nothing wider leaves
  // room for 11 px text; every key is at least 44 px high.
  const kGap = 4;
  const kKeyHeight = 44;
  function clamp(value, low, high) { return Math.max(low, Math.min(high, value)); }

  function layOut(keys, layout, key) {
    main.classList.toggle("keys-beside", layout !== "below");
    keys.classList.toggle("two", layout === "two");
    keys.classList.toggle("narrow", key < 36);
    keys.style.setProperty("--key", key.toFixed(2) + "px");
  }

  function fit() {
    const view = visible();
    const keys = window.TalvorKeys && TalvorKeys.shown() ? TalvorKeys.element : null;
    const touch = window.TalvorKeys && TalvorKeys.touch;
    hint.hidden = !(keys || touch) || view.height <= view.width || view.width >= 600;
    const hintHeight = hint.hidden ? 0 : hint.offsetHeight;
    let size;
    if (!keys) {
      main.classList.remove("keys-beside");
      size = sizeFor(view.width * 0.99, (view.height - bar.offsetHeight - hintHeight) * 0.985);
    } else {
      // Below: the bar may go below the fold, the screen and the keys fit,
      // also above a soft keyboard.
      const belowKey = clamp((view.width - 8 - 5 * kGap - 2 * kGap) / 8, 40, 56);
      layOut(keys, "below", belowKey);
      const below = { layout: "below", key: belowKey, allInView: true,
                      size: sizeFor(view.width * 0.99, (view.height - keys.offsetHeight - hintHeight) * 0.97) };
      // Beside: the screen as high as the window, the keys in the room left.
      const high = sizeFor(Infinity, view.height * 0.985);
      const room = view.width - 80 * cellWidth * high - 8 - 2;
      const candidates = [below];
      for (const [layout, across, lowest, rows] of [["two", 6, 40, 7], ["one", 3, 40, 11], ["one", 3, 30, 11]]) {
        const key = clamp((room - (across - 1) * kGap - (layout === "two" ? 4 : 0)) / across, lowest, 56);
        const side = across * key + (across - 1) * kGap + (layout === "two" ? 4 : 0);
        candidates.push({ layout: layout, key: key, narrow: lowest < 40,
                          allInView: rows * kKeyHeight + (rows - 1) * kGap + 4 <= view.height,
                          size: sizeFor((view.width - side - 8) * 0.998, view.height * 0.985) });
      }
      // The largest text with every key in view and keys 40 px wide, unless
      // only narrower keys or keys one swipe away give 11 px.
      const larger = function (a, c) { return c.size > a.size ? c : a; };
      let best = candidates.filter(function (c) { return c.allInView && !c.narrow; }).reduce(larger);
      const readable = candidates.filter(function (c) { return c.size >= 11; });
      if (best.size < 11 && readable.length) best = readable.reduce(larger);
      layOut(keys, best.layout, best.key);
      size = best.size;
    }
    screen.style.fontSize = size.toFixed(2) + "px";
  }

  // After a rotation the new size is known a frame later on some devices.
  function fitSoon() {
    fit();
    requestAnimationFrame(fit);
  }

  measure();
  fit();
  window.addEventListener("resize", fitSoon);
  window.addEventListener("orientationchange", fitSoon);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", fitSoon);
  // The bar grows when it offers more (a printed report, the student's name).
  if (window.ResizeObserver) new ResizeObserver(function () { fit(); }).observe(bar);
  if (document.fonts && document.fonts.ready) {
    document.fonts.ready.then(function () { measure(); fit(); });
  }

  return { fit: fit };
})();
