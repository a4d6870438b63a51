// The terminal key decoder with the table of each terminal type students
// meet (its terminfo entry's sequences before the common ones): xterm, rxvt,
// the VT220, the Linux console, GNU screen and tmux.
// Input: a byte choosing the terminal (bits 0-2) and a locale without UTF-8
// (bit 3), the ESC delay in milliseconds, the time waited for each key
// while bytes still come, then the bytes the terminal sends. They are
// decoded as the backend reads them, one byte at a time, and what is left
// once they stop is decoded after the delay.
// Properties: every key decoded is one the program can receive; each key
// takes at least one byte and no more than there are; after the delay no
// key waits any longer; and the keys do not depend on how the bytes were
// split into reads (one at a time or all at once) while the delay lasts.
#include <curses.h>
#include <term.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_keys.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using platform::DecodedKey;
using platform::KeyTable;

const char* const kTerminals[] = {"xterm-256color", "xterm", "rxvt-unicode", "rxvt",
                                  "vt220",          "linux", "screen",       "tmux-256color"};
constexpr size_t kTerminalCount = sizeof kTerminals / sizeof kTerminals[0];

// Each terminal's table, in a UTF-8 locale and in a Latin-1 one (each byte
// the character of that number).
KeyTable tables[kTerminalCount][2];

// The table the terminal backend builds for a terminal type, from its
// terminfo entry.
std::vector<platform::KeySequence> TableOf(const char* name) {
  int status = 0;
  if (setupterm(const_cast<char*>(name), 2, &status) != OK) {
    std::fprintf(stderr, "no terminfo entry for %s\n", name);
    std::abort();
  }
  std::vector<platform::KeySequence> sequences =
      platform::TerminalKeySequences([](const char* capability) -> const char* {
        char* seq = tigetstr(const_cast<char*>(capability));
        return seq == reinterpret_cast<char*>(-1) ? nullptr : seq;
      });
  del_curterm(cur_term);
  return sequences;
}

// The keys of `bytes`, in the tutor's byte convention (ESC and the scan code
// for an extended key), checking each; `elapsedMs` while bytes still come,
// the delay itself for what is left after them.
std::string Decode(std::string_view bytes, bool oneAtATime, int elapsedMs, const KeyTable& table) {
  std::string keys, pending;
  auto decodeWaiting = [&](int elapsed) {
    while (!pending.empty()) {
      const DecodedKey d = platform::DecodeKey(pending, elapsed, table);
      auto what = [&] {
        return fuzz::Printable(pending) + " after " + std::to_string(elapsed) + " ms (delay " +
               std::to_string(table.escapeDelayMs) + ")";
      };
      if (d.kind == DecodedKey::Kind::Wait) {
        FUZZ_CHECK(elapsed < table.escapeDelayMs, "waits after the delay: " + what());
        return;
      }
      FUZZ_CHECK(d.used >= 1 && d.used <= pending.size(), "used " + std::to_string(d.used) + ": " + what());
      if (d.kind == DecodedKey::Kind::Key) {
        FUZZ_CHECK(fuzz::ProgramCanReceive(d.key),
                   "key " + std::to_string(d.key.extended) + "/" + std::to_string(d.key.code) + ": " + what());
        if (d.key.extended) keys += '\033';
        keys += static_cast<char>(d.key.code);
      }
      pending.erase(0, d.used);
    }
  };
  if (oneAtATime) {
    for (char b : bytes) {
      pending += b;
      decodeWaiting(elapsedMs);
    }
  } else {
    pending.assign(bytes);
    decodeWaiting(elapsedMs);
  }
  decodeWaiting(table.escapeDelayMs > elapsedMs ? table.escapeDelayMs : elapsedMs);
  FUZZ_CHECK(pending.empty(), "left undecoded: " + fuzz::Printable(pending));
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (size_t i = 0; i < kTerminalCount; ++i) {
    const std::vector<platform::KeySequence> sequences = TableOf(kTerminals[i]);
    for (KeyTable& table : tables[i]) table.sequences = sequences;
    tables[i][1].utf8 = false;
    tables[i][1].byteToChar = [](unsigned char b) { return static_cast<char32_t>(b); };
    // Every sequence of the table arrives whole as a key.
    for (const platform::KeySequence& s : sequences) {
      const DecodedKey d = platform::DecodeKey(s.bytes, tables[i][0].escapeDelayMs, tables[i][0]);
      FUZZ_CHECK(d.kind == DecodedKey::Kind::Key && d.used == s.bytes.size() &&
                     fuzz::ProgramCanReceive(d.key),
                 std::string(kTerminals[i]) + ": " + fuzz::Printable(s.bytes));
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  KeyTable& table = tables[(choice & 7) % kTerminalCount][(choice & 8) != 0 ? 1 : 0];
  table.escapeDelayMs = in.Byte();
  const int elapsedMs = in.Byte();
  const std::string_view bytes = in.Rest();
  const std::string streamed = Decode(bytes, true, elapsedMs, table);
  if (elapsedMs < table.escapeDelayMs) {
    const std::string whole = Decode(bytes, false, elapsedMs, table);
    FUZZ_CHECK(streamed == whole, fuzz::Printable(bytes) + " gives " + fuzz::Printable(streamed) +
                                      " one byte at a time, " + fuzz::Printable(whole) + " at once");
  }
  return 0;
}
