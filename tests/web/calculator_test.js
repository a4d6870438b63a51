// The calculator started from the launcher in the page: two future values
// computed on the time value of money form and printed; the page's download
// LPT1.TXT and its print view hold both reports in one text; ESC back to the
// launcher.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./lib.js");

async function Keys(page, keys) {
  for (const key of keys) await lib.Press(page, key);
}

function Lines(text) { return text.split("\n"); }

test("the calculator's time value form computed and printed in the page", async function () {
  const env = await lib.Start();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "talvor-downloads-"));
  try {
    const page = await lib.OpenPage(env);
    await Keys(page, ["ArrowDown", "Enter"]);
    assert.ok((await lib.Rows(page)).some(function (r) { return r.includes("Any other key to continue"); }));
    await Keys(page, [" ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight", "Enter"]);
    assert.ok((await lib.Rows(page))[14].includes("Interest rate per period:"));
    await lib.Type(page, "10");
    await lib.Press(page, "Enter");
    await lib.Type(page, "5");
    await lib.Press(page, "Enter");
    await lib.Type(page, "1000");
    await Keys(page, ["Enter", "Enter"]);
    let rows = await lib.Rows(page);
    assert.strictEqual(rows[18], "      Calculated -> Future value (at time t):    $   1610.51                    ");
    assert.strictEqual(await page.$eval("#printer", function (e) { return e.textContent; }),
                       "LPT1.TXT: nothing printed yet");
    assert.strictEqual(await page.$eval("#download", function (e) { return e.hidden; }), true);
    await Keys(page, ["ArrowRight", "Enter"]);  // PRINT
    rows = await lib.Rows(page);
    assert.strictEqual(rows[24].trim(), "MENU       re-enter values");

    // The same form again with other values, printed too.
    await Keys(page, ["ArrowRight", "Enter", "Enter", "Enter", "5", "Enter", "2", "Enter"]);
    await lib.Type(page, "100");
    await Keys(page, ["Enter", "Enter"]);
    rows = await lib.Rows(page);
    assert.strictEqual(rows[18], "      Calculated -> Future value (at time t):    $    110.25                    ");
    await Keys(page, ["ArrowRight", "Enter"]);

    const printed = await page.evaluate("TalvorPage.printedText()");
    const lines = Lines(printed);
    assert.strictEqual(lines.filter(function (l) { return l === "                               Time Value of Money"; }).length, 2);
    assert.ok(lines.includes("                          The Talvor Disk - version 6.0"));
    assert.ok(lines.includes("                       Interest rate per period:          10.00%"));
    assert.ok(lines.includes("        Calculated ->  Future value (at time t):  $     1610.51"));
    assert.ok(lines.includes("                       Present value:             $     1000.00"));
    assert.ok(lines.includes("                       Interest rate per period:           5.00%"));
    assert.ok(lines.includes("        Calculated ->  Future value (at time t):  $      110.25"));
    assert.ok(printed.indexOf("1610.51") < printed.indexOf("110.25"));
    const status = await page.$eval("#printer", function (e) { return e.textContent; });
    assert.strictEqual(status, "LPT1.TXT: " + (lines.length - 1) + " lines printed");

    // The download: a file LPT1.TXT with the whole text.
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.click("#download");
    const file = path.join(downloads, "LPT1.TXT");
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise(function (r) { setTimeout(r, 50); });
    assert.ok(fs.existsSync(file), "no LPT1.TXT downloaded");
    assert.strictEqual(fs.readFileSync(file, "utf8"), printed);

    // The print view shows the same text; ESC closes it and keys go to the program again.
    await page.click("#print-view-open");
    assert.strictEqual(await page.$eval("#print-view", function (e) { return e.hidden; }), false);
    assert.strictEqual(await page.$eval("#print-text", function (e) { return e.textContent; }), printed);
    await page.keyboard.press("Escape");
    assert.strictEqual(await page.$eval("#print-view", function (e) { return e.hidden; }), true);
    assert.strictEqual((await lib.Rows(page))[24].trim(), "MENU       re-enter values");

    // MENU, then ESC twice: the calculator ends and the launcher is back
    // with the bar on the calculator.
    await Keys(page, ["Enter", "Escape", "Escape"]);
    const screen = await lib.Screen(page);
    assert.strictEqual(screen[1].text, "                    │  THE TALVOR SOFTWARE - VERSION 6.0   │                    ");
    assert.strictEqual(screen[8].text.slice(0, 17), "  │ TALVOR DISK  ");
    assert.deepStrictEqual(screen[8].attributes.slice(4, 15), Array(11).fill(0x71));
    assert.deepStrictEqual(page.talvorErrors, []);
  } finally {
    await env.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
});
