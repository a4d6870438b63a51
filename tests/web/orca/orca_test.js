// The page with a real screen reader: Orca under Xvfb (orca_session.js)
// reads the launcher, a tutor problem and a calculator form. After one key it
// says what changed, the chosen item or word first, within half a second of
// the key; a student who clicks the screen while the page is still loading
// has the keys reach the program all the same. Run by ctest under
// `flock /tmp/talvor-orca.lock` (one Orca at a time on this machine).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("../lib.js");
const { OrcaSession, Sleep, Until } = require("./orca_session.js");

// What Orca says after a key: every utterance within `ms`, each with its
// delay from the key.
async function AfterKey(orca, key, ms) {
  const before = orca.Spoken().length;
  const at = orca.Key(key);
  await Sleep(ms || 1200);
  return orca.Spoken().slice(before).map(function (s) { return { text: s.text, delay: s.at - at }; });
}

function Texts(said) { return said.map(function (s) { return s.text; }); }

// The first utterance is `text` (nothing of the screen's box lines, blanks
// or whole description before it), said within half a second of the key.
function AssertFirst(said, text, label) {
  assert.ok(said.length > 0, label + ": nothing said");
  assert.strictEqual(said[0].text, text, label + ": " + JSON.stringify(said));
  assert.ok(said[0].delay <= 500, label + ": said " + Math.round(said[0].delay) + " ms after the key");
}

async function WaitProgram(page) {
  await page.waitForFunction("window.TalvorPage && TalvorPage.idle()", { timeout: 20000 });
}

test("Orca reads the launcher, a tutor problem and a calculator form", { timeout: 240000 }, async function () {
  const server = await lib.ServeApart(lib.Site());
  const orca = new OrcaSession();
  try {
    await orca.Open();
    const page = await orca.Browser("about:blank");
    const url = "http://127.0.0.1:" + server.port + "/";

    // The student clicks the screen while the page is still loading (its
    // module held back for a while).
    await page.setRequestInterception(true);
    page.on("request", function (request) {
      if (/\.wasm$/.test(request.url()) && !page.talvorLate) setTimeout(function () { request.continue(); }, 1500);
      else request.continue();
    });
    let before = orca.Spoken().length;
    page.goto(url).catch(function () {});
    await page.waitForSelector("#screen .row");
    await orca.Click(page, "#screen");
    assert.strictEqual(await page.evaluate("TalvorPage.stats.ready"), 0, "clicked before the program ran");
    await WaitProgram(page);
    await Until("Orca's focus mode", function () {
      return orca.Spoken().slice(before).some(function (s) { return s.text === "Focus mode"; });
    }, 10000);
    await Sleep(1000);

    // The launcher's bar.
    AssertFirst(await AfterKey(orca, "Down"), "TALVOR DISK", "launcher, Down");
    AssertFirst(await AfterKey(orca, "Up"), "TALVOR TUTOR", "launcher, Up");

    // A tutor problem: its lines, not the hint line's key caps.
    await AfterKey(orca, "Return");
    await AfterKey(orca, "Return");
    let said = Texts(await AfterKey(orca, "Return", 2000));
    assert.ok(said.some(function (s) { return s.includes("ENTER YOUR SOLUTION HERE"); }), JSON.stringify(said));
    assert.ok(!said.some(function (s) { return /Highlighted: ESC/.test(s); }), JSON.stringify(said));
    AssertFirst(await AfterKey(orca, "1"), "1", "tutor, a digit in the answer field");

    // A calculator form, in the page loaded again, clicked once it runs.
    page.talvorLate = true;
    before = orca.Spoken().length;
    page.on("dialog", function (dialog) { dialog.accept(); });  // leaving the tutor asks first
    await page.reload();
    await WaitProgram(page);
    await Sleep(1500);
    await orca.Click(page, "#screen");
    await Sleep(1000);
    AssertFirst(await AfterKey(orca, "Down"), "TALVOR DISK", "launcher after the reload, Down");
    said = Texts(await AfterKey(orca, "Return", 2000));
    const title = said.join("\n");
    for (const line of ["The Talvor Disk", "Esc to end", "Any other key to continue"])
      assert.ok(title.includes(line), line + " in " + JSON.stringify(said));
    assert.ok(!said.some(function (s) { return /^\s+$/.test(s); }), "blanks said: " + JSON.stringify(said));
    await AfterKey(orca, "space", 1500);
    AssertFirst(await AfterKey(orca, "Down"), "Bond & Stock Valuation", "calculator's menu, Down");
    AssertFirst(await AfterKey(orca, "Up"), "Time Value of Money", "calculator's menu, Up");
    for (const key of ["Return", "Return", "Return", "Right", "Right", "Return"]) await AfterKey(orca, key, 600);
    assert.ok((await lib.Rows(page))[14].includes("Interest rate per period:"), (await lib.Rows(page)).join("\n"));
    for (const key of ["1", "0", "Return", "5", "Return", "1", "0", "0", "0", "Return"]) await AfterKey(orca, key, 300);
    said = Texts(await AfterKey(orca, "Return", 1500));
    assert.ok(said.some(function (s) { return s.includes("Calculated -> Future value (at time t): $ 1610.51"); }),
              JSON.stringify(said));
    // The choice bar: the chosen word.
    AssertFirst(await AfterKey(orca, "Right"), "PRINT", "the form's choice bar, Right");
    AssertFirst(await AfterKey(orca, "Left"), "CONTINUE", "the form's choice bar, Left");
  } finally {
    server.close();
    await orca.Close();
  }
});
