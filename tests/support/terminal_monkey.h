// Random input through a real terminal: a program started with a paste of
// random bytes already waiting (keys, escape sequences, valid and invalid
// UTF-8), then more random keys. It may end by its own keys (status 0) or be
// ended by the test; any other end (a signal, another exit code, a
// hang-up while the terminal is still there) fails the test.
#pragma once
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/pty_program.h"

namespace test_support {

// One random stretch of input of about `length` bytes.
inline std::string RandomInput(std::mt19937& rng, size_t length) {
  static const char* const kSequences[] = {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOP",
                                           "\x1b[15~", "\x1b[H", "\x1b[F", "\x1b[5~", "\x1b[6~",
                                           "\x1b[1;5C", "\x1b", "\r", "\x7f", "\t"};
  std::string text;
  while (text.size() < length) {
    switch (rng() % 6) {
      case 0:  // printable ASCII
        text += static_cast<char>(32 + rng() % 95);
        break;
      case 1:  // a control character, Ctrl-C aside (it ends the program by design)
        if (char c = static_cast<char>(rng() % 32); c != 3) text += c;
        break;
      case 2:  // a key's escape sequence
        text += kSequences[rng() % (sizeof kSequences / sizeof kSequences[0])];
        break;
      case 3:  // a valid two-byte UTF-8 character
        text += static_cast<char>(0xC2 + rng() % 30);
        text += static_cast<char>(0x80 + rng() % 64);
        break;
      case 4:  // the start of a multibyte character cut short by an ASCII byte
        text += static_cast<char>(0xC2 + rng() % 51);
        text += static_cast<char>(32 + rng() % 95);
        break;
      default:  // any byte but Ctrl-C
        if (char c = static_cast<char>(rng() % 256); c != 3) text += c;
        break;
    }
  }
  return text;
}

// `runs` runs of `program`, each with its own seed from `seed` on.
inline void RunWithPastesAtStart(const std::string& program, int runs, unsigned seed) {
  for (int run = 0; run < runs; ++run) {
    std::mt19937 rng(seed + static_cast<unsigned>(run));
    std::string paste = RandomInput(rng, 20 + rng() % 200);
    PtyProgram p;
    ASSERT_TRUE(p.Start(program, {}, paste, true));
    bool ended = p.WaitEnd(300);
    for (int burst = 0; burst < 3 && !ended; ++burst) {
      p.Write(RandomInput(rng, 1 + rng() % 40));
      ended = p.WaitEnd(100);
    }
    if (!ended) continue;  // still running: killed by the destructor
    bool normalEnd = WIFEXITED(p.status) && WEXITSTATUS(p.status) == 0;
    EXPECT_TRUE(normalEnd) << program << " run " << run << " (seed " << seed + run
                           << ") ended with wait status " << p.status
                           << (WIFSIGNALED(p.status) ? " (signal)" : "");
  }
}

}  // namespace test_support
