// Handing the terminal to a child, as the bytes on the terminal show it: the
// launcher's screen with the loading line stays up until the child draws;
// the alternate screen is never left in between.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pty_program.h"

namespace {

constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";

// Printable form of terminal bytes for a failure message.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\x1b') out += "\\e";
    else if (static_cast<unsigned char>(c) < 32) out += "^" + std::string(1, static_cast<char>(c + 64));
    else out += c;
  }
  return out;
}

TEST(ChildStart, TheLoadingLineStaysUntilTheChildDraws) {
  for (const char* choice : {"A", "B"}) {
    test_support::PtyProgram p;
    ASSERT_TRUE(p.Start("talmenu"));
    ASSERT_TRUE(p.ReadUntil("Press the ESC key to leave", 5000)) << Visible(p.output);
    size_t chosen = p.output.size();
    p.Write(choice);
    // The child's first frame: its own entry into the alternate screen.
    const std::string childText = choice[0] == 'A' ? "TALVOR TUTOR - VERSION 6.0" : "Esc to end";
    ASSERT_TRUE(p.ReadUntil(childText, 5000, chosen)) << Visible(p.output.substr(chosen));
    size_t childFrame = p.output.find("\x1b[?1049h", chosen);
    ASSERT_NE(childFrame, std::string::npos) << Visible(p.output.substr(chosen));
    std::string handOver = p.output.substr(chosen, childFrame - chosen);
    const std::string loading =
        choice[0] == 'A' ? "Loading the TALVOR TUTOR...." : "Loading the TALVOR DISK....";
    EXPECT_NE(handOver.find(loading), std::string::npos) << Visible(handOver);
    EXPECT_EQ(handOver.find(kLeaveAlternateScreen), std::string::npos) << Visible(handOver);
  }
}

}  // namespace
