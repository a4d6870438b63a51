// Fits the screen, and the on-screen keys when they show, into the visible
// part of the window: on load, on resize, on rotation and when a soft
// keyboard opens or closes. What is visible comes from the visual viewport
// at scale 1 (on a phone window.innerWidth grows with content that is too
// wide, and a fit to it keeps the page zoomed out). The keys go below the
// screen or beside it, whichever leaves the larger text (the bar of
// switches may then go below the fold); a phone held upright suggests
// turning it. Also stretches the line-drawing characters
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

  function fit() {
    const view = visible();
    const keys = window.TalvorKeys && TalvorKeys.shown() ? TalvorKeys.element : null;
    const touch = window.TalvorKeys && TalvorKeys.touch;
    hint.hidden = !(keys || touch) || view.height <= view.width || view.width >= 600;
    main.classList.remove("keys-beside");
    const hintHeight = hint.hidden ? 0 : hint.offsetHeight;
    let size;
    if (!keys) {
      size = sizeFor(view.width * 0.99, (view.height - bar.offsetHeight - hintHeight) * 0.985);
    } else {
      // The bar may go below the fold: the screen and the keys must fit,
      // also above a soft keyboard.
      const below = sizeFor(view.width * 0.99, (view.height - keys.offsetHeight - hintHeight) * 0.97);
      main.classList.add("keys-beside");
      const side = keys.offsetWidth + 8;
      const beside = sizeFor((view.width - side) * 0.98, view.height * 0.985);
      if (beside > below) {
        size = beside;
      } else {
        main.classList.remove("keys-beside");
        size = below;
      }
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
  if (document.fonts && document.fonts.ready) {
    document.fonts.ready.then(function () { measure(); fit(); });
  }

  return { fit: fit };
})();
