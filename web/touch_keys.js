// The on-screen keys of a touch screen: a strip of buttons with the screen,
// each giving the program one key, and an input that brings up the system
// keyboard for everything else (what is typed there becomes keys and is then
// cleared). Shown on a device whose pointer is coarse, and by the switch in
// the bar elsewhere. The page reaches it as TalvorKeys.
"use strict";

var TalvorKeys = (function () {
  // [shown, accessible name, the page's key name, Ctrl], in blocks that keep
  // their shape in every layout: the keys used most (Esc, Backspace, Enter),
  // the arrows as on a keyboard (Up over Down), the digits as a key pad
  // (7 8 9 / 4 5 6 / 1 2 3 / 0 . -), and the others with the system
  // keyboard's input (the function keys on their own). A null is a gap of the arrows' block.
  const kBlocks = [
    ["main", "", [["Esc", "Esc", "Escape"], ["\u232B", "Backspace", "Backspace"], ["Enter", "Enter", "Enter"]]],
    ["arrows", "Arrows", [null, ["\u2191", "Up", "ArrowUp"], null,
                          ["\u2190", "Left", "ArrowLeft"], ["\u2193", "Down", "ArrowDown"],
                          ["\u2192", "Right", "ArrowRight"]]],
    ["digits", "Digits", [["7", "7", "7"], ["8", "8", "8"], ["9", "9", "9"],
                          ["4", "4", "4"], ["5", "5", "5"], ["6", "6", "6"],
                          ["1", "1", "1"], ["2", "2", "2"], ["3", "3", "3"],
                          ["0", "0", "0"], [".", ".", "."], ["-", "-", "-"]]],
    ["fkeys", "", [["F1", "F1", "F1"], ["F2", "F2", "F2"], ["F10", "F10", "F10"]]],
    ["more", "", [["Ins", "Ins", "Insert"], ["Del", "Del", "Delete"], ["\u2423", "Blank", " "],
                  ["Y", "Y", "Y"], ["N", "N", "N"],
                  ["Ctrl-E", "Ctrl-E", "e", true], ["Ctrl-R", "Ctrl-R", "r", true]]],
  ];

  const screen = document.getElementById("screen");
  const strip = document.createElement("div");
  strip.id = "keys";
  strip.className = "keys";
  strip.setAttribute("role", "group");
  strip.setAttribute("aria-label", "On-screen keys");
  let presses = 0;

  function press(name, ctrl) {
    if (TalvorPage.typeKey(name, ctrl)) ++presses;
  }

  const blocks = {};
  for (const [id, name, keys] of kBlocks) {
    const block = document.createElement("div");
    block.className = "key-block " + id;
    if (name) {
      block.setAttribute("role", "group");
      block.setAttribute("aria-label", name);
    }
    for (const key of keys) {
      if (!key) {
        block.appendChild(document.createElement("span"));
        continue;
      }
      const [shown, label, keyName, ctrl] = key;
      const button = document.createElement("button");
      button.type = "button";
      button.className = "key" + (shown.length > 3 ? " long" : "");
      button.textContent = shown;
      if (label !== shown) button.setAttribute("aria-label", label);
      // The focus stays where it is, so that the system keyboard stays up.
      button.addEventListener("mousedown", function (event) { event.preventDefault(); });
      button.addEventListener("click", function () { press(keyName, ctrl); });
      block.appendChild(button);
    }
    strip.appendChild(block);
    blocks[id] = block;
  }

  // The system keyboard: characters typed into this input become keys. A
  // physical keyboard's keydown events reach the program through page.js
  // (data-program-keys); a soft keyboard's arrive as input events.
  const typeIn = document.createElement("input");
  typeIn.type = "text";
  typeIn.id = "type-in";
  typeIn.className = "key type-in";
  typeIn.setAttribute("data-program-keys", "");
  typeIn.setAttribute("aria-label", "Keyboard");
  typeIn.placeholder = "abc";
  typeIn.autocomplete = "off";
  typeIn.spellcheck = false;
  typeIn.setAttribute("autocapitalize", "off");
  typeIn.setAttribute("autocorrect", "off");
  typeIn.setAttribute("enterkeyhint", "enter");
  let composing = false;
  function flush() {
    if (composing) return;
    const text = typeIn.value;
    typeIn.value = "";
    for (const c of text) press(c === "\n" ? "Enter" : c, false);
  }
  typeIn.addEventListener("compositionstart", function () { composing = true; });
  typeIn.addEventListener("compositionend", function () { composing = false; flush(); });
  typeIn.addEventListener("beforeinput", function (event) {
    // With nothing left to delete, Backspace and Enter of a soft keyboard
    // come only as these.
    if (event.inputType === "deleteContentBackward" && typeIn.value === "") {
      event.preventDefault();
      press("Backspace", false);
    } else if (event.inputType === "insertLineBreak") {
      event.preventDefault();
      press("Enter", false);
    }
  });
  typeIn.addEventListener("input", flush);
  blocks.more.appendChild(typeIn);

  screen.insertAdjacentElement("afterend", strip);

  // The switch in the bar.
  const label = document.createElement("label");
  const toggle = document.createElement("input");
  toggle.type = "checkbox";
  toggle.id = "keys-switch";
  label.appendChild(toggle);
  label.appendChild(document.createTextNode(" On-screen keys"));
  document.querySelector("#bar label").insertAdjacentElement("afterend", label);

  const coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
  function show(on) {
    toggle.checked = on;
    strip.hidden = !on;
    if (window.TalvorFit) TalvorFit.fit();
  }
  toggle.addEventListener("change", function () { show(toggle.checked); });
  show(!!coarse);

  return {
    element: strip,
    // A device whose pointer is coarse (a touch screen).
    touch: !!coarse,
    shown: function () { return !strip.hidden; },
    show: show,
    // Keys given to the program so far (the tests wait on it after a tap).
    presses: function () { return presses; },
  };
})();
