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

// The record's header and its columns.
const kHeader = ["Student", "Date and time", "Seed", "Problem", "Number", "Answer",
                 "Calculator solution", "Table solution", "Result", "Tolerance", "Data", "Version"];
const C = {};
["student", "dateTime", "seed", "problem", "number", "answer", "calculator", "table", "result",
 "tolerance", "data", "version"].forEach(function (name, i) { C[name] = i; });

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
    assert.deepStrictEqual(records[0], kHeader);
    for (const r of records.slice(1)) {
      assert.strictEqual(r.length, 12);
      assert.strictEqual(r[C.student], "");
      assert.match(r[C.dateTime], /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/);
      assert.strictEqual(r[C.seed], "31");
      assert.strictEqual(r[C.number], "1");
      assert.strictEqual(r[C.tolerance], "0.1");
      assert.match(r[C.version], /^\d+\.\d+/);
    }
    const panel = function (rows, label) {
      const row = rows.find(function (t) { return t.includes(label); });
      return row.slice(row.indexOf(label) + label.length).trim();
    };
    const [debt, present, bond] = records.slice(1);
    assert.strictEqual(debt[C.problem], "AFTER-TAX COST OF DEBT");
    assert.deepStrictEqual(Numbers(debt[C.data]), Numbers(ProblemRows(debtRows).join("\n")));
    assert.strictEqual(debt[C.answer], right);
    assert.strictEqual(debt[C.calculator], panel(debtPanel, "CALCULATOR SOLUTION..."));
    assert.strictEqual(debt[C.result], "equal");
    assert.strictEqual(present[C.problem], "PRESENT VALUE OF A SINGLE AMOUNT");
    assert.deepStrictEqual(Numbers(present[C.data]), Numbers(ProblemRows(presentRows).join("\n")));
    assert.strictEqual(present[C.answer], "1.00");
    assert.strictEqual(present[C.calculator], panel(presentPanel, "CALCULATOR SOLUTION..."));
    assert.strictEqual(present[C.table], panel(presentPanel, "3 PLACE TABLE SOLUTION"));
    assert.strictEqual(present[C.result], "not equal");
    assert.strictEqual(bond[C.problem], "BASIC BOND VALUATION");
    assert.deepStrictEqual(Numbers(bond[C.data]), Numbers(ProblemRows(bondRows).join("\n")));
    assert.strictEqual(bond[C.result], "left with ESC");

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
    assert.strictEqual(kept[4][C.problem], "FUTURE VALUE OF A SINGLE AMOUNT");
    assert.deepStrictEqual(page.talvorErrors, []);
    await page.close();
  } finally {
    await env.close();
  }
});

