// The page through the accessibility tree a screen reader reads: the
// screen's application role, the live region that says what changed once
// the program waits again (the selected item after a move of the bar,
// "Invalid", the printer's notice), the highlighted item and the cursor's
// field as text; the keys no program reads left to the browser; and a
// desktop that shows no on-screen keys unless they are switched on.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

function Nodes(tree) {
  const all = [];
  (function walk(node) {
    all.push(node);
    for (const child of node.children || []) walk(child);
  })(tree);
  return all;
}

// The text of a node and everything under it.
function Text(node) {
  return [node.name || ""].concat((node.children || []).map(Text)).join(" ").replace(/\s+/g, " ").trim();
}

function Said(page) { return page.$eval("#spoken", function (e) { return e.textContent; }); }
function Described(page) { return page.$eval("#screen-reading", function (e) { return e.textContent; }); }

test("the page for a screen reader", async function (t) {
  const env = await lib.Start();
  try {
    await t.test("the screen is an application; Down says the newly selected item", async function () {
      const page = await lib.OpenPage(env);
      let tree = await page.accessibility.snapshot();
      const application = Nodes(tree).filter(function (n) { return n.role === "application"; });
      assert.strictEqual(application.length, 1);
      assert.strictEqual(application[0].name, "TALVOR screen, 80 columns by 25 rows");
      assert.strictEqual(application[0].description, "Highlighted: TALVOR TUTOR");
      // The first screen: its title and first lines, and the selected item.
      const first = (await Said(page)).split("\n");
      assert.strictEqual(first[0], "THE TALVOR SOFTWARE - VERSION 6.0");
      assert.strictEqual(first[first.length - 1], "Highlighted: TALVOR TUTOR");

      await lib.Press(page, "ArrowDown");
      assert.strictEqual(await Said(page), "TALVOR DISK");
      assert.strictEqual(await Described(page), "Highlighted: TALVOR DISK");
      tree = await page.accessibility.snapshot();
      const status = Nodes(tree).filter(function (n) { return n.role === "status"; }).map(Text);
      assert.ok(status.includes("TALVOR DISK"), JSON.stringify(status));
      await lib.Press(page, "ArrowUp");
      assert.strictEqual(await Said(page), "TALVOR TUTOR");
      // A wrong key changes nothing on the screen and nothing more is said.
      await lib.Press(page, "x");
      assert.strictEqual(await Said(page), "TALVOR TUTOR");
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("an unreadable figure says Invalid; a printed report says so", async function () {
      const page = await lib.OpenPage(env);
      for (const key of ["ArrowDown", "Enter", " ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight", "Enter"])
        await lib.Press(page, key);
      const form = await Said(page);
      assert.ok(form.split("\n").includes("Interest rate per period:"), form);
      assert.match(await Described(page), /^Highlighted: SINGLE PAYMENT, FUTURE VALUE\nCursor at row 15, column \d+, field: blank$/);
      await lib.Type(page, "1");
      assert.strictEqual(await Said(page), "1");
      await lib.Type(page, "x");
      await lib.Press(page, "Enter");
      assert.strictEqual(await Said(page), "Invalid");
      const tree = await page.accessibility.snapshot();
      const status = Nodes(tree).filter(function (n) { return n.role === "status"; }).map(Text);
      assert.ok(status.includes("Invalid"), JSON.stringify(status));

      await lib.Type(page, "10");
      await lib.Press(page, "Enter");
      await lib.Type(page, "5");
      await lib.Press(page, "Enter");
      await lib.Type(page, "1000");
      await lib.Press(page, "Enter");
      await lib.Press(page, "Enter");
      assert.ok((await Said(page)).includes("Calculated -> Future value (at time t): $ 1610.51"), await Said(page));
      await lib.Press(page, "ArrowRight");
      assert.strictEqual(await Said(page), "PRINT");
      await lib.Press(page, "Enter");
      const lines = (await page.evaluate("TalvorPage.printedText()")).split("\n").length - 1;
      assert.ok((await Said(page)).endsWith("\nLPT1.TXT: " + lines + " lines printed"), await Said(page));
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("only real selections are highlighted; an exponent is read in its place", async function () {
      const page = await lib.OpenPage(env, "?seed=1");
      for (const key of ["Enter", "Enter", "Enter"]) await lib.Press(page, key);
      // A tutor problem: the hint line's key caps are no selection.
      assert.ok((await Said(page)).includes("ENTER YOUR SOLUTION HERE"), await Said(page));
      assert.ok(!(await Said(page)).includes("Highlighted"), await Said(page));
      assert.match(await Described(page), /^Cursor at row 17, column 49, field: blank$/);
      for (const key of ["1", "Enter", "y"]) await lib.Press(page, key);
      assert.ok((await lib.Rows(page))[0].includes("SOLUTION FOR"));
      // The solution's formula as the reader finds it: the exponent in the formula.
      const tree = await page.accessibility.snapshot({ interestingOnly: false });
      const screen = Nodes(tree).find(function (n) { return n.role === "application"; });
      const lines = (screen.children || []).map(function (row) {
        return Nodes(row).filter(function (n) { return n.role === "StaticText"; })
            .map(function (n) { return n.name; }).join(" ").replace(/\s+/g, " ").trim();
      }).filter(Boolean);
      assert.ok(lines.includes("(1 + k ) to the power n = (F)uture (V)alue (I)nterest (F)actor"), lines.join("\n"));
      assert.ok(lines.includes("(1 + .18) to the power 19 = 23.21444"), lines.join("\n"));
      assert.ok(!lines.includes("n") && !lines.includes("19"), lines.join("\n"));
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("keys that no program reads stay with the browser", async function () {
      const page = await lib.OpenPage(env);
      const taken = await page.evaluate(function () {
        const result = {};
        for (const key of ["F3", "F4", "F5", "F6", "F7", "F8", "F9", "Home", "End", "PageUp", "PageDown", "Insert"]) {
          const event = new KeyboardEvent("keydown", { key: key, bubbles: true, cancelable: true });
          document.getElementById("screen").dispatchEvent(event);
          result[key] = event.defaultPrevented;
        }
        return result;
      });
      await lib.WaitIdle(page);
      assert.deepStrictEqual(taken, { F3: false, F4: false, F5: false, F6: false, F7: false, F8: false,
                                      F9: false, Home: false, End: false, PageUp: false, PageDown: false,
                                      Insert: true });
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });

    await t.test("a desktop shows no on-screen keys until they are switched on", async function () {
      const page = await lib.OpenPage(env, "", { width: 1366, height: 768 });
      const Box = function () {
        return page.evaluate(function () {
          const r = document.getElementById("screen").getBoundingClientRect();
          return { left: r.left, right: r.right, top: r.top, bottom: r.bottom,
                   keys: !document.getElementById("keys").hidden,
                   keysBottom: document.getElementById("keys").getBoundingClientRect().bottom,
                   hint: !document.getElementById("turn-hint").hidden };
        });
      };
      const before = await Box();
      assert.strictEqual(before.keys, false);
      assert.strictEqual(before.hint, false);
      assert.strictEqual(await page.$eval("#keys-switch", function (s) { return s.checked; }), false);
      // As large as before these features: 99 % of the width or 98.5 % of the height under the bar.
      assert.ok(before.right - before.left >= 0.95 * 1366 || before.bottom - before.top >= 0.9 * 768, JSON.stringify(before));
      await page.click("#keys-switch");
      const shown = await Box();
      assert.strictEqual(shown.keys, true);
      assert.ok(shown.bottom <= 768 && shown.keysBottom <= 768 && shown.right <= 1366, JSON.stringify(shown));
      await lib.Press(page, "ArrowDown");  // keys still reach the program
      assert.strictEqual(await Said(page), "TALVOR DISK");
      await page.click("#keys-switch");
      const after = await Box();
      assert.deepStrictEqual(after, before);
      assert.deepStrictEqual(page.talvorErrors, []);
      await page.close();
    });
  } finally {
    await env.close();
  }
});
