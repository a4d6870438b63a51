// Practice for a course in the page: ?seed=N gives the same problems as the
// headless session (the terminal's programs) with --seed N, cell for cell,
// also when other problems were opened first in the page; the practice
// record collected by the page comes out of its "Download practice record"
// button as CSV with the figures of the screens; a bad seed starts nothing.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

async function PressAll(page, keys) {
  for (const key of keys) await lib.Press(page, key);
}

function Numbers(text) { return text.match(/-?[0-9]+(\.[0-9]+)?/g) || []; }

// The rows of a problem above its textbook page line.
function ProblemRows(rows) {
  const texts = rows.map(function (r) { return typeof r === "string" ? r : r.text; });
  const page = texts.findIndex(function (t) { return t.includes("(SEE PAGE "); });
  return texts.slice(0, page < 0 ? texts.length : page);
}

const kSame = {
  "the launcher's menu with the seed": { seed: "42", keys: [] },
  "the tutor's master menu with the seed": { seed: "42", keys: ["Enter"] },
  "a present value problem": { seed: "42", keys: ["Enter", "a", "c"] },
  "a current ratio (built statements)": { seed: "2718", keys: ["Enter", "c", "a", "a"] },
  "a bond value, after other problems in the page": {
    seed: "2718", keys: ["Enter", "b", "a"],
    before: ["Enter", "c", "a", "a", "Escape", "Escape", "Escape", "a", "c", "Escape", "Escape",
             "Escape"],
  },
};

test("the page and the headless session show the same problems for the same seed", async function (t) {
  const env = await lib.Start();
  try {
    for (const [name, c] of Object.entries(kSame)) {
      await t.test(name, async function () {
        const expected = lib.Headless(["--seed", c.seed].concat(c.keys)).rows;
        const page = await lib.OpenPage(env, "?seed=" + c.seed);
        await PressAll(page, (c.before || []).concat(c.keys));
        const shown = await lib.Screen(page);
        for (let r = 0; r < 25; ++r) {
          assert.strictEqual(shown[r].text, expected[r].text, "row " + (r + 1) + " text");
          assert.deepStrictEqual(shown[r].attributes, expected[r].attributes, "row " + (r + 1));
        }
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });
    }
    await t.test("another seed, another problem", async function () {
      const a = lib.Headless(["--seed", "42", "Enter", "a", "c"]).rows;
      const b = lib.Headless(["--seed", "43", "Enter", "a", "c"]).rows;
      assert.notStrictEqual(ProblemRows(a).join("\n"), ProblemRows(b).join("\n"));
    });
  } finally {
    await env.close();
  }
});

