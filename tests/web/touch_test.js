// The page on a phone (390 x 844) and a tablet (768 x 1024) with a touch
// screen: the on-screen keys, a calculator form filled, computed and printed
// with taps on them alone, a tutor answer typed through the system
// keyboard's input, and rotations that leave the screen and the keys inside
// the visible viewport at scale 1.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

const kDevices = {
  phone: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 },
  tablet: { width: 768, height: 1024, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
};

const kNames = ["Esc", "Enter", "F1", "F2", "F10", "Up", "Down", "Left", "Right", "Backspace",
                "Del", "Ins", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "-",
                "Ctrl-E", "Ctrl-R", "Blank", "Y", "N", "Keyboard"];

// The on-screen keys as a screen reader names them, with their boxes.
async function Keys(page) {
  return page.$$eval("#keys button, #keys input", function (keys) {
    return keys.map(function (k) {
      const r = k.getBoundingClientRect();
      return { name: k.getAttribute("aria-label") || k.textContent, tag: k.tagName,
               left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    });
  });
}

// Taps the on-screen key of this accessible name and waits until the
// program has taken the key and waits again.
async function Tap(page, name) {
  const before = await page.evaluate("TalvorKeys.presses()");
  const handle = await page.evaluateHandle(function (n) {
    return Array.from(document.querySelectorAll("#keys button")).find(function (b) {
      return (b.getAttribute("aria-label") || b.textContent) === n;
    });
  }, name);
  assert.ok(await handle.evaluate(function (b) { return b instanceof HTMLButtonElement; }), name);
  await handle.tap();
  await page.waitForFunction("TalvorKeys.presses() > " + before + " && TalvorPage.idle()",
                             { timeout: 10000 });
}

async function Taps(page, names) {
  for (const name of names) await Tap(page, name);
}

// Waits until the page has fitted itself to a new viewport.
async function Settle(page) {
  for (let i = 0; i < 3; ++i) {
    await page.evaluate(function () {
      return new Promise(function (resolve) {
        requestAnimationFrame(function () { requestAnimationFrame(resolve); });
      });
    });
  }
}

// What is visible and where the screen and the keys are.
async function Layout(page) {
  return page.evaluate(function () {
    const box = function (id) {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    return { width: visualViewport.width, height: visualViewport.height, scale: visualViewport.scale,
             innerWidth: innerWidth, screen: box("screen"), keys: box("keys"),
             fontSize: parseFloat(getComputedStyle(document.getElementById("screen")).fontSize),
             hint: !document.getElementById("turn-hint").hidden };
  });
}

function AssertInside(layout, label) {
  assert.strictEqual(layout.scale, 1, label + ": scale");
  for (const part of ["screen", "keys"]) {
    const b = layout[part];
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= layout.width && b.bottom <= layout.height,
              label + ": " + part + " " + JSON.stringify(b) + " in " + layout.width + " x " + layout.height);
  }
}

for (const [device, viewport] of Object.entries(kDevices)) {
  test("the page on a " + device + " with a touch screen", async function (t) {
    const env = await lib.Start();
    try {
      await t.test("the on-screen keys show, named and large enough to tap", async function () {
        const page = await lib.OpenPage(env, "", viewport);
        const keys = await Keys(page);
        assert.deepStrictEqual(keys.map(function (k) { return k.name; }).sort(), kNames.slice().sort());
        for (const k of keys) {
          assert.ok(k.right - k.left >= 40 && k.bottom - k.top >= 40, k.name + " " + JSON.stringify(k));
        }
        assert.strictEqual(keys.find(function (k) { return k.name === "Keyboard"; }).tag, "INPUT");
        assert.strictEqual(await page.$eval("#keys-switch", function (s) { return s.checked; }), true);
        AssertInside(await Layout(page), device);
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });

      await t.test("a calculator form filled, computed and printed with taps alone", async function () {
        const page = await lib.OpenPage(env, "", viewport);
        await Taps(page, ["Down", "Enter"]);
        assert.ok((await lib.Rows(page)).some(function (r) { return r.includes("Any other key to continue"); }));
        await Taps(page, ["Blank", "Enter", "Enter", "Enter", "Right", "Right", "Enter"]);
        assert.ok((await lib.Rows(page))[14].includes("Interest rate per period:"));
        await Taps(page, ["1", "0", "Enter", "5", "Enter", "1", "0", "0", "0", "Enter", "Enter"]);
        // 1000 at 10 % for 5 periods, in cents exactly: 1000 * 100 * 11^5 / 10^5.
        const cents = 1000n * 100n * 11n ** 5n / 10n ** 5n;
        const future = (cents / 100n) + "." + String(cents % 100n).padStart(2, "0");
        const rows = await lib.Rows(page);
        assert.strictEqual(rows[18], "      Calculated -> Future value (at time t):    $   " + future +
                                     "                    ");
        await Taps(page, ["Right", "Enter"]);  // PRINT
        assert.strictEqual((await lib.Rows(page))[24].trim(), "MENU       re-enter values");
        const printed = (await page.evaluate("TalvorPage.printedText()")).split("\n");
        assert.ok(printed.includes("        Calculated ->  Future value (at time t):  $     " + future));
        assert.ok(printed.includes("                       Interest rate per period:          10.00%"));
        assert.match(await page.$eval("#printer", function (e) { return e.textContent; }),
                     /^LPT1\.TXT: \d+ lines printed$/);
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });

      await t.test("a tutor answer typed through the system keyboard's input", async function () {
        const page = await lib.OpenPage(env, "", viewport);
        await Taps(page, ["Enter", "Enter", "Enter"]);  // the tutor, its first submenu, its first problem
        let rows = await lib.Rows(page);
        assert.ok(rows.some(function (r) { return r.includes("ENTER YOUR SOLUTION HERE"); }), rows.join("\n"));
        const field = await page.$("#type-in");
        await field.tap();
        assert.strictEqual(await page.evaluate("document.activeElement.id"), "type-in");
        // A soft keyboard's characters come as text input, without key events.
        const before = await page.evaluate("TalvorKeys.presses()");
        for (const c of "123.5") await page.keyboard.sendCharacter(c);
        await page.waitForFunction("TalvorKeys.presses() === " + (before + 5) + " && TalvorPage.idle()");
        assert.strictEqual(await page.$eval("#type-in", function (i) { return i.value; }), "");
        await page.keyboard.press("Enter");
        await lib.WaitIdle(page);
        rows = await lib.Rows(page);
        assert.ok(rows.some(function (r) { return r.includes("YOUR ANSWER...........   123.50"); }), rows.join("\n"));
        assert.ok(rows.some(function (r) { return r.includes("DO YOU WANT TO SEE THE SOLUTION DETAIL?"); }));
        await page.keyboard.sendCharacter("y");
        await page.waitForFunction("TalvorKeys.presses() === " + (before + 6) + " && TalvorPage.idle()");
        assert.ok((await lib.Rows(page))[0].includes("SOLUTION FOR"));
        // The system keyboard stays up while on-screen keys are tapped.
        await Tap(page, "Enter");
        assert.strictEqual(await page.evaluate("document.activeElement.id"), "type-in");
        // A soft keyboard takes the lower part of the view (here as a
        // smaller viewport): the screen and the keys fit above it, and the
        // screen is as before once it is gone.
        const full = await Layout(page);
        await page.setViewport(Object.assign({}, viewport, { height: viewport.height - 380 }));
        await Settle(page);
        const above = await Layout(page);
        AssertInside(above, "above a soft keyboard");
        assert.ok(above.fontSize >= 0.85 * full.fontSize, above.fontSize + " px");
        await page.setViewport(viewport);
        await Settle(page);
        assert.deepStrictEqual((await Layout(page)).screen, full.screen);
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });

      await t.test("three rotations to landscape and back leave it all in view at scale 1", async function () {
        const page = await lib.OpenPage(env, "", viewport);
        const turned = Object.assign({}, viewport, { width: viewport.height, height: viewport.width });
        // With the on-screen keys, then with them switched off.
        for (const keys of [true, false]) {
          if (!keys) {
            await page.tap("#keys-switch");
            await Settle(page);
            assert.strictEqual(await page.evaluate("TalvorKeys.shown()"), false);
          }
          const upright = await Layout(page);
          const label = keys ? "with keys, " : "without keys, ";
          AssertInside(upright, label + "upright");
          // A phone held upright suggests turning it.
          assert.strictEqual(upright.hint, device === "phone");
          for (let i = 1; i <= 3; ++i) {
            await page.setViewport(turned);
            await Settle(page);
            const wide = await Layout(page);
            AssertInside(wide, label + "landscape " + i);
            assert.strictEqual(wide.innerWidth, viewport.height, label + "landscape " + i);
            assert.strictEqual(wide.hint, false);
            if (device === "phone") assert.ok(wide.fontSize >= 11, label + "landscape text " + wide.fontSize + " px");
            await page.setViewport(viewport);
            await Settle(page);
            const back = await Layout(page);
            AssertInside(back, label + "upright " + i);
            assert.strictEqual(back.innerWidth, viewport.width, label + "upright " + i);
            assert.deepStrictEqual(back.screen, upright.screen, label + "upright " + i);
          }
        }
        await page.tap("#keys-switch");
        // The program still answers after the rotations.
        await Tap(page, "Down");
        assert.deepStrictEqual((await lib.Screen(page))[8].attributes.slice(4, 15), Array(11).fill(0x71));
        assert.deepStrictEqual(page.talvorErrors, []);
        await page.close();
      });
    } finally {
      await env.close();
    }
  });
}
