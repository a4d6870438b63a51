// The terminal backend under the real programs on a pseudo-terminal, for
// what only the bytes show: no delay padding written as text, the cursor
// shape asked of the terminal and given back at every way out, and keys
// typed ahead drawn once.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/pty_program.h"

namespace {

using test_support::PtyProgram;

// The positions of every DECSCUSR sequence (ESC [ n SP q) in `bytes`, as
// the sequences themselves.
std::vector<std::string> CursorShapes(const std::string& bytes) {
  std::vector<std::string> found;
  for (size_t i = bytes.find("\033["); i != std::string::npos; i = bytes.find("\033[", i + 1)) {
    size_t j = i + 2;
    while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') ++j;
    if (j + 1 < bytes.size() && bytes[j] == ' ' && bytes[j + 1] == 'q')
      found.push_back(bytes.substr(i, j + 2 - i));
  }
  return found;
}

// The tutor started under `term`, at the answer field of its first problem.
void ToAnswerField(PtyProgram& p, const std::string& program,
                   const std::vector<std::string>& environment) {
  ASSERT_TRUE(p.Start(program, environment));
  ASSERT_TRUE(p.ReadUntil("MASTER  MENU", 5000));
  if (program == "talmenu") {
    p.Write("A");
    ASSERT_TRUE(p.ReadUntil("previous menu.", 5000, p.output.size()));
  }
  size_t from = p.output.size();
  p.Write("E");
  ASSERT_TRUE(p.ReadUntil("COST OF CAPITAL SUBMENU", 5000, from));
  from = p.output.size();
  p.Write("A");
  ASSERT_TRUE(p.ReadUntil("ENTER YOUR SOLUTION HERE", 5000, from));
  p.ReadFor(100);
}

// ESC, then a pause so that the next ESC is a key of its own.
void Escape(PtyProgram& p) {
  p.Write("\033");
  p.ReadFor(150);
}

TEST(TerminalCursorShape, UnderlineAskedWhereTheTerminalTakesItAndGivenBackAtEveryWayOut) {
  struct Term {
    const char* name;
    std::string underline;  // empty: the terminal is not asked
    std::string own;        // the terminal's own shape, sent back
  };
  const Term terms[] = {
      // Ss in terminfo, as DECSCUSR: given back with 0, not with Se (a block).
      {"xterm-256color", "\033[4 q", "\033[0 q"},
      {"tmux-256color", "\033[4 q", "\033[0 q"},
      {"rxvt-unicode-256color", "\033[4 q", "\033[0 q"},  // DECSCUSR, known to take it
      {"linux", "", ""},
      {"vt220", "", ""},
  };
  enum class End { Keys, Term, HangUp, Crash, ChildEnds };
  const End ends[] = {End::Keys, End::Term, End::HangUp, End::Crash, End::ChildEnds};
  for (const Term& term : terms) {
    for (End end : ends) {
      SCOPED_TRACE(std::string(term.name) + " end " + std::to_string(static_cast<int>(end)));
      PtyProgram p;
      ToAnswerField(p, end == End::ChildEnds ? "talmenu" : "talquiz",
                    {"TERM=" + std::string(term.name)});
      if (HasFatalFailure()) return;
      const size_t atField = p.output.size();
      switch (end) {
        case End::Keys:
        case End::ChildEnds:
          Escape(p);  // out of the problem
          Escape(p);  // out of the submenu
          p.Write("\033");  // out of the tutor
          break;
        case End::Term: ::kill(p.pid(), SIGTERM); break;
        case End::HangUp: ::kill(p.pid(), SIGHUP); break;
        case End::Crash: ::kill(p.pid(), SIGSEGV); break;
      }
      if (end == End::ChildEnds) {
        ASSERT_TRUE(p.ReadUntil("TALVOR DISK", 5000, atField));  // the launcher's menu again
      } else {
        ASSERT_TRUE(p.WaitEnd(5000));
      }
      p.ReadFor(100);
      const std::vector<std::string> shapes = CursorShapes(p.output);
      if (term.underline.empty()) {
        EXPECT_TRUE(shapes.empty()) << shapes.size() << " shape sequences";
        continue;
      }
      // The field's underline, before the field was left.
      const std::vector<std::string> atTheField = CursorShapes(p.output.substr(0, atField));
      ASSERT_FALSE(atTheField.empty());
      EXPECT_EQ(atTheField.back(), term.underline);
      if (end != End::ChildEnds) {
        // The terminal's own shape last.
        ASSERT_FALSE(shapes.empty());
        EXPECT_EQ(shapes.back(), term.own);
        continue;
      }
      // The launcher runs on and shows its own cursor again: the tutor's
      // end is the first shape sent after the field. The launcher handed
      // the terminal over with the terminal's own shape too.
      const std::vector<std::string> after = CursorShapes(p.output.substr(atField));
      ASSERT_FALSE(after.empty());
      EXPECT_EQ(after.front(), term.own);
      const std::vector<std::string> handOver =
          CursorShapes(p.output.substr(0, p.output.find("previous menu.")));
      if (!handOver.empty()) {
        EXPECT_EQ(handOver.back(), term.own);
      }
    }
  }
}

TEST(TerminalCursorShape, AVteTerminalShowsTheFieldCursorAsABlock) {
  // VTE (GNOME Terminal, xfce4-terminal, lxterminal; they set VTE_VERSION)
  // draws an underline cursor one pixel high, and any cursor in the text
  // colour of the cell below it: in the tutor's answer field the cursor is
  // a steady block, in insert mode a blinking one, in a colour of its own
  // that is given back at the end; elsewhere the underline and the steady
  // block as before, and no colour.
  struct Case {
    std::vector<std::string> environment;
    std::string usual, insert;
    bool coloured;
  };
  const Case cases[] = {
      {{"TERM=xterm-256color", "VTE_VERSION=7006"}, "\033[2 q", "\033[1 q", true},
      {{"TERM=xterm-256color"}, "\033[4 q", "\033[2 q", false},
  };
  const std::string colour = "\033]12;#ffff55\007", colourBack = "\033]112\007";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment.size());
    PtyProgram p;
    ToAnswerField(p, "talquiz", c.environment);
    if (HasFatalFailure()) return;
    std::vector<std::string> shapes = CursorShapes(p.output);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.back(), c.usual);
    const size_t before = p.output.size();
    p.Write("\033[2~");  // Ins
    ASSERT_TRUE(p.ReadUntil(" q", 2000, before));
    p.ReadFor(100);
    shapes = CursorShapes(p.output.substr(before));
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.back(), c.insert);
    EXPECT_EQ(p.output.find(colour + "\033[2 q") != std::string::npos, c.coloured);
    p.Write("\003");  // Ctrl-C ends the tutor
    ASSERT_TRUE(p.WaitEnd(5000));
    p.ReadFor(100);
    const size_t shown = p.output.rfind(colour), givenBack = p.output.rfind(colourBack);
    if (c.coloured) {
      ASSERT_NE(givenBack, std::string::npos);
      EXPECT_TRUE(shown == std::string::npos || shown < givenBack);
    } else {
      EXPECT_EQ(shown, std::string::npos);
      EXPECT_EQ(givenBack, std::string::npos);
    }
  }
}

