// Taps on the screen's items on the two phones and the tablet: a tap on a
// menu item of the launcher, the tutor or the calculator, or on a word of a
// choice bar, moves the bar there as the arrow keys would, and a second tap
// on the highlighted one is Enter: each screen is the one the keys give in
// another page. A tap beside the items gives the program no key.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

// Taps the middle of the first cell of `text` on the screen, and waits until
// the program has taken the keys the tap gave.
async function TapText(page, text, nth) {
  const rows = await lib.Rows(page);
  const found = [];
  rows.forEach(function (row, r) {
    for (let c = row.indexOf(text); c >= 0; c = row.indexOf(text, c + 1)) found.push({ row: r, column: c });
  });
  assert.ok(found.length > (nth || 0), text + " is not on the screen:\n" + rows.join("\n"));
  const at = found[nth || 0];
  const point = await page.$eval("#screen", function (s, a) {
    const box = s.getBoundingClientRect();
    return { x: box.left + (a.column + 0.5) * box.width / 80, y: box.top + (a.row + 0.5) * box.height / 25 };
  }, at);
  const before = await page.evaluate("TalvorTaps.taps()");
  await page.touchscreen.tap(point.x, point.y);
  await page.waitForFunction("TalvorTaps.taps() > " + before + " && TalvorPage.idle()", { timeout: 10000 });
}

// The screen the same keys give in a page of their own.
async function ScreenByKeys(env, device, keys) {
  const page = await lib.OpenOnDevice(env, device, false);
  for (const key of keys) await lib.Press(page, key);
  const screen = await lib.Screen(page);
  await page.close();
  return screen;
}

for (const device of Object.keys(lib.kDevices)) {
  test("taps on the items of a " + device, async function (t) {
    const env = await lib.Start();
    try {
      await t.test("the launcher and the tutor's menus", async function () {
        const page = await lib.OpenOnDevice(env, device, false);
        await TapText(page, "TALVOR DISK");
        assert.deepStrictEqual(await lib.Screen(page), await ScreenByKeys(env, device, ["ArrowDown"]));
        await TapText(page, "TALVOR TUTOR");
        assert.deepStrictEqual(await lib.Screen(page), await ScreenByKeys(env, device, ["ArrowDown", "ArrowUp"]));
        await TapText(page, "TALVOR TUTOR");  // the highlighted one: Enter
        const tutor = await ScreenByKeys(env, device, ["Enter"]);
        assert.deepStrictEqual(await lib.Screen(page), tutor);
        // The tutor's third item, then into it.
        const label = "ANALYSIS OF FINANCIAL STATEMENTS";
        await TapText(page, label);
        assert.deepStrictEqual(await lib.Screen(page), await ScreenByKeys(env, device, ["Enter", "ArrowDown", "ArrowDown"]));
        await TapText(page, label);
        assert.deepStrictEqual(await lib.Screen(page),
                               await ScreenByKeys(env, device, ["Enter", "ArrowDown", "ArrowDown", "Enter"]));
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });

      await t.test("the calculator's menus and a choice bar", async function () {
        const page = await lib.OpenOnDevice(env, device, false);
        await TapText(page, "TALVOR DISK");
        await TapText(page, "TALVOR DISK");
        await lib.Press(page, " ");  // past the title screen
        await TapText(page, "Bond & Stock Valuation");
        const keys = ["ArrowDown", "Enter", " ", "ArrowDown"];
        assert.deepStrictEqual(await lib.Screen(page), await ScreenByKeys(env, device, keys));
        await TapText(page, "Time Value of Money");
        await TapText(page, "Time Value of Money");
        assert.deepStrictEqual(await lib.Screen(page),
                               await ScreenByKeys(env, device, ["ArrowDown", "Enter", " ", "Enter"]));
        // Into the form as the keys go, then its choice bar by taps.
        const form = ["Enter", "Enter", "ArrowRight", "ArrowRight", "Enter",
                      "1", "0", "Enter", "5", "Enter", "1", "0", "0", "0", "Enter", "Enter"];
        for (const key of form) await lib.Press(page, key);
        assert.ok((await lib.Rows(page))[24].includes("CONTINUE       print"), (await lib.Rows(page))[24]);
        await TapText(page, "print");
        const bar = ["ArrowDown", "Enter", " ", "Enter"].concat(form, ["ArrowRight"]);
        assert.deepStrictEqual(await lib.Screen(page), await ScreenByKeys(env, device, bar));
        await TapText(page, "PRINT");  // the chosen word: Enter, and the report is printed
        assert.match(await page.$eval("#printer", function (e) { return e.textContent; }), /^LPT1\.TXT: \d+ lines printed$/);
        assert.deepStrictEqual(await lib.Screen(page), await ScreenByKeys(env, device, bar.concat(["Enter"])));
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });

      await t.test("a tap beside the items gives no key", async function () {
        const page = await lib.OpenOnDevice(env, device, false);
        const before = await lib.Screen(page);
        const box = await page.$eval("#screen", function (s) {
          const b = s.getBoundingClientRect();
          return { x: b.left + b.width * 0.5, y: b.top + b.height * 0.02 };
        });
        await page.touchscreen.tap(box.x, box.y);  // the title
        await lib.WaitIdle(page);
        assert.strictEqual(await page.evaluate("TalvorTaps.taps()"), 0);
        assert.deepStrictEqual(await lib.Screen(page), before);
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });
    } finally {
      await env.close();
    }
  });
}
