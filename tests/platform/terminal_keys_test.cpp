#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace {

using platform::DecodedKey;
using platform::DecodeKey;
using platform::KeyEvent;
using platform::KeyTable;
namespace key = platform::key;
using Keys = std::vector<KeyEvent>;
using platform::key::Char;

KeyTable Table() {
  KeyTable t;
  // A terminal whose own entry gives F10 as ESC O x (the VT100's).
  t.sequences.push_back({"\033Ox", key::F10});
  for (auto& s : platform::CommonKeySequences()) t.sequences.push_back(s);
  t.escapeDelayMs = 25;
  return t;
}

struct Decoded {
  Keys keys;
  bool waiting;  // the last bytes wait for more
};

// Every key of `input`, all of it waited on for `elapsedMs`.
Decoded DecodeAll(std::string_view input, int elapsedMs, const KeyTable& table) {
  Decoded out{{}, false};
  while (!input.empty()) {
    DecodedKey d = DecodeKey(input, elapsedMs, table);
    if (d.kind == DecodedKey::Kind::Wait) {
      out.waiting = true;
      break;
    }
    if (d.used == 0 || d.used > input.size()) {
      ADD_FAILURE() << "used " << d.used << " of " << input.size();
      break;
    }
    if (d.kind == DecodedKey::Kind::Key) out.keys.push_back(d.key);
    input.remove_prefix(d.used);
  }
  return out;
}

TEST(TerminalKeys, EscapeSequencesToKeyBytes) {
  struct Case {
    std::string input;
    int elapsedMs;
    Keys expected;
    bool waiting;
  };
  const Case cases[] = {
      // Arrows in both cursor-key modes.
      {"\033[A", 0, {key::Up}, false},
      {"\033OB", 0, {key::Down}, false},
      {"\033[C", 0, {key::Right}, false},
      {"\033OD", 0, {key::Left}, false},
      // Ctrl-Left / Ctrl-Right: xterm, rxvt, older xterm.
      {"\033[1;5D", 0, {key::CtrlLeft}, false},
      {"\033[1;5C", 0, {key::CtrlRight}, false},
      {"\033Od", 0, {key::CtrlLeft}, false},
      {"\033Oc", 0, {key::CtrlRight}, false},
      {"\033[5D", 0, {key::CtrlLeft}, false},
      // F1-F4 (xterm's PF keys and the VT220's), F5-F10.
      {"\033OP\033OQ\033OR\033OS", 0, {key::F1, key::F2, key::F3, key::F4}, false},
      {"\033[11~\033[14~", 0, {key::F1, key::F4}, false},
      {"\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~", 0,
       {key::F5, key::F6, key::F7, key::F8, key::F9, key::F10}, false},
      // The Linux console's F1-F5.
      {"\033[[A\033[[B\033[[C\033[[D\033[[E", 0, {key::F1, key::F2, key::F3, key::F4, key::F5},
       false},
      // The terminal's own entry.
      {"\033Ox", 0, {key::F10}, false},
      // Home, End, Ins, Del, PgUp, PgDn.
      {"\033[H\033[F\033[1~\033[4~", 0, {key::Home, key::End, key::Home, key::End}, false},
      {"\033[2~\033[3~\033[5~\033[6~", 0, {key::Ins, key::Del, key::PgUp, key::PgDn}, false},
      // Alt with a digit, at once: the function key of that number.
      {"\0331", 0, {key::F1}, false},
      {"\0332", 0, {key::F2}, false},
      {"\0339", 0, {key::F9}, false},
      {"\0330", 0, {key::F10}, false},
      // A lone ESC: waited for within the delay, then ESC.
      {"\033", 10, {}, true},
      {"\033", 25, {key::Esc}, false},
      // ESC and another key at once: ESC, then the key.
      {"\033x", 0, {key::Esc, Char('x')}, false},
      {"\033\033", 30, {key::Esc, key::Esc}, false},
      {"\033;", 0, {key::Esc, Char(';')}, false},
      // A sequence begun: waited for, then ESC and the rest as typed.
      {"\033[", 10, {}, true},
      {"\033[1;5", 10, {}, true},
      {"\033[", 30, {key::Esc, Char('[')}, false},
      {"\033O", 30, {key::Esc, Char('O')}, false},
      // Keys with modifiers the PC keyboard has no code for: dropped whole.
      {"\033[1;2A", 0, {}, false},
      {"\033[24~x", 0, {Char('x')}, false},
      // Ordinary keys, Backspace as DEL, NUL dropped, UTF-8 to CP437.
      {"a1\r\x7f", 0, {Char('a'), Char('1'), key::Enter, key::Backspace}, false},
      {std::string("\0z", 2), 0, {Char('z')}, false},
      {"\xC3\xA9", 0, {Char('\x82')}, false},  // é
      {"\xC3", 10, {}, true},           // the rest of the character waited for
      {"\xE2\x82\xAC", 0, {}, false},   // € has no place in the code page
      {"\033OM", 0, {key::Enter}, false},       // the keypad's Enter
  };
  const KeyTable table = Table();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input) + " after " + std::to_string(c.elapsedMs) + " ms");
    Decoded d = DecodeAll(c.input, c.elapsedMs, table);
    EXPECT_EQ(d.keys, c.expected);
    EXPECT_EQ(d.waiting, c.waiting);
  }
}

TEST(TerminalKeys, AnEscFollowedLaterByADigitStaysEscAndTheDigit) {
  const KeyTable table = Table();
  // The digit arrives after the delay: the ESC alone was decided first.
  Decoded first = DecodeAll("\033", 26, table);
  Decoded then = DecodeAll("1", 0, table);
  EXPECT_EQ(first.keys, Keys{key::Esc});
  EXPECT_EQ(then.keys, Keys{Char('1')});
  // Within the delay the two are one key.
  EXPECT_TRUE(DecodeAll("\033", 5, table).waiting);
  EXPECT_EQ(DecodeAll("\0331", 5, table).keys, Keys{key::F1});
}

TEST(TerminalKeys, OtherLocalesGoThroughTheByteTable) {
  KeyTable table = Table();
  table.utf8 = false;
  table.byteToChar = [](unsigned char b) { return b == 0xE9 ? U'é' : char32_t{0}; };
  EXPECT_EQ(DecodeAll("\xE9\xA4", 0, table).keys, Keys{Char('\x82')});
}

}  // namespace

namespace {

// A terminal's table: its own sequences for the PC's keys first (only those
// that begin with ESC and have more after it), then the common ones.
TEST(TerminalKeys, ATerminalsTableHasItsOwnSequencesFirst) {
  const std::vector<platform::KeySequence> table =
      platform::TerminalKeySequences([](const char* capability) -> const char* {
        const std::string name = capability;
        if (name == "kf1") return "\033[11~";
        if (name == "kLFT5") return "\033[1;5D";
        if (name == "kf10") return "\033Ox";
        if (name == "kent") return "\r";    // not an escape sequence
        if (name == "kcuu1") return "\033";  // ESC alone
        return nullptr;
      });
  const size_t common = platform::CommonKeySequences().size();
  ASSERT_EQ(table.size(), 3 + common);
  EXPECT_EQ(table[0].bytes, "\033[11~");
  EXPECT_EQ(table[0].key, key::F1);
  EXPECT_EQ(table[1].bytes, "\033Ox");
  EXPECT_EQ(table[1].key, key::F10);
  EXPECT_EQ(table[2].bytes, "\033[1;5D");
  EXPECT_EQ(table[2].key, key::CtrlLeft);
  EXPECT_EQ(table[3].bytes, platform::CommonKeySequences()[0].bytes);
}

}  // namespace
