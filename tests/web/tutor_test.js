// The tutor started from the launcher in the page: the loan amortization
// problem, its answer typed with the editing keys, the solution checked
// against the annuity formula written afresh here, its detail and schedule,
// then ESC back through the menus to the launcher.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

// Half up to `places` decimals, with a guard against binary noise, as shown.
function Round(x, places) {
  const scale = Math.pow(10, places);
  return (Math.floor(x * scale + 0.5 + 1e-6) / scale).toFixed(places);
}

function Field(row) { return row.slice(47, 56).trim(); }

test("a tutor problem answered in the page, with its detail", async function () {
  const env = await lib.Start();
  try {
    const page = await lib.OpenPage(env);
    await lib.Press(page, "Enter");
    let rows = await lib.Rows(page);
    assert.ok(rows.some(function (r) { return r.includes("TALVOR TUTOR - VERSION 6.0"); }), rows.join("\n"));
    await lib.Press(page, "a");
    rows = await lib.Rows(page);
    assert.ok(rows.some(function (r) { return r.includes("TIME VALUE OF MONEY SUBMENU"); }));
    await lib.Press(page, "g");
    rows = await lib.Rows(page);
    assert.strictEqual(rows[1].trim(), "LOAN AMORTIZATION");
    assert.strictEqual(rows[13].trim(), "CALCULATE THE ANNUAL PAYMENT");
    assert.ok(rows[16].includes("ENTER YOUR SOLUTION HERE"));
    const amount = Number(Field(rows[3]));
    const years = Number(Field(rows[4]));
    const rate = Number(Field(rows[5]));
    assert.ok(amount > 0 && years > 0 && rate > 0, rows.slice(3, 6).join("\n"));

    // The cursor waits in the answer field; Ins changes its shape and back.
    const Cursor = function () {
      return page.$eval("#cursor", function (c) { return [c.hidden, c.dataset.cell, c.dataset.lines]; });
    };
    const [hidden, cell, lines] = await Cursor();
    assert.strictEqual(hidden, false);
    assert.strictEqual(cell.split(",")[1], "17");
    await lib.Press(page, "Insert");
    const other = await Cursor();
    assert.strictEqual(other[1], cell);
    assert.notStrictEqual(other[2], lines);
    await lib.Press(page, "Insert");
    assert.deepStrictEqual(await Cursor(), [false, cell, lines]);

    // A character beyond ASCII arrives as its code page 437 byte and shows
    // as itself; one the code page lacks (€) is no key at all.
    const before = (await lib.Rows(page))[16];
    for (const key of ["€", "é"]) {
      await page.evaluate(function (k) {
        document.getElementById("screen").dispatchEvent(
            new KeyboardEvent("keydown", { key: k, bubbles: true, cancelable: true }));
      }, key);
      await lib.WaitIdle(page);
    }
    const typed = (await lib.Rows(page))[16];
    const at = typed.indexOf("é");
    assert.ok(at > 0, typed);
    assert.strictEqual(typed.slice(0, at) + typed.slice(at + 1), before.slice(0, at) + before.slice(at + 1));
    assert.ok(!typed.includes("€"));
    await lib.Press(page, "Backspace");
    assert.strictEqual((await lib.Rows(page))[16], before);

    // The answer: 1007, Backspace; erased with Ctrl-E, retrieved with Ctrl-R.
    await lib.Type(page, "1007");
    await lib.Press(page, "Backspace");
    await lib.Press(page, "e", ["Control"]);
    assert.ok(!(await lib.Rows(page))[16].includes("100"));
    await lib.Press(page, "r", ["Control"]);
    assert.ok((await lib.Rows(page))[16].includes("100"));
    await lib.Press(page, "Enter");

    const i = rate / 100;
    const f5 = Round(1 / i - 1 / (i * Math.pow(1 + i, years)), 5);
    const f3 = Round(Number(f5), 3);
    const payment = Round(amount / Number(f5), 2);
    const table = Round(amount / Number(f3), 2);
    rows = await lib.Rows(page);
    assert.ok(rows[8].includes("YOUR ANSWER...........   100.00"), rows[8]);
    assert.match(rows[9].trimEnd(), new RegExp("CALCULATOR SOLUTION\\.\\.\\. +" + payment + "$"));
    assert.match(rows[10].trimEnd(), new RegExp("3 PLACE TABLE SOLUTION +" + table + "$"));
    assert.ok(rows[12].includes("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));

    await lib.Press(page, "y");
    rows = await lib.Rows(page);
    assert.ok(rows[0].includes("SOLUTION FOR"));
    assert.ok(rows[11].includes("(P)resent (V)alue (I)nterest (F)actor of an (A)nnuity = " + f5), rows[11]);
    assert.ok(rows[16].includes("Payment = ----------------- = --------- = " + payment), rows[16]);
    await lib.Press(page, "x");
    rows = await lib.Rows(page);
    assert.ok(rows[3].includes("$" + amount + ".00; " + rate + "%; " + years + "-Year Repayment Period"));
    assert.match(rows[8 + years], new RegExp("^ {11}" + years + " +" + payment + " +"));
    assert.ok(rows[10 + years].includes("TOTALS"));
    assert.ok(rows[24].includes("PRESS ANY KEY TO CONTINUE"));

    await lib.Press(page, "x");
    rows = await lib.Rows(page);
    assert.ok(rows.some(function (r) { return r.includes("TIME VALUE OF MONEY SUBMENU"); }));
    await lib.Press(page, "Escape");
    await lib.Press(page, "Escape");
    rows = await lib.Rows(page);
    assert.strictEqual(rows[1], "                    │  THE TALVOR SOFTWARE - VERSION 6.0   │                    ");
    assert.strictEqual(rows[22], "│                Press the ESC key to leave (exit) the program.                │");
    // The bar is still on the tutor, and the page's colours are the launcher's.
    const screen = await lib.Screen(page);
    assert.deepStrictEqual(screen[7].attributes.slice(4, 16), Array(12).fill(0x71));
    assert.deepStrictEqual(page.talvorErrors, []);
  } finally {
    await env.close();
  }
});