TEST(TerminalTypes, NoPaddingTextReachesTheTerminal) {
  // These entries carry delay padding ("$<5>") in their cursor movement,
  // clear, attribute and line-drawing strings; in the C locale the line
  // drawing goes through the alternate character set.
  for (const char* term : {"vt100", "vt102", "vt220", "linux"}) {
    for (const char* locale : {"C.UTF-8", "C"}) {
      SCOPED_TRACE(std::string(term) + " " + locale);
      PtyProgram p;
      ToAnswerField(p, "talquiz", {std::string("TERM=") + term, std::string("LC_ALL=") + locale});
      if (HasFatalFailure()) return;
      Escape(p);
      Escape(p);
      p.Write("\033");
      ASSERT_TRUE(p.WaitEnd(5000));
      p.ReadFor(100);
      EXPECT_EQ(p.output.find("$<"), std::string::npos);
    }
  }
}

TEST(TerminalQueuedKeys, KeysTypedAheadAreDrawnOnce) {
  // 500 arrow keys waiting at once in the master menu, Down and Up by turns:
  // the bar ends where it started, and the frames between are left out, so
  // that far less than one screen is sent.
  PtyProgram p;
  ASSERT_TRUE(p.Start("talquiz"));
  ASSERT_TRUE(p.ReadUntil("MASTER  MENU", 5000));
  p.ReadFor(100);
  const size_t firstScreen = p.output.size();
  std::string keys;
  for (int i = 0; i < 250; ++i) keys += "\033OB\033OA";
  p.Write(keys);
  p.ReadFor(500);
  const size_t sent = p.output.size() - firstScreen;
  EXPECT_LT(sent, firstScreen / 4) << sent << " bytes for the keys";
  // Still reading keys: Down moves the bar as before.
  const size_t before = p.output.size();
  p.Write("\033OB");
  EXPECT_TRUE(p.ReadUntil("Chapter 6.", 2000, before));
}

