// Taps on the screen's items: a tap on an item of a menu or on a word of a
// choice bar moves the bar there as the arrow keys would, and a tap on the
// highlighted one is Enter. The program tells the page where its items are
// each time it waits for a key (TalvorPage.items); a tap elsewhere, or while
// no items are offered, does nothing. Only a touch screen's or pen's taps:
// a mouse's click stays what it was (the screen takes the focus).
"use strict";

var TalvorTaps = (function () {
  const screen = document.getElementById("screen");
  let taps = 0;

  // The cell under a point of the page: its row and column, 1-based.
  function cellAt(x, y) {
    const box = screen.getBoundingClientRect();
    return { row: Math.floor((y - box.top) / (box.height / 25)) + 1,
             column: Math.floor((x - box.left) / (box.width / 80)) + 1 };
  }

  screen.addEventListener("click", function (event) {
    if (event.pointerType !== "touch" && event.pointerType !== "pen") return;
    const offered = TalvorPage.items();
    const cell = cellAt(event.clientX, event.clientY);
    const index = offered.list.findIndex(function (item) {
      return item.row === cell.row && cell.column >= item.first && cell.column <= item.last;
    });
    if (index < 0) return;
    event.preventDefault();
    ++taps;
    if (index === offered.highlighted) {
      TalvorPage.typeKey("Enter");
      return;
    }
    const forward = index > offered.highlighted;
    const arrow = offered.across ? (forward ? "ArrowRight" : "ArrowLeft") : (forward ? "ArrowDown" : "ArrowUp");
    for (let i = Math.abs(index - offered.highlighted); i > 0; --i) TalvorPage.typeKey(arrow);
  });

  // Taps that chose an item so far (the tests wait on it).
  return { taps: function () { return taps; } };
})();
