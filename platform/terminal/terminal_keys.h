// The bytes a terminal sends for the keys, decoded into PC keys. Pure: the
// terminal's own sequences come in a table and the time waited comes as an
// argument, so tests run it with strings and both sides of the ESC delay.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct KeySequence {
  std::string bytes;
  KeyEvent key;
};

struct KeyTable {
  // The terminal's own sequences (its terminfo entry) first, then those of
  // other common terminals; the first match wins.
  std::vector<KeySequence> sequences;
  // How long the rest of a sequence begun with ESC is waited for.
  int escapeDelayMs = 25;
  // Characters as UTF-8; otherwise one byte each, in the locale's meaning
  // (`byteToChar`, 0 for a byte with none).
  bool utf8 = true;
  std::function<char32_t(unsigned char)> byteToChar;
};

// The sequences of the common terminals: xterm and its kin, rxvt, the
// VT220, the Linux console, GNU screen and tmux.
std::vector<KeySequence> CommonKeySequences();

// A terminal's table: the sequences its terminfo entry gives for the PC's
// extended keys and the keypad's Enter (`capability` looks one up by its
// name, "kf1", "kLFT5", ...: nullptr when the entry has none), those that
// begin with ESC, then the common ones.
std::vector<KeySequence> TerminalKeySequences(
    const std::function<const char*(const char* capability)>& capability);

struct DecodedKey {
  enum class Kind {
    Key,     // `key`, from the first `used` bytes
    Nothing, // the first `used` bytes are no key of the PC keyboard: dropped
    Wait,    // the bytes begin a longer sequence: wait for the rest
  };
  Kind kind = Kind::Wait;
  size_t used = 0;
  KeyEvent key;
};

// The first key of `bytes` (not empty). `elapsedMs` is the time since the
// first of them arrived: a sequence begun with ESC that is still incomplete
// once the ESC delay has passed is a lone ESC, the rest being keys of their
// own. Alt with a digit (ESC and the digit at once) is the function key of
// that number, Alt-0 F10.
DecodedKey DecodeKey(std::string_view bytes, int elapsedMs, const KeyTable& table);

}  // namespace platform
