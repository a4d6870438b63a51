// The PC platform as the programs see it: the text screen, the keyboard in the
// DOS byte convention, the speaker, the clock, files and the printer.
// Three backends implement it: the terminal (ncursesw), the browser page and the
// headless one for tests.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace platform {

// PC keyboard scan codes of the extended keys the programs use.
namespace scan {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                  F9 = 67, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77,
                  End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83, CtrlLeft = 115,
                  CtrlRight = 116;
}

// Bytes of the ordinary keys the programs test for.
namespace ascii {
constexpr uint8_t CtrlC = 3, CtrlE = 5, Backspace = 8, Tab = 9, Enter = 13, CtrlR = 18, Esc = 27,
                  Space = 32;
}

// One key as the keyboard reports it: an ordinary character (CP437 byte)
// or an extended key (scan code).
struct KeyEvent {
  bool extended = false;
  uint8_t code = 0;
  bool operator==(const KeyEvent&) const = default;
};

// One key as read in the byte convention: its first byte and, when that is the
// extended-key prefix and another byte is already waiting, that byte too (the
// scan code, or the second ESC of ESC ESC). `second` is 0 when none was read.
struct KeyBytes {
  uint8_t first = 0;
  uint8_t second = 0;
  bool hasSecond = false;
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  // The calendar date of that moment (for the practice record's lines).
  int year = 0, month = 0, day = 0;
  // Its offset from UTC in minutes (+60 for UTC+01:00).
  int utcOffsetMinutes = 0;
};

// Where the items of a menu or a choice bar are on the screen, for a
// pointer (the browser's taps): each item's row and columns (absolute,
// 1-based) in the order the arrows move through them, the highlighted one
// (0-based), and which arrows move the bar: Right and Left when `across`,
// Down and Up otherwise.
struct ItemPlace {
  int row = 0;
  int first = 0;
  int last = 0;
};
struct ItemPlaces {
  std::vector<ItemPlace> items;
  int highlighted = 0;
  bool across = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Keyboard. An extended key arrives as the prefix byte followed by its scan
  // code: 27 for the tutor and the launcher, 0 for the calculator.
  void SetExtendedPrefix(uint8_t prefix) { prefix_ = prefix; }
  // Waits (blocking, no polling) for the next byte; the screen is shown first.
  uint8_t ReadByte();
  // Waits for the next key and reads its bytes: the byte behind the prefix
  // only when it is already waiting, so that a lone prefix (ESC) stays one key
  // and an ordinary key typed ahead is left for the next read.
  KeyBytes ReadKeyBytes();
  // True when another byte is already waiting: the rest of an extended key,
  // or a key the user has typed that has not been read yet.
  bool KeyWaiting();
  // Reads and drops every byte that is already waiting.
  void DiscardWaitingKeys();
  // Shows the screen and waits up to `milliseconds` for a key, which is left
  // waiting for the next read. True when a key is waiting.
  bool WaitForKey(int milliseconds);

  // The items the next key chooses among (a program tells it just before it
  // reads that key); forgotten once a key is read. Only a pointer uses it.
  void OfferItems(ItemPlaces places) { offered_ = std::move(places); }
  const ItemPlaces& offeredItems() const { return offered_; }

  // Speaker: a tone of the given frequency and length.
  virtual void Sound(int frequency, int milliseconds) = 0;
  // Display adapter: whether the display can show colours.
  virtual bool HasColour() = 0;
  // Text mode: colour (true) or black-and-white attributes.
  virtual void SetTextMode(bool colour) = 0;
  // Clock: the time of day.
  virtual TimeOfDay Now() = 0;
  // Files: whether a file of this name can be opened for reading.
  virtual bool FileExists(const std::string& name) = 0;
  // The same, with the name matched in any letter case in the current directory.
  virtual bool FileExistsAnyCase(const std::string& name) = 0;
  // Printer "LPT1": text sent to it. False when the printer is not ready
  // (the text was not printed in full).
  virtual bool PrintText(std::string_view text) = 0;
  // Shows the screen now (the keyboard does this before it waits).
  virtual void Present() = 0;
  // Hands the terminal to a child program and takes it back (full redraw).
  virtual void SuspendScreen() {}
  virtual void ResumeScreen() {}

 protected:
  // Next key from the backend; with wait false only a key already there.
  virtual std::optional<KeyEvent> NextKey(bool wait) = 0;
  // Next key, waiting at most `milliseconds` for one.
  virtual std::optional<KeyEvent> NextKeyWithin(int milliseconds) = 0;
  Screen screen_;

 private:
  void Push(KeyEvent key);
  std::deque<uint8_t> pending_;
  uint8_t prefix_ = 27;
  ItemPlaces offered_;
};

}  // namespace platform
