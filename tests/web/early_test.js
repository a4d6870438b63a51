// The page before its module has arrived: the launcher's first screen is
// there with the page's first paint, and keys typed and on-screen keys
// tapped before the module runs are all acted on, in order, once it does.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

test("the first screen before the module, and the keys typed meanwhile", async function (t) {
  const env = await lib.Start();
  try {
    // The screen the keys give when typed to the running program.
    const reference = await lib.OpenPage(env);
    const first = await lib.Screen(reference);
    for (const key of ["ArrowDown", "Enter", " "]) await lib.Press(reference, key);
    const expected = await lib.Screen(reference);
    await reference.close();

    for (const device of ["desktop", "phone"]) {
      await t.test("on a " + device, async function () {
        // A context of its own: no service worker hands out a kept module.
        const context = await env.browser.createBrowserContext();
        const page = await context.newPage();
        if (device === "phone") await lib.Emulate(page, device, false);
        // The module is held back until the keys are typed.
        await page.setRequestInterception(true);
        const held = [];
        page.on("request", function (request) {
          if (/\/talvor\.[0-9a-f]{10}\.wasm$/.test(request.url())) held.push(request);
          else request.continue();
        });
        await page.goto(env.url, { waitUntil: "domcontentloaded" });
        await page.waitForFunction("window.TalvorPage && document.fonts.status === 'loaded'");
        for (let i = 0; i < 100 && !held.length; ++i) await new Promise(function (r) { setTimeout(r, 50); });
        assert.ok(held.length >= 1, "the module was never asked for");
        assert.strictEqual(await page.evaluate("TalvorPage.stats.ready"), 0);
        // The launcher's first screen is there already, as the program draws it.
        assert.deepStrictEqual(await lib.Screen(page), first);
        await page.focus("#screen");
        await page.keyboard.press("ArrowDown");
        if (device === "phone") {
          const enter = await page.evaluateHandle(function () {
            return Array.from(document.querySelectorAll("#keys button")).find(function (b) { return b.textContent === "Enter"; });
          });
          await enter.tap();
          await page.keyboard.press(" ");
        } else {
          await page.keyboard.press("Enter");
          await page.keyboard.press(" ");
        }
        assert.strictEqual(await page.evaluate("TalvorPage.stats.ready"), 0);
        for (const request of held) request.continue();
        await page.waitForFunction("TalvorPage.stats.ready > 0 && TalvorPage.idle()", { timeout: 20000 });
        assert.deepStrictEqual(await lib.Screen(page), expected);
        await context.close();
      });
    }
  } finally {
    await env.close();
  }
});