TEST(TerminalWindowSize, TheWindowDecidesNotExportedLinesOrColumns) {
  // A shell's exported LINES or COLUMNS, left from another window, says
  // nothing of this one: the real size decides in all three programs.
  struct Case {
    int rows;
    std::vector<std::string> environment;
    bool fits;
  };
  const Case cases[] = {
      {25, {"LINES=24"}, true},
      {25, {"COLUMNS=40"}, true},
      {24, {"LINES=200", "COLUMNS=300"}, false},
      {24, {"LINES=25"}, false},
  };
  const std::pair<const char*, const char*> programs[] = {
      {"talmenu", "TALVOR DISK"}, {"talquiz", "MASTER  MENU"}, {"talvor", "Any other key"}};
  const std::string notice = "Please make the window at least 80 x 25.";
  for (const Case& c : cases) {
    for (const auto& [program, firstScreen] : programs) {
      SCOPED_TRACE(std::string(program) + " on " + std::to_string(c.rows) + " rows with " +
                   c.environment.front());
      PtyProgram p;
      p.rows = c.rows;
      ASSERT_TRUE(p.Start(program, c.environment));
      const bool drawn = p.ReadUntil(c.fits ? firstScreen : notice, 5000);
      EXPECT_TRUE(drawn);
      p.ReadFor(200);
      if (c.fits) {
        EXPECT_EQ(p.output.find(notice), std::string::npos);
      } else {
        EXPECT_EQ(p.output.find(firstScreen), std::string::npos);
      }
    }
  }
}

// The state letter of process `pid` in /proc (R, S, T for stopped, ...);
// 0 when it is gone.
char ProcessState(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (f == nullptr) return 0;
  char line[512] = {};
  const size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  const char* close = std::strrchr(line, ')');
  return n > 0 && close != nullptr && close[1] == ' ' ? close[2] : 0;
}

// Waits up to 5 s for `pid` to be stopped (or, with `stopped` false, to run).
bool WaitState(pid_t pid, bool stopped) {
  for (int i = 0; i < 500; ++i) {
    const char state = ProcessState(pid);
    if ((state == 'T') == stopped && state != 0) return true;
    ::usleep(10000);
  }
  return false;
}

// The one child of `pid`, 0 when it has none.
pid_t ChildOf(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return 0;
  int child = 0;
  if (std::fscanf(f, "%d", &child) != 1) child = 0;
  std::fclose(f);
  return child;
}

// Whether the alternate screen is on at `position` of the terminal's bytes:
// the last of xterm's enter and leave sequences before it.
bool AlternateScreenAt(const std::string& bytes, size_t position) {
  const std::string before = bytes.substr(0, position);
  const size_t enter = before.rfind("\033[?1049h");
  const size_t leave = before.rfind("\033[?1049l");
  return enter != std::string::npos && (leave == std::string::npos || enter > leave);
}

TEST(TerminalJobControl, AStoppedProgramGivesTheTerminalBackAndDrawsAtOnceWhenContinued) {
  const std::pair<const char*, const char*> programs[] = {
      {"talmenu", "TALVOR DISK"}, {"talquiz", "MASTER  MENU"}, {"talvor", "Any other key"}};
  for (const auto& [program, firstScreen] : programs) {
    SCOPED_TRACE(program);
    PtyProgram p;
    ASSERT_TRUE(p.Start(program));
    ASSERT_TRUE(p.ReadUntil(firstScreen, 5000));
    p.ReadFor(100);
    ::kill(p.pid(), SIGTSTP);
    EXPECT_TRUE(WaitState(p.pid(), true));
    p.ReadFor(100);
    EXPECT_FALSE(AlternateScreenAt(p.output, p.output.size()));
    EXPECT_TRUE(test_support::SameSettings(p.Settings(), p.startSettings));
    // Continued (as by fg): its screen again with no key pressed.
    const size_t stopped = p.output.size();
    ::kill(p.pid(), SIGCONT);
    EXPECT_TRUE(p.ReadUntil(firstScreen, 5000, stopped));
    EXPECT_TRUE(AlternateScreenAt(p.output, p.output.size()));
    EXPECT_NE(ProcessState(p.pid()), 'T');
  }
}

