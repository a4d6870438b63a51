// The teacher's page with the records the real tutor wrote for one seed: in
// the terminal Ann (twice, with a repeated attempt) and Cy, whose record is
// then edited by hand; in the browser edition Ben, who types his name, and
// Flo, who does not (their downloads); Eve drawing from the clock; a damaged
// record and a file that is no record. The table's cells, the chart's bars
// and the exported CSV are checked against counts worked out here from what
// each student typed; the printable view has one page per class on A4 and
// on Letter; axe-core finds nothing; the keyboard reaches everything; a
// tablet works; a name written as markup stays text; the page sends
// nothing, works offline, says why it cannot work from the disk and keeps
// nothing unless asked.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./lib.js");

const kSeed = "2026";
const kStrictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const kDebt = "AFTER-TAX COST OF DEBT";
const kPresent = "PRESENT VALUE OF A SINGLE AMOUNT";
const kBond = "BASIC BOND VALUATION";
// The menu keys of each kind from the master menu, and back.
const kMenus = {
  [kDebt]: { keys: ["e", "a"], back: ["Escape"] },
  [kPresent]: { keys: ["a", "c"], back: ["Escape"] },
  [kBond]: { keys: ["b", "a"], back: ["Escape"] },
};

// The talquiz next to the headless session program the tests are given.
function Talquiz() {
  const runner = process.env.TALVOR_HEADLESS_SESSION;
  if (!runner) throw new Error("TALVOR_HEADLESS_SESSION is not set (run the tests through ctest)");
  return path.join(path.dirname(runner), "talquiz");
}

// A figure after its label on a screen's text.
function Figure(screen, label) {
  const row = screen.split("\n").find(function (r) { return r.includes(label); });
  return Number(row.slice(row.indexOf(label) + label.length).trim().split(/\s+/)[0]);
}
// The after-tax cost of debt worked out here from its screen: kd (1 - T).
function DebtAnswer(screen) {
  const kd = Figure(screen, "PRE-TAX COST OF DEBT (Kd).");
  const tax = Figure(screen, "TAX RATE (T)..............");
  return (Math.round(kd * (100 - tax)) / 100).toFixed(2);
}

// One problem as a student does it: "right" (the after-tax cost of debt
// only), "wrong" (answers 1) or "left" (ESC at the answer).
function Answer(step, screen) {
  if (step.answer === "right") return DebtAnswer(screen);
  if (step.answer === "wrong") return "1";
  return null;
}

// A student's runs of talquiz in a terminal (each run a list of steps),
// appending to one record file; its text.
function TerminalRecord(folder, file, args, runs) {
  const record = path.join(folder, file);
  for (const steps of runs) {
    const t = lib.Terminal([Talquiz(), "--record", record].concat(args), folder);
    try {
      t.waitFor("MASTER  MENU");
      for (const step of steps) {
        t.keys.apply(null, kMenus[step.kind].keys);
        const answer = Answer(step, t.waitFor("ENTER YOUR SOLUTION HERE"));
        if (answer === null) {
          t.keys("Escape");
        } else {
          t.type(answer);
          t.keys("Enter");
          t.waitFor("DO YOU WANT TO SEE THE SOLUTION DETAIL?");
          t.keys("n");
        }
        t.keys.apply(null, kMenus[step.kind].back);
      }
      t.keys("Escape");
      t.waitFor("EXIT=0");
    } finally {
      t.close();
    }
  }
  return fs.readFileSync(record, "utf8");
}

// A student's problems in the browser edition with the seed, the name typed
// in its name field (or left empty); the record the page's "Download
// practice record" button gives.
async function BrowserRecord(env, name, steps) {
  const page = await lib.OpenPage(env, "?seed=" + kSeed);
  if (name) {
    await page.click("#record-student");
    await page.keyboard.type(name);
  }
  await page.focus("#screen");
  await lib.Press(page, "Enter");
  for (const step of steps) {
    for (const k of kMenus[step.kind].keys) await lib.Press(page, k);
    const rows = await lib.Rows(page);
    const answer = Answer(step, rows.join("\n"));
    if (answer === null) {
      await lib.Press(page, "Escape");
    } else {
      await lib.Type(page, answer);
      await lib.Press(page, "Enter");
      await lib.Press(page, "n");
    }
    for (const k of kMenus[step.kind].back) await lib.Press(page, k);
  }
  const text = await page.evaluate(async function () {
    let blob = null;
    const make = URL.createObjectURL;
    URL.createObjectURL = function (b) { blob = b; return make.call(URL, b); };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {};
    document.getElementById("record-download").click();
    URL.createObjectURL = make;
    HTMLAnchorElement.prototype.click = click;
    return blob.text();
  });
  assert.deepStrictEqual(page.talvorErrors, []);
  await page.close();
  return text;
}

