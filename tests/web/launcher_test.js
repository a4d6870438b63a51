// The launcher in the page: its first screen, the F1 and F2 pop-ups, a wrong
// key, the keys the page keeps from the browser, ESC to its end and a new
// start, and the monochrome display by ?mono and by the page's switch (at once).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

const kTitle = "                    │  THE TALVOR SOFTWARE - VERSION 6.0   │                    ";
const kRow8 = "  │ TALVOR TUTOR                     │     │ Randomized problem data genera-  │ ";
const kRow9 = "  │ TALVOR DISK                      │     │ ted by the computer.  Step-by-   │ ";
const kRow23 = "│                Press the ESC key to leave (exit) the program.                │";

// Columns (1-based, inclusive) of a row's attribute bytes.
function Attributes(screen, row, first, last) {
  return screen[row - 1].attributes.slice(first - 1, last);
}

test("the launcher in the page", async function (t) {
  const env = await lib.Start();
  try {
    await t.test("its first screen, drawn as 25 rows of 80 characters", async function () {
      const page = await lib.OpenPage(env);
      const screen = await lib.Screen(page);
      assert.strictEqual(screen.length, 25);
      for (const row of screen) assert.strictEqual([...row.text].length, 80);
      assert.strictEqual(screen[1].text, kTitle);
      assert.strictEqual(screen[7].text, kRow8);
      assert.strictEqual(screen[8].text, kRow9);
      assert.strictEqual(screen[22].text, kRow23);
      // The bar on the first item: dark blue on grey; the other item white on blue.
      assert.deepStrictEqual(Attributes(screen, 8, 5, 16), Array(12).fill(0x71));
      assert.deepStrictEqual(Attributes(screen, 9, 5, 15), Array(11).fill(0x1f));
      const colours = await page.$eval("#screen .row:nth-child(8) span.b7", function (span) {
        const style = getComputedStyle(span);
        return [style.color, style.backgroundColor];
      });
      assert.deepStrictEqual(colours, ["rgb(0, 0, 170)", "rgb(170, 170, 170)"]);
      assert.strictEqual(await page.$eval("#cursor", function (c) { return c.hidden; }), true);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("the screen fills the window at any size, 80 columns by 25 rows", async function () {
      const page = await lib.OpenPage(env);
      for (const [width, height] of [[1024, 700], [640, 480], [1920, 1080], [800, 1200]]) {
        await page.setViewport({ width: width, height: height });
        // The page fits the screen on its resize event: wait two frames for it.
        await page.evaluate(function () {
          return new Promise(function (resolve) {
            requestAnimationFrame(function () { requestAnimationFrame(resolve); });
          });
        });
        const box = await page.$eval("#screen", function (s) {
          const r = s.getBoundingClientRect();
          const row = s.querySelector(".row").getBoundingClientRect();
          return { left: r.left, right: r.right, top: r.top, bottom: r.bottom,
                   rowWidth: row.width, rowHeight: row.height };
        });
        const label = width + " x " + height;
        assert.ok(box.left >= 0 && box.right <= width && box.top >= 0 && box.bottom <= height, label);
        // As large as the window allows in one direction or the other.
        assert.ok(box.right - box.left >= 0.95 * width || box.bottom - box.top >= 0.85 * height, label);
        assert.ok(Math.abs(box.rowHeight * 25 - (box.bottom - box.top)) < 2, label);
        assert.ok(box.rowWidth <= box.right - box.left + 1, label);
      }
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("F1 shows the menu help and any key takes it away", async function () {
      const page = await lib.OpenPage(env);
      const before = await lib.Screen(page);
      await lib.Press(page, "F1");
      const rows = await lib.Rows(page);
      assert.strictEqual(rows[0].trim(), "MENU HELP SCREEN");
      assert.strictEqual(rows[5].trim(), "(1) SIMPLY PRESS THE LETTER OF THE");
      assert.strictEqual(rows[24].trim(), "PRESS ANY KEY TO CONTINUE");
      await lib.Press(page, "x");
      assert.deepStrictEqual(await lib.Screen(page), before);
      assert.deepStrictEqual(await page.evaluate("TalvorPage.stats.tones"), []);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("F2 opens the screen calculator; 6 * 7 = gives 42", async function () {
      const page = await lib.OpenPage(env);
      await lib.Press(page, "F2");
      for (const key of ["6", "*", "7", "="]) await lib.Press(page, key);
      const rows = await lib.Rows(page);
      assert.strictEqual(rows[7].slice(0, 20), "║               42.║");
      assert.strictEqual(rows[10].slice(0, 20), "║ │7││8││9│ │+││C│ ║");
      await lib.Press(page, "Escape");
      assert.strictEqual((await lib.Rows(page))[5], "  ┌────────── MASTER  MENU ──────────┐     ┌────────── DESCRIPTION ───────────┐ ");
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("a wrong key beeps and changes nothing", async function () {
      const page = await lib.OpenPage(env);
      const before = await lib.Screen(page);
      await lib.Press(page, "x");
      await lib.Press(page, "5");
      assert.deepStrictEqual(await page.evaluate("TalvorPage.stats.tones"), [[880, 150], [880, 150]]);
      await lib.Press(page, "d");  // a menu letter beyond the items: ignored without a sound
      assert.deepStrictEqual(await page.evaluate("TalvorPage.stats.tones"), [[880, 150], [880, 150]]);
      assert.deepStrictEqual(await lib.Screen(page), before);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("F1, Ctrl-R and Backspace stay with the program", async function () {
      const page = await lib.OpenPage(env);
      await page.evaluate(function () {
        window.talvorSeen = [];
        window.addEventListener("keydown", function (e) {
          window.talvorSeen.push([e.key, e.ctrlKey, e.defaultPrevented]);
        });
      });
      await lib.Press(page, "r", ["Control"]);
      await lib.Press(page, "Backspace");
      await lib.Press(page, "F1");
      await lib.Press(page, "Enter");
      await lib.Press(page, "c", ["Control"]);  // not the program's: copying stays the browser's
      const seen = await page.evaluate("window.talvorSeen");
      assert.deepStrictEqual(seen.filter(function (s) { return s[0] !== "Control"; }), [
        ["r", true, true], ["Backspace", false, true], ["F1", false, true],
        ["Enter", false, true], ["c", true, false]]);
      assert.strictEqual((await lib.Rows(page))[1], kTitle);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("ESC ends the launcher; a key starts it again", async function () {
      const page = await lib.OpenPage(env);
      await lib.Press(page, "Escape");
      const screen = await lib.Screen(page);
      for (const row of screen) {
        assert.strictEqual(row.text, " ".repeat(80));
        assert.deepStrictEqual(row.attributes, Array(80).fill(0x0f));  // white on black
      }
      assert.strictEqual(await page.$eval("#status", function (s) { return s.textContent; }),
                         "The TALVOR SOFTWARE has ended. Press any key to start it again.");
      await lib.Press(page, "Enter");
      const rows = await lib.Rows(page);
      assert.strictEqual(rows[1], kTitle);
      assert.strictEqual(rows[7], kRow8);
      assert.strictEqual(await page.$eval("#status", function (s) { return s.textContent; }), "");
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("?mono gives the monochrome display", async function () {
      const page = await lib.OpenPage(env, "?mono");
      const screen = await lib.Screen(page);
      assert.strictEqual(screen[1].text, kTitle);
      assert.deepStrictEqual(Attributes(screen, 8, 5, 16), Array(12).fill(0x70));
      assert.deepStrictEqual(Attributes(screen, 9, 5, 15), Array(11).fill(0x07));
      assert.strictEqual(await page.$eval("#screen", function (s) { return s.classList.contains("mono"); }), true);
      assert.strictEqual(await page.$eval("#mono", function (s) { return s.checked; }), true);
      const colours = await page.$eval("#screen .row:nth-child(8) span.b7", function (span) {
        const style = getComputedStyle(span);
        return [style.color, style.backgroundColor];
      });
      assert.deepStrictEqual(colours, ["rgb(0, 0, 0)", "rgb(170, 170, 170)"]);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("the page's switch gives the monochrome look at once, and back", async function () {
      const page = await lib.OpenPage(env);
      const before = await lib.Screen(page);
      assert.strictEqual(await page.$eval("#screen", function (s) { return s.classList.contains("mono"); }), false);
      await page.click("#mono");
      assert.strictEqual(await page.evaluate("location.search"), "?mono");
      assert.strictEqual(await page.$eval("#screen", function (s) { return s.classList.contains("mono"); }), true);
      // The launcher goes on with its colour cells, shown as the monochrome adapter shows them.
      assert.deepStrictEqual(await lib.Screen(page), before);
      const colours = await page.$eval("#screen .row:nth-child(8) span.b7", function (span) {
        const style = getComputedStyle(span);
        return [style.color, style.backgroundColor];
      });
      assert.deepStrictEqual(colours, ["rgb(0, 0, 0)", "rgb(170, 170, 170)"]);
      await page.click("#mono");
      assert.strictEqual(await page.evaluate("location.search"), "");
      assert.strictEqual(await page.$eval("#screen", function (s) { return s.classList.contains("mono"); }), false);
      // A reload keeps what the switch says.
      await page.click("#mono");
      await page.reload();
      await lib.WaitIdle(page);
      assert.deepStrictEqual(Attributes(await lib.Screen(page), 8, 5, 16), Array(12).fill(0x70));
      assert.strictEqual(await page.$eval("#mono", function (s) { return s.checked; }), true);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });
  } finally {
    await env.close();
  }
});