test("the practice record comes out of the page's button as CSV", async function () {
  const env = await lib.Start();
  try {
    const page = await lib.OpenPage(env, "?seed=31");
    const button = await page.$("#record-download");
    assert.ok(button, "the button is there");
    assert.strictEqual(await page.$eval("#record-download", function (b) { return b.textContent; }),
                       "Download practice record");
    assert.strictEqual(await page.$eval("#record-download", function (b) {
      return b.previousElementSibling && b.previousElementSibling.id;
    }), "print-view-open", "beside the printer's button");
    assert.strictEqual(await page.$eval("#record-download", function (b) { return b.disabled; }), true);

    // After-tax cost of debt answered right: kd (1 - T) from its screen.
    await PressAll(page, ["Enter", "e", "a"]);
    const debtRows = await lib.Rows(page);
    const figure = function (rows, label) {
      const row = rows.find(function (r) { return r.includes(label); });
      return Number(row.slice(row.indexOf(label) + label.length));
    };
    const kd = figure(debtRows, "PRE-TAX COST OF DEBT (Kd).");
    const tax = figure(debtRows, "TAX RATE (T)..............");
    const right = (Math.round(kd * (100 - tax)) / 100).toFixed(2);
    await lib.Type(page, right);
    await PressAll(page, ["Enter"]);
    const debtPanel = await lib.Rows(page);
    await PressAll(page, ["n", "Escape"]);
    // Present value answered wrong, then a bond left with ESC.
    await PressAll(page, ["a", "c"]);
    const presentRows = await lib.Rows(page);
    await PressAll(page, ["1", "Enter"]);
    const presentPanel = await lib.Rows(page);
    await PressAll(page, ["n", "Escape", "b", "a"]);
    const bondRows = await lib.Rows(page);
    await PressAll(page, ["Escape"]);

    assert.strictEqual(await page.$eval("#record-download", function (b) { return b.disabled; }), false);
    // The button's download, caught as the page makes it.
    const download = await page.evaluate(async function () {
      let blob = null;
      const make = URL.createObjectURL;
      URL.createObjectURL = function (b) { blob = b; return make.call(URL, b); };
      let name = null;
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () { name = this.download; };
      document.getElementById("record-download").click();
      URL.createObjectURL = make;
      HTMLAnchorElement.prototype.click = click;
      return { name: name, type: blob.type, text: await blob.text() };
    });
    assert.strictEqual(download.name, "practice-record.csv");
    assert.match(download.type, /^text\/csv/);
    const records = lib.ParseCsv(download.text);
    assert.strictEqual(records.length, 4, download.text);
    assert.deepStrictEqual(records[0], ["Date", "Time", "Seed", "Problem", "Data", "Answer",
                                        "Calculator solution", "Table solution", "Result"]);
    for (const r of records.slice(1)) {
      assert.strictEqual(r.length, 9);
      assert.match(r[0], /^\d{4}-\d\d-\d\d$/);
      assert.match(r[1], /^\d\d:\d\d:\d\d$/);
      assert.strictEqual(r[2], "31");
    }
    const panel = function (rows, label) {
      const row = rows.find(function (t) { return t.includes(label); });
      return row.slice(row.indexOf(label) + label.length).trim();
    };
    const [debt, present, bond] = records.slice(1);
    assert.strictEqual(debt[3], "AFTER-TAX COST OF DEBT");
    assert.deepStrictEqual(Numbers(debt[4]), Numbers(ProblemRows(debtRows).join("\n")));
    assert.strictEqual(debt[5], right);
    assert.strictEqual(debt[6], panel(debtPanel, "CALCULATOR SOLUTION..."));
    assert.strictEqual(debt[8], "equal");
    assert.strictEqual(present[3], "PRESENT VALUE OF A SINGLE AMOUNT");
    assert.deepStrictEqual(Numbers(present[4]), Numbers(ProblemRows(presentRows).join("\n")));
    assert.strictEqual(present[5], "1.00");
    assert.strictEqual(present[6], panel(presentPanel, "CALCULATOR SOLUTION..."));
    assert.strictEqual(present[7], panel(presentPanel, "3 PLACE TABLE SOLUTION"));
    assert.strictEqual(present[8], "not equal");
    assert.strictEqual(bond[3], "BASIC BOND VALUATION");
    assert.deepStrictEqual(Numbers(bond[4]), Numbers(ProblemRows(bondRows).join("\n")));
    assert.strictEqual(bond[8], "left with ESC");

    // A reload keeps the record (the monochrome switch, which acts without
    // one, puts ?mono in the address first; the tutor runs, so the reload
    // asks first); the next line follows it without a second header.
    await page.click("#mono");
    page.once("dialog", function (dialog) { dialog.accept(); });
    await page.reload();
    await lib.WaitIdle(page);
    assert.ok(page.url().includes("seed=31") && page.url().includes("mono"), page.url());
    assert.strictEqual(await page.$eval("#record-download", function (b) { return b.disabled; }), false);
    await PressAll(page, ["Enter", "a", "a", "Escape"]);
    const kept = lib.ParseCsv(await page.evaluate(function () { return TalvorRecord.text(); }));
    assert.strictEqual(kept.length, 5);
    assert.deepStrictEqual(kept.slice(0, 4), records);
    assert.strictEqual(kept[4][3], "FUTURE VALUE OF A SINGLE AMOUNT");
    assert.deepStrictEqual(page.talvorErrors, []);
    await page.close();
  } finally {
    await env.close();
  }
});

test("a bad seed in the address starts nothing and says so on one line", async function () {
  const env = await lib.Start();
  try {
    const page = await env.browser.newPage();
    await page.goto(env.url + "?seed=twelve");
    await page.waitForFunction(function () {
      const row = document.querySelector("#screen .row");
      return row && row.textContent.includes("?seed=");
    }, { timeout: 10000 });
    const rows = await lib.Rows(page);
    assert.strictEqual(rows[0].trim(),
                       "?seed= needs a whole number from 0 to 4294967295, not \"twelve\"");
    for (let r = 1; r < 25; ++r) assert.strictEqual(rows[r].trim(), "", "row " + (r + 1));
    await page.close();
  } finally {
    await env.close();
  }
});
