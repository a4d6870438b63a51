// Random keys through the whole page (launcher, tutor, calculator, pop-ups,
// the end and a new start): after every key the program must be waiting for
// the next one again, with no page error and no "nan" or "inf" on screen.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

// A small seeded generator, so that a failure can be replayed.
function Random(seed) {
  let state = seed >>> 0;
  return function () {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state;
  };
}

const kSpecial = ["Enter", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "F1", "F2", "F10",
                  "Insert", "Delete", "Backspace", "Home", "End", "PageUp", "PageDown", " ", ".",
                  "-", "=", "+", "*", "/", "P", "y", "n", "Ctrl+ArrowLeft", "Ctrl+ArrowRight",
                  "Ctrl+e", "Ctrl+r"];
const kBad = /(^|[ $(=*/+-])-?(nan|inf)($|[ %).])/;

function Keys(seed, count) {
  const next = Random(seed);
  const keys = [];
  for (let i = 0; i < count; ++i) {
    const roll = next() % 100;
    if (roll < 3) keys.push("Escape");
    else if (roll < 40) keys.push(String(next() % 10));
    else if (roll < 55) keys.push(String.fromCharCode(97 + next() % 13));
    else keys.push(kSpecial[next() % kSpecial.length]);
  }
  return keys;
}

for (const seed of [1, 2, 3]) {
  test("random keys, seed " + seed, async function () {
    const env = await lib.Start();
    try {
      const page = await lib.OpenPage(env);
      const keys = Keys(seed, 400);
      for (let i = 0; i < keys.length; ++i) {
        const key = keys[i];
        if (key.startsWith("Ctrl+")) await lib.Press(page, key.slice(5), ["Control"]);
        else await lib.Press(page, key);
        const rows = await lib.Rows(page);
        for (let r = 0; r < rows.length; ++r)
          assert.ok(!kBad.test(rows[r]), "after key " + i + " (" + key + ") row " + (r + 1) + ": " + rows[r]);
        assert.deepStrictEqual(page.talvorErrors, [], "after key " + i + " (" + key + ")");
      }
    } finally {
      await env.close();
    }
  });
}
