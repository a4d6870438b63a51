// axe-core inside the page finds no accessibility problem of any impact on
// a desktop and on the two phones and the tablet: on the launcher, a tutor
// problem, a calculator form, after a report is printed and in the print view.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

const kCalculatorForm = ["ArrowDown", "Enter", " ", "Enter", "Enter", "Enter", "ArrowRight", "ArrowRight", "Enter"];
const kFilledAndPrinted = ["1", "0", "Enter", "5", "Enter", "1", "0", "0", "0", "Enter", "Enter",
                           "ArrowRight", "Enter"];

async function Keys(page, keys) {
  for (const key of keys) await lib.Press(page, key);
}

async function AssertClean(page, where) {
  assert.deepStrictEqual(await lib.AxeViolations(page), [], where);
}

test("axe-core finds nothing wrong with the page", async function (t) {
  const env = await lib.Start();
  try {
    for (const device of ["desktop"].concat(Object.keys(lib.kDevices))) {
      await t.test("on a " + device, async function () {
        const open = function () {
          return device === "desktop" ? lib.OpenPage(env) : lib.OpenOnDevice(env, device, false);
        };
        let page = await open();
        await AssertClean(page, device + ": the launcher");
        await Keys(page, ["Enter", "Enter", "Enter"]);
        assert.ok((await lib.Rows(page)).some(function (r) { return r.includes("ENTER YOUR SOLUTION HERE"); }));
        await AssertClean(page, device + ": a tutor problem");
        await page.close();

        page = await open();
        await Keys(page, kCalculatorForm);
        assert.ok((await lib.Rows(page))[14].includes("Interest rate per period:"));
        await AssertClean(page, device + ": a calculator form");
        await Keys(page, kFilledAndPrinted);
        assert.match(await page.$eval("#printer", function (e) { return e.textContent; }),
                     /^LPT1\.TXT: \d+ lines printed$/);
        await AssertClean(page, device + ": after printing");
        await page.click("#print-view-open");
        assert.strictEqual(await page.$eval("#print-view", function (e) { return e.hidden; }), false);
        await AssertClean(page, device + ": the print view");
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });
    }
  } finally {
    await env.close();
  }
});