// Records as CSV text, quoted where RFC 4180 needs it.
function CsvText(records) {
  return records.map(function (r) {
    return r.map(function (f) { return /[",\r\n]|^ | $/.test(f) ? '"' + f.replace(/"/g, '""') + '"' : f; }).join(",");
  }).join("\r\n") + "\r\n";
}

// A record's text with the field `column` of its `index`-th line (counted
// from 1 after the header) changed by `change`, as a hand in a spreadsheet
// or an editor would.
function EditLine(text, index, column, change) {
  const records = lib.ParseCsv(text);
  const at = records[0].indexOf(column);
  assert.ok(at >= 0, column);
  records[index][at] = change(records[index][at]);
  return CsvText(records);
}

// What each student did, and which attempts count: the first at each
// problem (seed, kind and number); the counts the page must show follow
// from these plans alone.
const kAnn = [[{ kind: kDebt, answer: "right" }, { kind: kPresent, answer: "wrong" },
               { kind: kBond, answer: "left" }],
              [{ kind: kDebt, answer: "wrong", again: true }]];
// Ben and Flo use the browser edition; Flo leaves its name field empty, so
// her record counts under its file's name, practice-record.csv as Ben's.
const kFlo = [{ kind: kBond, answer: "left" }, { kind: kDebt, answer: "right" }];
const kBen = [{ kind: kDebt, answer: "wrong" }, { kind: kDebt, answer: "right" },
              { kind: kPresent, answer: "wrong" }];
const kCy = [[{ kind: kDebt, answer: "right", edited: "data" },
              { kind: kPresent, answer: "wrong", edited: "result" }]];
const kEve = [[{ kind: kDebt, answer: "right", clock: true }]];
// Dee's one line has its tolerance raised by hand.
const kDee = [{ kind: kPresent, answer: "wrong", edited: "tolerance" }];

function Expected(plans) {
  const students = {};
  for (const [name, steps] of Object.entries(plans)) {
    const s = students[name] = { cells: {}, tried: 0, right: 0, marked: 0, unchecked: 0 };
    for (const step of steps) {
      if (step.edited) s.marked += 1;
      if (step.clock) s.unchecked += 1;
      if (step.again) continue;
      const cell = s.cells[step.kind] = s.cells[step.kind] || { tried: 0, right: 0 };
      cell.tried += 1;
      s.tried += 1;
      if (step.answer === "right") { cell.right += 1; s.right += 1; }
    }
  }
  const kinds = {};
  for (const s of Object.values(students)) {
    for (const [kind, c] of Object.entries(s.cells)) {
      const k = kinds[kind] = kinds[kind] || { tried: 0, right: 0 };
      k.tried += c.tried;
      k.right += c.right;
    }
  }
  const lines = Object.values(plans).reduce(function (n, steps) { return n + steps.length; }, 0);
  const marked = Object.values(students).reduce(function (n, s) { return n + s.marked; }, 0);
  return { students: students, kinds: kinds, lines: lines, marked: marked };
}
function Share(right, tried) { return (Math.round(1000 * right / tried) / 10).toFixed(1); }

// Files dropped on the page as a teacher drags them from a folder.
async function Drop(page, files) {
  await page.evaluate(function (files) {
    const transfer = new DataTransfer();
    for (const f of files) transfer.items.add(new File([f.text], f.name, { type: "text/csv" }));
    const target = document.getElementById("drop");
    target.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    target.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

// The teacher's page, on a device of lib.kDevices when `device` is given.
async function OpenTeacherPage(env, device) {
  const page = await env.browser.newPage();
  if (device) await lib.Emulate(page, device);
  page.talvorErrors = [];
  page.on("pageerror", function (error) { page.talvorErrors.push("page error: " + error.message); });
  page.on("console", function (message) {
    if (message.type() === "error" || message.type() === "warning")
      page.talvorErrors.push("console " + message.type() + ": " + message.text());
  });
  await page.goto(env.url + "teacher.html");
  await page.waitForFunction("document.body.dataset.ready", { timeout: 10000 });
  assert.strictEqual(await page.evaluate("document.body.dataset.ready"), "1");
  return page;
}

async function WaitLines(page, count) {
  await page.waitForFunction(function (n) {
    return TalvorTeacher.state.files.reduce(function (a, f) { return a + f.lines.length; }, 0) >= n;
  }, { timeout: 10000 }, count);
}

// The class table as shown: heading texts, and per row its cells' texts.
function ClassTable(page) {
  return page.evaluate(function () {
    const table = document.getElementById("class-table");
    const titles = Array.from(table.tHead.rows[1].cells).map(function (c) { return c.textContent.replace(/ [\u25B2\u25BC]$/, ""); });
    const groups = Array.from(table.tHead.rows[0].cells).map(function (c) { return c.textContent.replace(/ [\u25B2\u25BC]$/, ""); });
    const rows = Array.from(table.tBodies[0].rows).map(function (r) {
      return Array.from(r.cells).map(function (c) { return c.firstChild ? c.firstChild.textContent : ""; });
    });
    const foot = Array.from(table.tFoot.rows).map(function (r) {
      return Array.from(r.cells).map(function (c) { return c.textContent; });
    });
    return { titles: titles, groups: groups, rows: rows, foot: foot };
  });
}

test("the teacher's page: a class's records in one table and one chart, every line checked", async function (t) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "talvor-teacher-"));
  const env = await lib.Start({ serverArgs: ["--csp=" + kStrictPolicy] });
  try {
    // The records, written by the real tutor.
    // Ann's second session has a record file of its own (the tutor would
    // number her problems on after those of the first one otherwise).
    const ann = TerminalRecord(folder, "ann.csv", ["--seed", kSeed, "--student", "Ann"], [kAnn[0]]);
    const annAgain = TerminalRecord(folder, "ann-again.csv", ["--seed", kSeed, "--student", "Ann"], [kAnn[1]]);
    let cy = TerminalRecord(folder, "cy.csv", ["--seed", kSeed, "--student", "Cy"], kCy);
    const eve = TerminalRecord(folder, "eve.csv", ["--student", "Eve"], kEve);
    const ben = await BrowserRecord(env, "Ben", kBen);
    const flo = await BrowserRecord(env, "", kFlo);
    const annLines = lib.ParseCsv(ann);
    assert.strictEqual(annLines.length, 4, ann);
    const column = function (name) { return annLines[0].indexOf(name); };
    assert.strictEqual(lib.ParseCsv(ben)[1][column("Student")], "Ben");
    assert.strictEqual(lib.ParseCsv(flo)[1][column("Student")], "");
    const benName = "Ben";
    const floName = "(no name: practice-record.csv #2)";
    // Cy's record edited by hand: a figure of the first problem's data, and
    // the second problem's result.
    cy = EditLine(cy, 1, "Data", function (d) {
      const changed = d.replace(/(\d+)\.(\d\d)/, function (m, a, b) { return (Number(a) + 1) + "." + b; });
      assert.notStrictEqual(changed, d);
      return changed;
    });
    cy = EditLine(cy, 2, "Result", function (r) { assert.strictEqual(r, "not equal"); return "equal"; });
    // A damaged record: Ann's present value line as Dee's, its tolerance
    // raised, then a line cut off in its fourth field.
    const deeLine = annLines[2].slice();
    assert.strictEqual(deeLine[column("Problem")], kPresent);
    deeLine[column("Student")] = "Dee";
    assert.strictEqual(deeLine[column("Tolerance")], "0.1");
    deeLine[column("Tolerance")] = "50";
    const damaged = CsvText([annLines[0], deeLine]) + "Dee,2027-01-02T10:00:00+00:00,2026,\"" + kPresent + "\r\n";
    fs.writeFileSync(path.join(folder, "practice-record.csv"), ben);
    const expected = Expected({ Ann: kAnn.flat(), [benName]: kBen, [floName]: kFlo, Cy: kCy.flat(), Eve: kEve.flat(),
                                Dee: kDee });

    const page = await OpenTeacherPage(env);
    const requests = [];
    page.on("request", function (request) { requests.push(request.method() + " " + request.url()); });

    await t.test("many records at once: picked and dropped; what is no record, or damaged, named with its reason", async function () {
      const picker = await page.$("#files");
      fs.writeFileSync(path.join(folder, "cy.csv"), cy);
      await picker.uploadFile(path.join(folder, "ann.csv"), path.join(folder, "ann-again.csv"),
                              path.join(folder, "practice-record.csv"));
      await WaitLines(page, 3 + 1 + 3);
      await Drop(page, [{ name: "practice-record.csv", text: flo }, { name: "cy.csv", text: cy },
                        { name: "eve.csv", text: eve },
                        { name: "damaged.csv", text: damaged },
                        { name: "notes.txt", text: "Week 3: bring the calculators.\n" }]);
      await WaitLines(page, expected.lines);
      const list = await page.$$eval("#file-list > li", function (items) {
        return items.map(function (i) { return i.textContent; });
      });
      assert.strictEqual(list.length, 8, list.join("\n"));
      assert.ok(list.includes("practice-record.csv #2: " + kFlo.length + " lines"), list.join("\n"));
      assert.match(list.find(function (l) { return l.startsWith("notes.txt"); }), /^notes\.txt: not read, \S/);
      assert.match(list.find(function (l) { return l.startsWith("damaged.csv"); }),
                   /^damaged\.csv: 1 line.*line 3 not counted: \S/);
      assert.strictEqual(await page.$eval("#status", function (s) { return s.textContent; }),
                         "5 files opened. In all: 8 files, " + expected.lines + " lines of " +
                         Object.keys(expected.students).length + " students, " + expected.marked +
                         " lines marked. " +
                         "1 file is not a practice record. 1 line was damaged and not counted.");
      // The same file again adds nothing.
      await Drop(page, [{ name: "cy.csv", text: cy }]);
      await page.waitForFunction("document.getElementById('status').textContent.startsWith('0 files')");
      assert.match(await page.$eval("#status", function (s) { return s.textContent; }),
                   /^0 files opened\. In all: 8 files, .* 1 file was open already\.$/);
      assert.strictEqual(await page.$$eval("#file-list > li", function (items) { return items.length; }), 8);
    });

    await t.test("one table: a row per student, the kinds in the menus' order, tried / right at the first attempt", async function () {
      const table = await ClassTable(page);
      assert.deepStrictEqual(table.titles, [kPresent, kBond, kDebt]);
      assert.deepStrictEqual(table.groups, ["Student", "THE TIME VALUE OF MONEY", "VALUATION",
                                            "THE COST OF CAPITAL", "Tried", "Right", "Share right",
                                            "Marked lines", "Not checkable"]);
      const names = Object.keys(expected.students).sort(function (a, b) {
        return a.toLowerCase().localeCompare(b.toLowerCase());
      });
      assert.deepStrictEqual(table.rows.map(function (r) { return r[0]; }), names);
      for (const row of table.rows) {
        const s = expected.students[row[0]];
        const cells = table.titles.map(function (k) {
          const c = s.cells[k];
          return c ? c.tried + " / " + c.right : "";
        });
        assert.deepStrictEqual(row.slice(1), cells.concat([String(s.tried), String(s.right),
                                                           Share(s.right, s.tried) + " %",
                                                           String(s.marked), String(s.unchecked)]), row[0]);
      }
      const all = table.titles.map(function (k) { return expected.kinds[k].tried + " / " + expected.kinds[k].right; });
      assert.deepStrictEqual(table.foot[0].slice(1, 1 + table.titles.length), all);
      assert.deepStrictEqual(table.foot[1].slice(1, 1 + table.titles.length), table.titles.map(function (k) {
        return Share(expected.kinds[k].right, expected.kinds[k].tried) + " %";
      }));
    });

    await t.test("sortable by any column, and by keyboard", async function () {
      const order = async function () { return (await ClassTable(page)).rows.map(function (r) { return r[0]; }); };
      const byShare = Object.keys(expected.students).sort(function (a, b) {
        const sa = expected.students[a].right / expected.students[a].tried;
        const sb = expected.students[b].right / expected.students[b].tried;
        return sb - sa || a.localeCompare(b);
      });
      await page.click('#class-table button[data-sort="share"]');
      assert.deepStrictEqual(await order(), byShare);
      assert.strictEqual(await page.$eval('#class-table button[data-sort="share"]', function (b) {
        return b.parentElement.getAttribute("aria-sort");
      }), "descending");
      // The focus stays on the heading: Enter sorts the other way.
      await page.keyboard.press("Enter");
      assert.strictEqual(await page.$eval('#class-table button[data-sort="share"]', function (b) {
        return b.parentElement.getAttribute("aria-sort");
      }), "ascending");
      const ascending = await order();
      const shares = ascending.map(function (n) { return expected.students[n].right / expected.students[n].tried; });
      assert.deepStrictEqual(shares, shares.slice().sort(function (a, b) { return a - b; }));
      // A kind's column: who did best at the cost of debt first.
      await page.click('#class-table button[data-sort="kind:' + kDebt + '"]');
      const debt = await order();
      const value = function (n) {
        const c = expected.students[n].cells[kDebt];
        return c ? c.right / c.tried : -1;
      };
      for (let i = 1; i < debt.length; ++i) assert.ok(value(debt[i - 1]) >= value(debt[i]), debt.join(", "));
      await page.click('#class-table button[data-sort="student"]');
    });

    await t.test("every line checked against its seed: an edit, a changed result, a later attempt, the clock", async function () {
      const lines = async function (name) {
        await page.click('#class-table button[data-student="' + name + '"]');
        assert.strictEqual(await page.$eval("#lines-title", function (h) { return h.textContent; }), "Lines of " + name);
        return page.$$eval("#lines-table tbody tr", function (rows) {
          return rows.map(function (r) {
            return { kind: r.cells[4].textContent, tolerance: r.cells[10].textContent,
                     check: r.cells[11].textContent };
          });
        });
      };
      const cyLines = await lines("Cy");
      // A screen reader hears where the lines went.
      assert.strictEqual(await page.$eval("#status", function (s) { return s.textContent; }),
                         "The chart shows Cy beside the class; Cy's lines are below it.");
      assert.strictEqual(cyLines.length, 2);
      assert.match(cyLines.find(function (l) { return l.kind === kDebt; }).check, /^edited, or from another version/);
      assert.match(cyLines.find(function (l) { return l.kind === kPresent; }).check,
                   /^the result was changed: the answer gives not equal/);
      const annLinesShown = await lines("Ann");
      assert.strictEqual(annLinesShown.length, 4);
      assert.deepStrictEqual(annLinesShown.map(function (l) { return l.check.startsWith("later attempt, not counted"); }),
                             [false, false, false, true]);
      for (const l of annLinesShown) {
        assert.match(l.check, /as its seed gives it/);
        assert.strictEqual(l.tolerance, "0.1");
      }
      const deeLines = await lines("Dee");
      assert.deepStrictEqual(deeLines.map(function (l) { return [l.tolerance, l.check]; }),
                             [["50", "as its seed gives it; graded with a tolerance of 50 %, where " +
                                     "the class's lines have 0.1 %"]]);
      const eveLines = await lines("Eve");
      assert.deepStrictEqual(eveLines.map(function (l) { return l.check; }), ["not checkable: drawn by the clock"]);
      // The same button again closes the lines.
      await page.click('#class-table button[data-student="Eve"]');
      assert.strictEqual(await page.$eval("#lines", function (s) { return s.hidden; }), true);
    });

    await t.test("one chart: the class's share right per kind, and the chosen student's beside it", async function () {
      const bars = function () {
        return page.$$eval("#chart svg rect[data-bar]", function (rects) {
          return rects.map(function (r) { return [r.dataset.kind, r.dataset.bar, r.dataset.share]; });
        });
      };
      const kinds = [kPresent, kBond, kDebt];
      assert.deepStrictEqual(await bars(), kinds.map(function (k) {
        return [k, "class", Share(expected.kinds[k].right, expected.kinds[k].tried)];
      }));
      await page.click('#class-table button[data-student="' + benName + '"]');
      const ben = expected.students[benName];
      const withBen = [];
      for (const k of kinds) {
        withBen.push([k, "class", Share(expected.kinds[k].right, expected.kinds[k].tried)]);
        withBen.push([k, "student", ben.cells[k] ? Share(ben.cells[k].right, ben.cells[k].tried) : "0.0"]);
      }
      assert.deepStrictEqual(await bars(), withBen);
      // README's picture of the page, when asked for: TALVOR_TEACHER_SCREENSHOT=FILE.png.
      if (process.env.TALVOR_TEACHER_SCREENSHOT) {
        await page.setViewport({ width: 1100, height: 900 });
        await page.evaluate(function () { document.activeElement.blur(); window.scrollTo(0, 0); });
        await page.screenshot({ path: process.env.TALVOR_TEACHER_SCREENSHOT, fullPage: true });
        await page.setViewport({ width: 1024, height: 700 });
      }
      // Readable without colour: solid and hatched bars, each with its figure
      // written out; and by a screen reader, as an image named by its caption
      // with the figures in a table.
      const svg = await page.$eval("#chart svg", function (s) {
        return { role: s.getAttribute("role"), fills: [...new Set(Array.from(s.querySelectorAll("rect[data-bar]")).map(function (r) { return r.getAttribute("fill"); }))],
                 texts: Array.from(s.querySelectorAll("text.figure")).map(function (x) { return x.textContent; }) };
      });
      assert.strictEqual(svg.role, "img");
      assert.deepStrictEqual(svg.fills, ["#333", "url(#hatch)"]);
      assert.strictEqual(svg.texts.length, withBen.length);
      const figures = await page.$$eval("#chart-table tbody tr", function (rows) {
        return rows.map(function (r) { return Array.from(r.cells).map(function (c) { return c.textContent; }); });
      });
      assert.deepStrictEqual(figures.map(function (r) { return r[0]; }), kinds);
      for (const r of figures) {
        const k = expected.kinds[r[0]];
        assert.strictEqual(r[1], Share(k.right, k.tried) + " % (" + k.right + " of " + k.tried + ")");
      }
      const tree = await page.accessibility.snapshot();
      const found = [];
      (function Walk(node) {
        if (node.role === "image" || node.role === "img") found.push(node.name);
        for (const child of node.children || []) Walk(child);
      })(tree);
      assert.ok(found.some(function (n) { return /Share right per kind/.test(n) && /table below/.test(n); }), found.join(" | "));
    });

    await t.test("the table as RFC 4180 CSV, read back", async function () {
      const download = await page.evaluate(async function () {
        let blob = null, name = null;
        const make = URL.createObjectURL;
        URL.createObjectURL = function (b) { blob = b; return make.call(URL, b); };
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () { name = this.download; };
        document.getElementById("export-csv").click();
        URL.createObjectURL = make;
        HTMLAnchorElement.prototype.click = click;
        return { name: name, type: blob.type, text: await blob.text() };
      });
      assert.strictEqual(download.name, "class-table.csv");
      assert.match(download.type, /^text\/csv/);
      const records = lib.ParseCsv(download.text);
      const header = records[0];
      const kinds = [kPresent, kBond, kDebt];
      assert.deepStrictEqual(header, ["Student"].concat(...kinds.map(function (k) {
        return [k + " tried", k + " right", k + " share right (%)"];
      }), ["Tried", "Right", "Share right (%)", "Marked lines", "Not checkable"]));
      assert.strictEqual(records.length, 1 + Object.keys(expected.students).length + 1);
      for (const r of records.slice(1, -1)) {
        const s = expected.students[r[0]];
        assert.ok(s, r[0]);
        kinds.forEach(function (k, i) {
          const c = s.cells[k] || { tried: 0, right: 0 };
          assert.deepStrictEqual(r.slice(1 + 3 * i, 4 + 3 * i),
                                 [String(c.tried), String(c.right), c.tried ? Share(c.right, c.tried) : ""], r[0] + " " + k);
        });
        assert.deepStrictEqual(r.slice(-5), [String(s.tried), String(s.right), Share(s.right, s.tried),
                                             String(s.marked), String(s.unchecked)]);
      }
      const all = records[records.length - 1];
      assert.strictEqual(all[0], "All students");
      kinds.forEach(function (k, i) {
        const c = expected.kinds[k];
        assert.deepStrictEqual(all.slice(1 + 3 * i, 4 + 3 * i), [String(c.tried), String(c.right), Share(c.right, c.tried)]);
      });
    });

    await t.test("a printable view: one page per class on A4 and on Letter", async function () {
      await page.click("#print-open");
      assert.strictEqual(await page.evaluate("document.activeElement.id"), "print-now");
      const pages = await page.$$eval("#print-pages .class-page h2", function (h) { return h.map(function (x) { return x.textContent; }); });
      // The seed's class and the clock's problems.
      // Everyone but Eve, who drew from the clock, is in the seed's class.
      assert.deepStrictEqual(pages, ["Problem set (seed) " + kSeed + ": " +
                                     (Object.keys(expected.students).length - 1) + " students",
                                     "Problems drawn by the clock: 1 student"]);
      for (const format of ["A4", "Letter"]) {
        const pdf = await page.pdf({ format: format, landscape: true, printBackground: true });
        const count = (Buffer.from(pdf).toString("latin1").match(/\/Type\s*\/Page[^s]/g) || []).length;
        assert.strictEqual(count, pages.length, format);
      }
      await page.keyboard.press("Escape");
      assert.strictEqual(await page.$eval("#print-view", function (v) { return v.hidden; }), true);
      assert.strictEqual(await page.evaluate("document.activeElement.id"), "print-open");
      // A class of 32: Ann's lines as each one's, still one page.
      const big = await OpenTeacherPage(env);
      const records = lib.ParseCsv(ann);
      const lines = [records[0]];
      for (let i = 1; i <= 32; ++i)
        for (const r of records.slice(1)) lines.push(r.map(function (f, c) { return c === column("Student") ? "Student " + i : f; }));
      await Drop(big, [{ name: "class.csv", text: CsvText(lines) }]);
      await WaitLines(big, 32 * 3);
      assert.strictEqual((await ClassTable(big)).rows.length, 32);
      for (const format of ["A4", "Letter"]) {
        const pdf = await big.pdf({ format: format, landscape: true, printBackground: true });
        assert.strictEqual((Buffer.from(pdf).toString("latin1").match(/\/Type\s*\/Page[^s]/g) || []).length, 1, format);
      }
      await big.close();
    });

    await t.test("keyboard and screen reader: axe-core finds nothing; nothing sent anywhere", async function () {
      await page.click('#class-table button[data-student="Cy"]');
      assert.deepStrictEqual(await lib.AxeViolations(page), []);
      await page.click("#print-open");
      assert.deepStrictEqual(await lib.AxeViolations(page), []);
      await page.keyboard.press("Escape");
      // The file picker opens from the keyboard.
      await page.focus("#files");
      const choosing = page.waitForFileChooser({ timeout: 10000 });
      // The chooser is caught once the browser has the request to catch it:
      // a round trip to the page after it.
      await page.evaluate("0");
      await page.keyboard.press("Space");
      const chooser = await choosing;
      assert.ok(chooser.isMultiple());
      await chooser.cancel();
      // Every control reached with Tab alone.
      const reached = new Set();
      await page.focus("#files");
      for (let i = 0; i < 60; ++i) {
        await page.keyboard.press("Tab");
        reached.add(await page.evaluate(function () {
          const e = document.activeElement;
          return e.id || e.dataset.sort || e.dataset.student || e.tagName;
        }));
      }
      for (const id of ["keep", "close-all", "export-csv", "print-open", "share", "student", "Ann", "Cy"])
        assert.ok(reached.has(id), id + " not reached: " + [...reached].join(" "));
      assert.deepStrictEqual(requests, [], "requests after the page was ready");
      assert.deepStrictEqual(page.talvorErrors, []);
    });

    await t.test("nothing kept after the tab closes unless the teacher asks", async function () {
      const stored = function (p) {
        return p.evaluate(function () { return [localStorage.length, sessionStorage.length]; });
      };
      assert.deepStrictEqual(await stored(page), [0, 0]);
      await page.click("#keep");
      await page.close();
      const again = await OpenTeacherPage(env);
      await WaitLines(again, expected.lines);
      assert.strictEqual(await again.$eval("#keep", function (k) { return k.checked; }), true);
      assert.deepStrictEqual((await ClassTable(again)).rows.map(function (r) { return r[0]; }).length,
                             Object.keys(expected.students).length);
      await again.click("#keep");
      assert.deepStrictEqual(await stored(again), [0, 0]);
      await again.close();
      const third = await OpenTeacherPage(env);
      assert.strictEqual(await third.$eval("#results", function (r) { return r.hidden; }), true);
      assert.strictEqual(await third.evaluate("TalvorTeacher.state.files.length"), 0);
      // The page as it opens, before any record, is as usable.
      assert.deepStrictEqual(await lib.AxeViolations(third), []);
      await third.close();
    });

    await t.test("on a tablet, by touch", async function () {
      const tablet = await OpenTeacherPage(env, "tablet");
      // With a name as a prank would write it: text on the page, never markup.
      const prankName = "Gus <img src=x onerror=window.talvorHacked=1>";
      const prank = CsvText([annLines[0], annLines[1].map(function (f, c) { return c === column("Student") ? prankName : f; })]);
      await Drop(tablet, [{ name: "ann.csv", text: ann }, { name: "cy.csv", text: cy },
                          { name: "prank.csv", text: prank }]);
      await WaitLines(tablet, 6);
      assert.strictEqual(await tablet.evaluate("window.talvorHacked"), undefined);
      assert.strictEqual(await tablet.$$eval("main img, main script", function (e) { return e.length; }), 0);
      assert.deepStrictEqual((await ClassTable(tablet)).rows.map(function (r) { return r[0]; }),
                             ["Ann", "Cy", prankName]);
      const button = await tablet.$('#class-table button[data-student="Cy"]');
      const box = await button.boundingBox();
      assert.ok(box.height >= 36, "a finger's target: " + box.height);
      await button.tap();
      assert.strictEqual(await tablet.$eval("#lines", function (s) { return s.hidden; }), false);
      const fit = await tablet.evaluate(function () {
        return { scale: window.visualViewport.scale, width: document.documentElement.scrollWidth,
                 inner: window.innerWidth };
      });
      assert.strictEqual(fit.scale, 1);
      assert.ok(fit.width <= fit.inner, "the page scrolls sideways: " + JSON.stringify(fit));
      assert.deepStrictEqual(await lib.AxeViolations(tablet), []);
      assert.deepStrictEqual(tablet.talvorErrors, []);
      await tablet.close();
    });

    await t.test("linked from the main page's bar, and kept for offline use", async function () {
      const main = await lib.OpenPage(env, "?seed=" + kSeed);
      assert.strictEqual(await main.$eval("#bar a#teacher-page", function (a) { return a.getAttribute("href"); }),
                         "teacher.html");
      await Promise.all([main.waitForNavigation(), main.click("#teacher-page")]);
      await main.waitForFunction("document.body.dataset.ready === '1'", { timeout: 10000 });
      await main.evaluate(function () { return navigator.serviceWorker.ready; });
      await main.waitForFunction("navigator.serviceWorker.controller !== null", { timeout: 10000 });
      await main.setOfflineMode(true);
      await main.reload();
      await main.waitForFunction("document.body.dataset.ready", { timeout: 10000 });
      assert.strictEqual(await main.evaluate("document.body.dataset.ready"), "1");
      await Drop(main, [{ name: "eve.csv", text: eve }]);
      await WaitLines(main, 1);
      assert.strictEqual((await ClassTable(main)).rows[0][0], "Eve");
      await main.setOfflineMode(false);
      // Opened from the disk it cannot load its module, and says so.
      await main.goto("file://" + path.join(env.site, "teacher.html"));
      await main.waitForFunction("document.body.dataset.ready", { timeout: 10000 });
      assert.strictEqual(await main.evaluate("document.body.dataset.ready"), "failed");
      assert.match(await main.$eval("#status", function (s) { return s.textContent; }),
                   /^This page cannot read records: .*opened from a file on the disk: serve the site's folder with a web server/);
      await main.close();
    });
  } finally {
    await env.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
