// The page of the browser edition: the screen rows the program draws, the
// key queue its key wait sleeps on, the speaker, the printer's text and the
// monochrome switch. The program reaches it as TalvorPage.
"use strict";

var TalvorPage = (function () {
  const params = new URLSearchParams(window.location.search);
  let monoRequested = params.has("mono");
  const screen = document.getElementById("screen");
  const cursor = document.getElementById("cursor");
  // The rows, with the launcher's first screen when the build wrote it in.
  const rows = Array.from(screen.querySelectorAll(".row"));
  const prerendered = rows.length === 25;
  // The HTML each row shows.
  const rowHtml = rows.map(function (row) { return row.innerHTML; });
  for (let i = rows.length; i < 25; ++i) {
    const row = document.createElement("div");
    row.className = "row";
    screen.insertBefore(row, cursor);
    rows.push(row);
  }

  // Keys: the program's table of named keys, and the keys typed but not read.
  const keyTable = new Map();
  const queue = [];
  let waiter = null;
  // firstScreen: when the program first drew the screen; ready: when it
  // first waited for a key (keys typed before are kept until then).
  const stats = { prerendered: prerendered, firstScreen: 0, ready: 0, frames: 0, keyTime: 0, keyLatencies: [], waiting: false,
                  tones: [], ended: false };

  function keyName(name, ctrl) { return (ctrl ? "Ctrl+" : "") + name; }

  // The items the program waits to choose among (taps.js), until a key comes.
  let items = { list: [], highlighted: 0, across: false };

  function deliver(code) {
    items = { list: [], highlighted: 0, across: false };
    if (waiter) {
      const resolve = waiter;
      waiter = null;
      stats.waiting = false;
      resolve(code);
    } else {
      queue.push(code);
    }
  }

  // The program's code of a key name (with Ctrl or not): a named key of its
  // table, or one character typed.
  function codeOf(name, ctrl) {
    let code = keyTable.get(keyName(name, ctrl));
    if (code === undefined && !ctrl && [...name].length === 1) code = name.codePointAt(0);
    return code;
  }

  // Keys typed before the program first looks for one (early.js kept
  // them) come first, in order.
  let earlyTaken = false;
  function takeEarlyKeys() {
    if (earlyTaken) return;
    earlyTaken = true;
    for (const key of TalvorEarly.take()) {
      const code = codeOf(key.name, key.ctrl);
      if (code !== undefined) queue.push(code);
    }
  }

  function onKeyDown(event) {
    if (!earlyTaken) return;  // early.js keeps it
    // Without Alt or Meta, not typing in the page's own text fields (the
    // student's name), and not Enter, Space or Tab on its switches and buttons.
    const key = TalvorEarly.keyOf(event);
    if (!key) return;
    if (!printView.hidden) {
      if (event.key === "Escape") { closePrintView(); event.preventDefault(); }
      return;
    }
    const code = codeOf(key.name, key.ctrl);
    if (code === undefined) return;
    event.preventDefault();
    if (audio && audio.state === "suspended") audio.resume();
    if (!stats.keyTime) stats.keyTime = event.timeStamp;
    deliver(code);
  }
  window.addEventListener("keydown", onKeyDown, true);
  screen.addEventListener("mousedown", function () { screen.focus(); });
  // A click that selects nothing puts the caret on a part of the screen that
  // is never redrawn, not in a row: a screen reader's reading point follows
  // the caret, and in a row that the program redraws it would read the
  // row's pieces again on every change.
  // A paragraph: a screen reader takes no redrawn row (a section) for it.
  const anchor = document.createElement("p");
  anchor.id = "screen-anchor";
  anchor.className = "reader-only";
  anchor.textContent = "TALVOR screen";
  screen.insertBefore(anchor, cursor);
  // A screen reader that saw the screen take the focus while the page was
  // still loading keeps reading the page itself (the arrows and digits are
  // its own then): once the program runs and the page has loaded, the
  // focus comes to the screen again.
  function focusAgain() {
    if (document.activeElement !== screen) return;
    screen.blur();
    screen.focus();
  }
  function focusAgainSoon() {
    if (document.readyState === "complete") setTimeout(focusAgain, 100);
    else window.addEventListener("load", function () { setTimeout(focusAgain, 100); });
  }
  screen.addEventListener("click", function () {
    const selection = window.getSelection();
    if (selection && selection.isCollapsed && screen.contains(selection.anchorNode)) {
      selection.collapse(anchor.firstChild, 1);
      screen.focus();
    }
  });
  // From the start, too: a screen reader that finds the caret inside the
  // screen when the page has loaded does not read the whole page aloud then
  // (it would stay reading, arrows and digits its own, until stopped).
  window.getSelection().collapse(anchor.firstChild, 1);
  // And each time the screen takes the focus, the caret moves there again:
  // the reader's reading point is then that part, and what it says after a
  // key is the live region's news, not the screen's whole description first.
  screen.addEventListener("focus", function () {
    setTimeout(function () {
      const selection = window.getSelection();
      if (document.activeElement !== screen || !selection || !selection.isCollapsed) return;
      selection.collapse(anchor.firstChild, selection.anchorNode === anchor.firstChild &&
                                            selection.anchorOffset === 1 ? 2 : 1);
    }, 0);
  });

  // The speaker: a short square-wave tone, one after the other.
  let audio = null;
  let toneEnd = 0;
  function sound(frequency, milliseconds) {
    stats.tones.push([frequency, milliseconds]);
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      if (!audio) audio = new Context();
      const start = Math.max(audio.currentTime, toneEnd);
      const length = Math.min(Math.max(milliseconds, 10), 1000) / 1000;
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = "square";
      oscillator.frequency.value = Math.min(Math.max(frequency, 37), 15000);
      gain.gain.value = 0.05;
      oscillator.connect(gain);
      gain.connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(start + length);
      toneEnd = start + length;
    } catch (e) {
      // No sound on this device: the program goes on silently.
    }
  }

  // The printer: every report in one text, offered as LPT1.TXT and a print
  // view, and kept in the browser's storage (storage.js) from visit to visit.
  let printed = TalvorStorage.load();
  let kept = TalvorStorage.available();
  let downloadUrl = null;
  const download = document.getElementById("download");
  const printerLine = document.getElementById("printer");
  const printViewOpen = document.getElementById("print-view-open");
  const printView = document.getElementById("print-view");
  const printText = document.getElementById("print-text");
  const printClear = document.getElementById("print-clear");
  function showPrinted() {
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = printed
        ? URL.createObjectURL(new Blob([printed], { type: "text/plain;charset=utf-8" })) : null;
    download.href = downloadUrl || "#";
    download.hidden = !printed;
    printViewOpen.disabled = !printed;
    printClear.hidden = !printed;
    const lines = printed.split("\n").length - (printed.endsWith("\n") ? 1 : 0);
    printerLine.textContent = !printed ? "LPT1.TXT: nothing printed yet"
        : "LPT1.TXT: " + lines + (lines === 1 ? " line" : " lines") + " printed" +
          (kept ? "" : " (kept only while this page is open: the browser's storage is off or full)");
    if (!printView.hidden) printText.textContent = printed;
  }
  function print(text) {
    // Another page of the site may have printed or cleared in the meantime.
    printed = (kept ? TalvorStorage.load() : printed) + text;
    kept = TalvorStorage.save(printed);
    showPrinted();
  }
  printClear.addEventListener("click", function () {
    if (!window.confirm("Clear the printed reports? LPT1.TXT is emptied for good.")) return;
    printed = "";
    kept = TalvorStorage.save("");
    showPrinted();
    screen.focus();
  });
  TalvorStorage.watch(function (text) {
    printed = text;
    showPrinted();
  });
  showPrinted();
  function closePrintView() {
    printView.hidden = true;
    screen.focus();
  }
  printViewOpen.addEventListener("click", function () {
    printText.textContent = printed;
    printView.hidden = false;
    document.getElementById("print-now").focus();
  });
  document.getElementById("print-close").addEventListener("click", closePrintView);
  document.getElementById("print-now").addEventListener("click", function () { window.print(); });

  // The monochrome switch: the screen takes the monochrome adapter's look at
  // once and the program goes on where it was; a program started from then on
  // also chooses the monochrome display. The address keeps ?mono for a reload.
  const monoSwitch = document.getElementById("mono");
  monoSwitch.checked = monoRequested;
  monoSwitch.addEventListener("change", function () {
    monoRequested = monoSwitch.checked;
    screen.classList.toggle("mono", monoRequested);
    const query = new URLSearchParams(window.location.search);
    query.delete("mono");
    let search = query.toString();
    if (monoRequested) search = search ? search + "&mono" : "mono";
    window.history.replaceState(window.history.state, "",
                                window.location.pathname + (search ? "?" + search : ""));
    screen.focus();
  });

  // Leaving or reloading the page while the tutor or the calculator runs
  // asks first: what is on the screen and typed so far would be gone. In a
  // learning platform (scorm.js), which keeps the record, the platform
  // closes the frame without a question.
  let programRunning = false;
  window.addEventListener("beforeunload", function (event) {
    if (!programRunning || (window.TalvorScorm && TalvorScorm.active)) return;
    event.preventDefault();
    event.returnValue = "";
  });

  // The screen is fitted to the visible part of the window by fit.js.
  screen.focus();

  const status = document.getElementById("status");
  return {
    stats: stats,
    addKey: function (name, ctrl, code) { keyTable.set(keyName(name, ctrl), code); },
    // A new row element in place of the old one: a screen reader hears of
    // one change, not of each of the row's pieces.
    setRow: function (row, html) {
      if (html === rowHtml[row - 1]) return;  // as shown already (the first screen)
      rowHtml[row - 1] = html;
      const fresh = rows[row - 1].cloneNode(false);
      fresh.innerHTML = html;
      rows[row - 1].replaceWith(fresh);
      rows[row - 1] = fresh;
    },
    setCursor: function (column, row, visible, startLine, endLine) {
      cursor.hidden = !visible;
      cursor.dataset.cell = column + "," + row;
      cursor.dataset.lines = startLine + "," + endLine;
      cursor.style.setProperty("--column", column);
      cursor.style.setProperty("--row", row);
      cursor.style.setProperty("--start", Math.min(startLine & 7, endLine & 7));
      cursor.style.setProperty("--end", endLine & 7);
    },
    // The look follows the switch, which ?mono sets and a program started since
    // follows: a program's own text mode never overrides it.
    setMono: function () { screen.classList.toggle("mono", monoRequested); },
    setProgramRunning: function (running) { programRunning = running; },
    frameDone: function () {
      const now = performance.now();
      if (!stats.firstScreen) stats.firstScreen = now;
      ++stats.frames;
      if (stats.keyTime) {
        stats.keyLatencies.push(now - stats.keyTime);
        stats.keyTime = 0;
      }
    },
    setItems: function (list, highlighted, across) {
      items = { list: list, highlighted: highlighted, across: across };
    },
    items: function () { return items; },
    sound: sound,
    print: print,
    printedText: function () { return printed; },
    monoRequested: function () { return monoRequested; },
    pollKey: function () {
      takeEarlyKeys();
      return queue.length ? queue.shift() : -1;
    },
    // A key from the page's on-screen keys or the system keyboard's input:
    // a key name of the table (with Ctrl or not) or one typed character.
    typeKey: function (name, ctrl) {
      if (!printView.hidden) return false;
      if (!earlyTaken) return TalvorEarly.keep(name, ctrl);
      const code = codeOf(name, !!ctrl);
      if (code === undefined) return false;
      if (audio && audio.state === "suspended") audio.resume();
      deliver(code);
      return true;
    },
    waitKey: function () {
      takeEarlyKeys();
      if (!stats.ready) {
        stats.ready = performance.now();
        focusAgainSoon();
      }
      if (queue.length) return Promise.resolve(queue.shift());
      stats.waiting = true;
      return new Promise(function (resolve) { waiter = resolve; });
    },
    // The next key, or -1 when none has come within `ms` milliseconds.
    waitKeyWithin: function (ms) {
      takeEarlyKeys();
      if (queue.length) return Promise.resolve(queue.shift());
      stats.waiting = true;
      return new Promise(function (resolve) {
        const mine = function (code) { clearTimeout(timer); resolve(code); };
        const timer = setTimeout(function () {
          if (waiter === mine) {
            waiter = null;
            stats.waiting = false;
            resolve(-1);
          }
        }, ms);
        waiter = mine;
      });
    },
    // True when the program is waiting for a key and none is queued.
    idle: function () { return stats.waiting && queue.length === 0; },
    setEnded: function (ended) {
      stats.ended = ended;
      status.textContent = ended
          ? "The TALVOR SOFTWARE has ended. Press any key to start it again." : "";
    },
  };
})();

var Module = {
  onAbort: function (what) {
    document.getElementById("status").textContent = "The program has stopped: " + what;
  },
};
