// The golden screens themselves: a screen is its file to the cell, and one
// cell's character or attribute changed, or the cursor moved, is a
// difference that fails.
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace {

using platform::Screen;

// A screen of two attributes and a box line, the cursor in it.
Screen Probe() {
  Screen screen;
  screen.SetAttribute(0x1F);
  screen.GotoXY(3, 2);
  screen.Write("GOLDEN ┌──┐");
  screen.Put(80, 25, {'z', 0x70});  // the last cell, where a write would scroll
  screen.SetCursorAbsolute(10, 12);
  return screen;
}

TEST(GoldenScreens, TheProbeIsItsFile) { EXPECT_TRUE(golden::Matches(Probe(), "platform/probe")); }

TEST(GoldenScreens, OneCellsCharacterChangedFails) {
  for (const auto& [column, row] : {std::pair{3, 2}, std::pair{80, 25}, std::pair{1, 1}}) {
    Screen screen = Probe();
    platform::Cell cell = screen.At(column, row);
    cell.character = cell.character == 'X' ? 'Y' : 'X';
    screen.Put(column, row, cell);
    EXPECT_FALSE(golden::Compare(screen, "platform/probe")) << column << "," << row;
  }
}

TEST(GoldenScreens, OneCellsAttributeChangedFails) {
  for (const auto& [column, row, attribute] : {std::tuple{4, 2, 0x1E}, std::tuple{80, 25, 0x1F},
                                               std::tuple{40, 13, 0x17}}) {
    Screen screen = Probe();
    platform::Cell cell = screen.At(column, row);
    cell.attribute = static_cast<uint8_t>(attribute);
    screen.Put(column, row, cell);
    EXPECT_FALSE(golden::Compare(screen, "platform/probe")) << column << "," << row;
  }
}

TEST(GoldenScreens, TheCursorMovedOrHiddenFails) {
  Screen moved = Probe();
  moved.SetCursorAbsolute(11, 12);
  EXPECT_FALSE(golden::Compare(moved, "platform/probe"));
  Screen hidden = Probe();
  hidden.SetCursorVisible(false);
  EXPECT_FALSE(golden::Compare(hidden, "platform/probe"));
}

TEST(GoldenScreens, AMissingFileFails) { EXPECT_FALSE(golden::Compare(Probe(), "platform/no_such_screen")); }

}  // namespace
