// The same key scripts give the same 80 x 25 cells in the page as in the
// headless backend: each script is run by the headless session program and
// typed into a fresh page, and the two screens are compared cell for cell
// (characters and attribute bytes).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

// The page's cursor in the same form.
async function PageCursor(page) {
  return page.$eval("#cursor", function (c) {
    return "cursor " + c.dataset.cell + " " + (c.hidden ? "hidden" : "shown") + " " + c.dataset.lines;
  });
}

// Puppeteer's key for a script token ("Ctrl+e" is Control held with "e").
async function PressToken(page, token) {
  if (token.startsWith("Ctrl+")) await lib.Press(page, token.slice(5), ["Control"]);
  else await lib.Press(page, token);
}

const kScripts = {
  "the launcher": [],
  "the launcher's help pop-up": ["F1"],
  "the screen calculator pop-up with a sum": ["F2", "1", "2", "+", "3", "0", "="],
  "the bar moved to the calculator": ["ArrowDown"],
  "a wrong key and a letter beyond the items": ["x", "q", "ArrowDown", "ArrowUp"],
  "the tutor's time value submenu": ["Enter", "a"],
  "the tutor's help pop-up over its master menu": ["Enter", "F1"],
  "the tutor's menus left with ESC, back at the launcher": ["Enter", "a", "Escape", "Escape"],
  "the calculator's main menu": ["ArrowDown", "Enter", " "],
  "a future value computed in the calculator":
      ["b", " ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight", "Enter", "1", "0", "Enter",
       "5", "Enter", "1", "0", "0", "0", "Enter", "Enter"],
  "the calculator left, back at the launcher": ["b", "Escape"],
  "a figure half typed in the calculator's form, its cursor after it":
      ["b", " ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight", "Enter", "1", "2"],
  "the screen calculator over the tutor's time value submenu": ["Enter", "a", "F2", "7", "*", "6"],
  "monochrome: the launcher": ["--mono"],
  "monochrome: the tutor's submenu": ["--mono", "Enter", "a", "ArrowDown"],
  "monochrome: the calculator's form computed":
      ["--mono", "b", " ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight", "Enter", "7",
       "Enter", "3", "Enter", "2", "5", "0", "Enter", "Enter"],
};

test("the page and the headless backend show the same cells", async function (t) {
  const env = await lib.Start();
  try {
    for (const [name, keys] of Object.entries(kScripts)) {
      await t.test(name, async function () {
        const expected = lib.Headless(keys);
        const mono = keys[0] === "--mono";
        const page = await lib.OpenPage(env, mono ? "?mono" : "");
        for (const key of mono ? keys.slice(1) : keys) await PressToken(page, key);
        const shown = await lib.Screen(page);
        for (let r = 0; r < 25; ++r) {
          assert.strictEqual(shown[r].text, expected.rows[r].text, "row " + (r + 1) + " text");
          assert.deepStrictEqual(shown[r].attributes, expected.rows[r].attributes,
                                 "row " + (r + 1) + " attributes");
        }
        assert.strictEqual(await PageCursor(page), expected.cursor);
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });
    }
  } finally {
    await env.close();
  }
});