test("the student's name, the tolerance and the count go with the page's record", async function () {
  const env = await lib.Start();
  try {
    const page = await lib.OpenPage(env, "?seed=77&tolerance=2");
    // The name field beside the download button; typing there reaches no program.
    assert.strictEqual(await page.$eval("#record-student", function (f) {
      return f.closest("label").previousElementSibling.id;
    }), "record-download");
    const before = (await lib.Rows(page)).join("\n");
    await page.click("#record-student");
    await page.keyboard.type("Ann Lee");
    assert.strictEqual(await page.$eval("#record-student", function (f) { return f.value; }), "Ann Lee");
    assert.strictEqual((await lib.Rows(page)).join("\n"), before, "the launcher saw no key");
    assert.strictEqual(await page.evaluate(function () { return TalvorRecord.student(); }), "Ann Lee");
    await page.focus("#screen");
    // Two present values left at their answers.
    await PressAll(page, ["Enter", "a", "c", "Escape", "c", "Escape"]);
    // A learning platform gives the name.
    await page.evaluate(function () { TalvorRecord.setStudent("  Bo\u0007 B. "); });
    assert.strictEqual(await page.$eval("#record-student", function (f) { return f.value; }), "Bo  B.");
    await PressAll(page, ["c", "Escape"]);
    let records = lib.ParseCsv(await page.evaluate(function () { return TalvorRecord.text(); }));
    assert.deepStrictEqual(records.slice(1).map(function (r) {
      return [r[C.student], r[C.number], r[C.tolerance]];
    }), [["Ann Lee", "1", "2"], ["Ann Lee", "2", "2"], ["Bo  B.", "1", "2"]]);

    // A reload (the record and the name kept in the tab): the count goes on.
    page.once("dialog", function (dialog) { dialog.accept(); });
    await page.reload();
    await lib.WaitIdle(page);
    assert.strictEqual(await page.$eval("#record-student", function (f) { return f.value; }), "Bo  B.");
    await PressAll(page, ["Enter", "a", "c"]);
    const third = lib.Headless(["--seed", "77", "Enter", "a", "c", "Escape", "c", "Escape", "c"]).rows;
    const shown = await lib.Screen(page);
    assert.strictEqual(ProblemRows(shown).join("\n"), ProblemRows(lib.Headless(
      ["--seed", "77", "Enter", "a", "c", "Escape", "c"]).rows).join("\n"), "Bo's second");
    await PressAll(page, ["Escape"]);
    await page.evaluate(function () { TalvorRecord.setStudent("Ann Lee"); });
    await PressAll(page, ["c"]);
    assert.strictEqual(ProblemRows(await lib.Screen(page)).join("\n"), ProblemRows(third).join("\n"),
                       "Ann's third");
    await PressAll(page, ["Escape"]);
    records = lib.ParseCsv(await page.evaluate(function () { return TalvorRecord.text(); }));
    assert.deepStrictEqual(records.slice(4).map(function (r) { return [r[C.student], r[C.number]]; }),
                           [["Bo  B.", "2"], ["Ann Lee", "3"]]);
    assert.deepStrictEqual(page.talvorErrors, []);
    await page.close();

    // Lines put back in the tab's storage before the page starts (as a
    // learning platform does): the count goes on from them.
    const fresh = await env.browser.newPage();
    await fresh.goto(env.url + "?seed=77");
    await fresh.evaluate(function (text) {
      sessionStorage.setItem("talvor-practice-record", text);
      sessionStorage.setItem("talvor-practice-student", "Ann Lee");
    }, kHeader.join(",") + "\r\n" + records.slice(1).map(function (r) {
      return r.map(function (f) { return /[",\r\n]/.test(f) ? '"' + f.replace(/"/g, '""') + '"' : f; }).join(",");
    }).join("\r\n") + "\r\n");
    await fresh.reload();
    await lib.WaitIdle(fresh);
    await PressAll(fresh, ["Enter", "a", "c", "Escape"]);
    const last = lib.ParseCsv(await fresh.evaluate(function () { return TalvorRecord.text(); })).pop();
    assert.deepStrictEqual([last[C.student], last[C.number], last[C.tolerance]], ["Ann Lee", "4", "0.1"]);
    await fresh.close();
  } finally {
    await env.close();
  }
});

test("a page record of other text is never added to: the tutor says so until a key", async function () {
  const env = await lib.Start();
  try {
    const page = await lib.OpenPage(env, "?seed=5");
    await page.evaluate(function () { sessionStorage.setItem("talvor-practice-record", "Dear diary,\r\n"); });
    await page.reload();
    await lib.WaitIdle(page);
    await PressAll(page, ["Enter"]);
    const rows = await lib.Rows(page);
    assert.strictEqual(rows[0].trim(), "The practice record in this page cannot be continued:");
    assert.strictEqual(rows[1].trim(), "it is not a practice record: its first line is \"Dear diary,\", not \"Student,Date");
    await PressAll(page, ["Escape"]);
    assert.ok((await lib.Rows(page)).some(function (r) { return r.includes("TALVOR TUTOR"); }), "the launcher's menu");
    assert.strictEqual(await page.evaluate(function () { return TalvorRecord.text(); }), "Dear diary,\r\n");
    await page.close();
  } finally {
    await env.close();
  }
});

test("a bad tolerance in the address starts nothing and says so on one line", async function () {
  const env = await lib.Start();
  try {
    const page = await env.browser.newPage();
    await page.goto(env.url + "?tolerance=lots");
    await page.waitForFunction(function () {
      const row = document.querySelector("#screen .row");
      return row && row.textContent.includes("?tolerance=");
    }, { timeout: 10000 });
    const rows = await lib.Rows(page);
    assert.strictEqual(rows[0].trim(), "?tolerance= needs a percentage from 0 to 100, not \"lots\"");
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
