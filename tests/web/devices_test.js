// Two phones (390 x 844, 360 x 640) and a tablet (768 x 1024) emulated as
// Chromium does for a phone's browser (a phone's user agent, turned by
// swapping width and height): after every turn, with the on-screen keys and
// without, the page is at scale 1 with the whole screen in view and every
// key in view or, on the small phone on its side, one swipe away with the
// screen still in view; on the phones on their side the text is at least
// 11 px; the digits form a
// key pad and the arrows stay together in every layout; the bar under or
// beside the screen can be reached without the screen going out of view.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const lib = require("./lib.js");

async function Settle(page) {
  for (let i = 0; i < 3; ++i) {
    await page.evaluate(function () {
      return new Promise(function (resolve) {
        requestAnimationFrame(function () { requestAnimationFrame(resolve); });
      });
    });
  }
}

// The visual viewport, the screen's box and text size, and the box of each
// on-screen key by its accessible name, in the page's coordinates.
async function Layout(page) {
  return page.evaluate(function () {
    const box = function (e) {
      const r = e.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    const keys = {};
    for (const k of document.querySelectorAll("#keys button, #keys input"))
      keys[k.getAttribute("aria-label") || k.textContent] = box(k);
    return { width: visualViewport.width, height: visualViewport.height, scale: visualViewport.scale,
             screen: box(document.getElementById("screen")), keys: keys,
             keysShown: !document.getElementById("keys").hidden,
             bar: box(document.getElementById("bar")),
             fontSize: parseFloat(getComputedStyle(document.getElementById("screen")).fontSize) };
  });
}

function InView(layout, b) {
  // Within a pixel: a page scrolled to its end may leave a fraction of one.
  return b.left >= -1 && b.top >= -1 && b.right <= layout.width + 1 && b.bottom <= layout.height + 1;
}

// The digits as a pad and the arrows as on a keyboard.
function AssertPad(layout, label) {
  const k = layout.keys;
  const rows = [["7", "8", "9"], ["4", "5", "6"], ["1", "2", "3"], ["0", ".", "-"]];
  for (let r = 0; r < rows.length; ++r) {
    for (let c = 0; c < 3; ++c) {
      const key = k[rows[r][c]];
      assert.strictEqual(key.top, k[rows[r][0]].top, label + ": " + rows[r][c] + " in the row of " + rows[r][0]);
      assert.strictEqual(key.left, k[rows[0][c]].left, label + ": " + rows[r][c] + " in the column of " + rows[0][c]);
      if (c > 0) assert.ok(key.left > k[rows[r][c - 1]].right, label + ": " + rows[r][c] + " right of its neighbour");
      if (r > 0) assert.ok(key.top > k[rows[r - 1][c]].bottom, label + ": " + rows[r][c] + " under its neighbour");
    }
  }
  for (const name of ["Left", "Right"]) assert.strictEqual(k[name].top, k.Down.top, label + ": " + name);
  assert.ok(k.Left.right < k.Down.left && k.Down.right < k.Right.left, label + ": Left Down Right");
  assert.strictEqual(k.Up.left, k.Down.left, label + ": Up over Down");
  assert.ok(k.Up.bottom < k.Down.top && k.Down.top - k.Up.bottom < 10, label + ": Up just over Down");
}

// Everything in view, or on the small phone on its side the keys used
// most in view and the rest after a swipe; on the phones on their side the
// bar's controls after a swipe with the screen still in view.
async function AssertUsable(page, device, onItsSide, label) {
  const layout = await Layout(page);
  assert.strictEqual(layout.scale, 1, label + ": scale");
  assert.ok(InView(layout, layout.screen), label + ": screen " + JSON.stringify(layout.screen));
  if (layout.keysShown) {
    AssertPad(layout, label);
    const swipe = device === "small phone" && onItsSide;
    for (const [name, b] of Object.entries(layout.keys)) {
      const most = /^[0-9.-]$|^(Esc|Enter|Backspace|Up|Down|Left|Right)$/.test(name);
      if (!swipe || most) assert.ok(InView(layout, b), label + ": key " + name + " " + JSON.stringify(b));
      assert.ok(b.bottom - b.top >= 44 && b.right - b.left >= (swipe ? 30 : 40),
                label + ": key " + name + " " + JSON.stringify(b));
    }
    if (onItsSide && device !== "tablet") {
      assert.ok(layout.fontSize >= 11, label + ": text " + layout.fontSize + " px");
      // Swiped up, the column beside the screen shows the other keys and
      // the bar's every control in turn; the screen stays in view.
      const controls = await page.$$("#keys button, #keys input, #bar input, #bar button, #bar a:not([hidden])");
      for (const control of controls) {
        const name = await control.evaluate(function (e) { return e.getAttribute("aria-label") || e.textContent || e.id; });
        await control.evaluate(function (e) { e.scrollIntoView({ block: "nearest" }); });
        await Settle(page);
        const swiped = await Layout(page);
        const box = await control.evaluate(function (e) {
          const r = e.getBoundingClientRect();
          return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
        });
        assert.ok(InView(swiped, box), label + ": " + name + " after a swipe " + JSON.stringify(box));
        assert.ok(InView(swiped, swiped.screen), label + ": screen with " + name + " " + JSON.stringify(swiped.screen));
      }
      await page.evaluate("window.scrollTo(0, 0)");
      await Settle(page);
    }
  } else {
    assert.ok(InView(layout, layout.bar), label + ": bar " + JSON.stringify(layout.bar));
  }
}

for (const device of Object.keys(lib.kDevices)) {
  test("the page on a " + device + ", turned again and again", async function (t) {
    const env = await lib.Start();
    try {
      for (const keys of [true, false]) {
        await t.test(keys ? "with the on-screen keys" : "without them", async function () {
          const page = await lib.OpenOnDevice(env, device, false);
          if (!keys) {
            await page.tap("#keys-switch");
            await Settle(page);
          }
          await AssertUsable(page, device, false, "upright");
          for (let turn = 1; turn <= 7; ++turn) {
            const onItsSide = turn % 2 === 1;
            await lib.Emulate(page, device, onItsSide);
            await Settle(page);
            await AssertUsable(page, device, onItsSide, "turn " + turn + (onItsSide ? ", on its side" : ", upright"));
          }
          // Loaded on its side it is the same.
          await page.reload();
          await lib.WaitIdle(page);
          await Settle(page);
          await AssertUsable(page, device, true, "loaded on its side");
          assert.deepStrictEqual(page.talvorErrors, []);
          await page.close();
        });
      }
    } finally {
      await env.close();
    }
  });
}
