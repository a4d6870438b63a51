// What a screen reader hears. The program tells TalvorReader.reading, each
// time it waits for a key, what changed (the selected item when a bar moved,
// the changed rows otherwise, a new screen's title and first lines); a
// polite live region says it, with the printer's notices. The highlighted
// item and the cursor's field, which a sighted student sees as colour and a
// blinking block, are kept as text that describes the screen. Nothing here
// is seen on the page.
"use strict";

var TalvorReader = (function () {
  const screen = document.getElementById("screen");

  const spoken = document.createElement("div");
  spoken.id = "spoken";
  spoken.className = "reader-only";
  spoken.setAttribute("role", "status");
  spoken.setAttribute("aria-live", "polite");
  spoken.setAttribute("aria-atomic", "true");

  const described = document.createElement("div");
  described.id = "screen-reading";
  described.className = "reader-only";
  // Inside the page's main landmark, as all of its content.
  const main = document.querySelector("main");
  main.appendChild(spoken);
  main.appendChild(described);
  screen.setAttribute("aria-describedby", "screen-reading");

  // The printer's notices: what the page's printer line says after a report.
  const printer = document.getElementById("printer");
  let printerSaid = printer ? printer.textContent : "";
  function printerNotice() {
    if (!printer || printer.textContent === printerSaid) return "";
    printerSaid = printer.textContent;
    return printerSaid;
  }

  function say(text) {
    // The same words again are still a change, so that a reader repeats them.
    if (text === spoken.textContent) text += "\u00a0";
    spoken.textContent = text;
  }

  return {
    reading: function (changes, highlighted, cursor) {
      const notice = printerNotice();
      const text = changes && notice ? changes + "\n" + notice : changes || notice;
      if (text) say(text);
      described.textContent = [highlighted, cursor].filter(Boolean).join("\n");
    },
    said: function () { return spoken.textContent; },
  };
})();
