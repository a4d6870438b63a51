// The bytes that bring a terminal from the screen it shows to a new one:
// only the cells that changed, the colour and attribute codes only where
// they change, and the cursor put where the screen has it. Pure: the
// terminal's own strings (cursor addressing, clear, the line-drawing set)
// come in a profile, so tests run it without a terminal.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/screen.h"

namespace platform {

struct TerminalProfile {
  enum class Colours { None, Eight, Sixteen };
  Colours colours = Colours::Sixteen;
  // The PC attribute as colours (true) or with the monochrome adapter's
  // meaning: underline, reverse, bold, invisible (false).
  bool colourMode = true;
  // Characters as UTF-8. Otherwise each in the locale's own bytes where it
  // has them (`encode`, empty for none), else line drawing through the
  // terminal's alternate character set where it has one, else plain ASCII.
  bool utf8 = true;
  std::function<std::string(char32_t)> encode;
  // Cursor to 0-based (row, column).
  std::function<std::string(int row, int column)> moveTo;
  std::string clear;          // clears the whole terminal
  std::string enterLineSet;   // smacs
  std::string leaveLineSet;   // rmacs
  std::string lineSet;        // acsc: pairs of (VT100 character, terminal character)
  // Writing the bottom-right cell would scroll the terminal (auto margins
  // without the deferred wrap): that cell is left alone.
  bool lastCellScrolls = false;
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(TerminalProfile profile) : profile_(std::move(profile)) {}

  // The bytes for `screen`. `full` clears the terminal and draws every cell
  // (its state is unknown, or it was resized). The cursor ends at the
  // screen's cursor position, or at (`cursorColumn`, `cursorRow`), 1-based.
  std::string Update(const Screen& screen, bool full);
  std::string Update(const Screen& screen, bool full, int cursorColumn, int cursorRow);
  // Someone else wrote to the terminal: the next Update draws in full and
  // sets every attribute afresh.
  void Forget() {
    known_ = false;
    styleKnown_ = false;
  }
  void SetColourMode(bool colour) {
    if (profile_.colourMode != colour) known_ = false;
    profile_.colourMode = colour;
  }
  const TerminalProfile& profile() const { return profile_; }

 private:
  struct Style {
    int fg = -1, bg = -1;  // SGR colour codes, -1 for the terminal's default
    bool bold = false, blink = false, reverse = false, underline = false;
    bool operator==(const Style&) const = default;
  };
  Style StyleOf(uint8_t attribute) const;
  std::string Glyph(const Cell& cell, bool& lineSet) const;
  void SetStyle(std::string& out, const Style& style);
  void SetLineSet(std::string& out, bool on);
  void MoveTo(std::string& out, int row, int column);

  TerminalProfile profile_;
  Screen shown_;
  bool known_ = false;     // shown_ and the codes below are what the terminal has
  Style current_;
  bool styleKnown_ = false;
  bool inLineSet_ = false;
  int row_ = -1, column_ = -1;  // 0-based; -1 when not known
};

}  // namespace platform