TEST(TerminalJobControl, TheLauncherStoppedWithAChildStopsItToo) {
  const std::string tutorMenu = "Press the ESC key to return to the previous menu.";
  PtyProgram p;
  ASSERT_TRUE(p.Start("talmenu"));
  ASSERT_TRUE(p.ReadUntil("TALVOR DISK", 5000));
  p.Write("A");
  ASSERT_TRUE(p.ReadUntil(tutorMenu, 5000));
  p.ReadFor(100);
  const pid_t tutor = ChildOf(p.pid());
  ASSERT_GT(tutor, 0);
  // A stop for the launcher alone: the tutor gives the terminal back and
  // stops, and so does the launcher.
  ::kill(p.pid(), SIGTSTP);
  EXPECT_TRUE(WaitState(tutor, true));
  EXPECT_TRUE(WaitState(p.pid(), true));
  p.ReadFor(100);
  EXPECT_FALSE(AlternateScreenAt(p.output, p.output.size()));
  EXPECT_TRUE(test_support::SameSettings(p.Settings(), p.startSettings));
  // The launcher alone continued: the tutor goes on too and draws its menu.
  size_t from = p.output.size();
  ::kill(p.pid(), SIGCONT);
  EXPECT_TRUE(p.ReadUntil(tutorMenu, 5000, from));
  EXPECT_TRUE(WaitState(tutor, false));
  EXPECT_TRUE(WaitState(p.pid(), false));
  // The tutor ends: the launcher's menu on the alternate screen, and the
  // terminal given back at its end.
  from = p.output.size();
  p.Write("\033");
  ASSERT_TRUE(p.ReadUntil("TALVOR DISK", 5000, from));
  p.ReadFor(100);
  EXPECT_TRUE(AlternateScreenAt(p.output, p.output.find("TALVOR DISK", from)));
  p.Write("\033");
  ASSERT_TRUE(p.WaitEnd(5000));
  p.ReadFor(100);
  EXPECT_FALSE(AlternateScreenAt(p.output, p.output.size()));
  EXPECT_TRUE(test_support::SameSettings(p.Settings(), p.startSettings));
}

TEST(TerminalJobControl, NothingTakesTheTerminalAgainOnceGivenBackAtTheEnd) {
  // Stops arriving one after another while the program ends (each stop
  // continued at once): once it has given the terminal back, the terminal
  // stays the shell's, in its own settings and on its own screen.
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    PtyProgram p;
    ASSERT_TRUE(p.Start("talquiz"));
    ASSERT_TRUE(p.ReadUntil("MASTER  MENU", 5000));
    p.ReadFor(50);
    p.Write("\033");
    // Stops for 300 ms, each continued as soon as it is seen; then only
    // continues, until the program has ended.
    const auto stopsEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < stopsEnd && ProcessState(p.pid()) != 0) {
      ::kill(p.pid(), SIGTSTP);
      ::usleep(200);
      if (ProcessState(p.pid()) == 'T') ::kill(p.pid(), SIGCONT);
    }
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
      ::kill(p.pid(), SIGCONT);
      ended = p.WaitEnd(10);
    }
    ASSERT_TRUE(ended);
    p.ReadFor(50);
    EXPECT_FALSE(AlternateScreenAt(p.output, p.output.size()));
    EXPECT_TRUE(test_support::SameSettings(p.Settings(), p.startSettings));
  }
}

TEST(TerminalWindowSize, TheTooSmallNoticeWrapsAtBlanks) {
  // Each program on a window narrower than the notice: its lines end at
  // blanks, never inside a word.
  const std::pair<int, std::string> cases[] = {
      {55, "Please make the window at least 80 x 25. Ctrl-C ends\r\nthe program."},
      {30, "Please make the window at\r\nleast 80 x 25. Ctrl-C ends the\r\nprogram."},
      {79, "Please make the window at least 80 x 25. Ctrl-C ends the program."},
  };
  for (const auto& [columns, notice] : cases) {
    for (const char* program : {"talmenu", "talquiz", "talvor"}) {
      SCOPED_TRACE(std::string(program) + " at " + std::to_string(columns) + " columns");
      PtyProgram p;
      p.columns = columns;
      ASSERT_TRUE(p.Start(program));
      EXPECT_TRUE(p.ReadUntil(notice, 5000)) << p.output;
    }
  }
}

}  // namespace
