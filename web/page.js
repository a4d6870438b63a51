// The page of the browser edition: the screen rows the program draws, the
// key queue its key wait sleeps on, the speaker, the printer's text and the
// monochrome switch. The program reaches it as TalvorPage.
"use strict";

var TalvorPage = (function () {
  const params = new URLSearchParams(window.location.search);
  let monoRequested = params.has("mono");
  const screen = document.getElementById("screen");
  const cursor = document.getElementById("cursor");
  const rows = [];
  for (let i = 0; i < 25; ++i) {
    const row = document.createElement("div");
    row.className = "row";
    screen.insertBefore(row, cursor);
    rows.push(row);
  }

  // Keys: the program's table of named keys, and the keys typed but not read.
  const keyTable = new Map();
  const queue = [];
  let waiter = null;
  const stats = { firstFrame: 0, frames: 0, keyTime: 0, keyLatencies: [], waiting: false,
                  tones: [], ended: false };

  function keyName(name, ctrl) { return (ctrl ? "Ctrl+" : "") + name; }

  function deliver(code) {
    if (waiter) {
      const resolve = waiter;
      waiter = null;
      stats.waiting = false;
      resolve(code);
    } else {
      queue.push(code);
    }
  }

  // The page's own switches and buttons; an input marked data-program-keys
  // (the system keyboard's input) hands every key to the program.
  function isControl(target) {
    return target instanceof HTMLElement && target !== screen &&
           !target.hasAttribute("data-program-keys") &&
           /^(INPUT|BUTTON|A|SELECT|TEXTAREA)$/.test(target.tagName);
  }

  function isTextField(target) {
    return isControl(target) && (target.tagName === "TEXTAREA" ||
                                 (target.tagName === "INPUT" && target.type === "text"));
  }

  function onKeyDown(event) {
    // AltGr (reported as Ctrl and Alt on some systems) types characters.
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    const ctrl = event.ctrlKey && !altGraph;
    if (event.isComposing || event.metaKey || (event.altKey && !altGraph)) return;
    if (!printView.hidden) {
      if (event.key === "Escape") { closePrintView(); event.preventDefault(); }
      return;
    }
    // Typing in the page's own text fields (the student's name) stays theirs.
    if (isTextField(event.target)) return;
    // Enter, Space and Tab on the page's own switches and buttons stay theirs.
    if (isControl(event.target) && (event.key === "Enter" || event.key === " " ||
                                     event.key === "Tab")) return;
    let code = keyTable.get(keyName(event.key, ctrl));
    if (code === undefined && !ctrl && [...event.key].length === 1)
      code = event.key.codePointAt(0);
    if (code === undefined) return;
    event.preventDefault();
    if (audio && audio.state === "suspended") audio.resume();
    if (!stats.keyTime) stats.keyTime = event.timeStamp;
    deliver(code);
  }
  window.addEventListener("keydown", onKeyDown, true);
  screen.addEventListener("mousedown", function () { screen.focus(); });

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
    setRow: function (row, html) { rows[row - 1].innerHTML = html; },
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
      if (!stats.firstFrame) stats.firstFrame = now;
      ++stats.frames;
      if (stats.keyTime) {
        stats.keyLatencies.push(now - stats.keyTime);
        stats.keyTime = 0;
      }
    },
    sound: sound,
    print: print,
    printedText: function () { return printed; },
    monoRequested: function () { return monoRequested; },
    pollKey: function () { return queue.length ? queue.shift() : -1; },
    // A key from the page's on-screen keys or the system keyboard's input:
    // a key name of the table (with Ctrl or not) or one typed character.
    typeKey: function (name, ctrl) {
      if (!printView.hidden) return false;
      let code = keyTable.get(keyName(name, !!ctrl));
      if (code === undefined && !ctrl && [...name].length === 1) code = name.codePointAt(0);
      if (code === undefined) return false;
      if (audio && audio.state === "suspended") audio.resume();
      deliver(code);
      return true;
    },
    waitKey: function () {
      if (queue.length) return Promise.resolve(queue.shift());
      stats.waiting = true;
      return new Promise(function (resolve) { waiter = resolve; });
    },
    // The next key, or -1 when none has come within `ms` milliseconds.
    waitKeyWithin: function (ms) {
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
