#include "platform/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using platform::Cell;
using platform::Screen;
using platform::TerminalProfile;
using platform::TerminalRenderer;

// A profile whose strings are easy to read in the expected bytes.
TerminalProfile Profile(TerminalProfile::Colours colours = TerminalProfile::Colours::Sixteen) {
  TerminalProfile p;
  p.colours = colours;
  p.moveTo = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  p.clear = "<clear>";
  return p;
}

TEST(TerminalRenderer, FirstDrawingClearsAndDrawsEveryCell) {
  TerminalRenderer r(Profile());
  Screen s;
  s.SetCursorAbsolute(1, 1);
  const std::string out = r.Update(s, false);
  // Light grey on black is set once; each row starts with a cursor move, as
  // the cursor waits to wrap after the last column.
  std::string expected = "<clear>";
  for (int row = 0; row < 25; ++row)
    expected += "<" + std::to_string(row) + ",0>" + (row == 0 ? "\033[0;37;40m" : "") + std::string(80, ' ');
  EXPECT_EQ(out, expected + "<0,0>");
  // Nothing changed: nothing to send.
  EXPECT_EQ(r.Update(s, false), "");
  // A full update draws it all again, the colours set back to the
  // terminal's own for the clear.
  EXPECT_EQ(r.Update(s, true), "\033[0m" + out);
}

TEST(TerminalRenderer, AnEchoedDigitSendsItsColoursAndItself) {
  // The calculator's input field: blue on cyan (PC 1 on 3 = ANSI 4 on 6).
  // The digit at the cursor's place, in the field's colours; the terminal's
  // cursor moves on with it to where the screen's cursor goes next.
  TerminalRenderer fresh(Profile());
  Screen field;
  field.SetCursorAbsolute(51, 12);
  fresh.Update(field, false);
  field.Put(51, 12, {'5', 0x31});
  field.SetCursorAbsolute(52, 12);
  EXPECT_EQ(fresh.Update(field, false), "\033[34;46m5");
  // The next digit in the same colours is one byte.
  field.Put(52, 12, {'7', 0x31});
  field.SetCursorAbsolute(53, 12);
  EXPECT_EQ(fresh.Update(field, false), "7");
}

TEST(TerminalRenderer, ColoursBrightnessBlinkAndTheMonochromeAdapter) {
  struct Case {
    TerminalProfile::Colours colours;
    bool colourMode;
    uint8_t attribute;
    std::string expected;  // bytes for one changed cell 'x' at the home position
  };
  using C = TerminalProfile::Colours;
  const Case cases[] = {
      {C::Sixteen, true, 0x1E, "\033[93;44mx"},       // yellow on blue
      {C::Sixteen, true, 0x4F, "\033[97;41mx"},       // white on red
      {C::Sixteen, true, 0x9F, "\033[5;97;44mx"},     // the blink bit
      {C::Eight, true, 0x1E, "\033[1;33;44mx"},       // bright as bold
      {C::Sixteen, false, 0x70, "\033[7mx"},          // reverse
      {C::Sixteen, false, 0x01, "\033[4mx"},          // underline
      {C::Sixteen, false, 0x0F, "\033[1mx"},          // intensity
      {C::None, false, 0x70, "\033[7mx"},
      {C::Sixteen, false, 0x00, " "},                 // invisible
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << int(c.attribute));
    TerminalProfile p = Profile(c.colours);
    p.colourMode = c.colourMode;
    TerminalRenderer r(p);
    Screen s;
    s.SetCursorAbsolute(1, 1);
    r.Update(s, false);
    s.Put(1, 1, {'x', c.attribute});
    EXPECT_EQ(r.Update(s, false), c.expected + "<0,0>");
  }
}

TEST(TerminalRenderer, AttributesTurnedOffResetFirst) {
  TerminalProfile p = Profile();
  p.colourMode = false;
  TerminalRenderer r(p);
  Screen s;
  s.SetCursorAbsolute(3, 1);
  s.Put(1, 1, {'a', 0x70});
  s.Put(2, 1, {'b', 0x07});
  const std::string out = r.Update(s, false);
  EXPECT_EQ(out.substr(0, std::string("<clear><0,0>\033[0;7;37;40ma\033[0;37;40mb").size()),
            "<clear><0,0>\033[0;7;37;40ma\033[0;37;40mb");
}

TEST(TerminalRenderer, CursorMovesOnlyWhereNeededAndShortGapsAreRedrawn) {
  TerminalRenderer r(Profile());
  Screen s;
  s.SetCursorAbsolute(1, 1);
  r.Update(s, false);
  s.Put(10, 5, {'a', 0x07});
  s.Put(13, 5, {'b', 0x07});  // two unchanged cells between: drawn again
  s.Put(40, 5, {'c', 0x07});  // far: the cursor is sent there
  s.SetCursorAbsolute(20, 20);
  EXPECT_EQ(r.Update(s, false), "<4,9>a  b<4,39>c<19,19>");
}

TEST(TerminalRenderer, LineDrawingWithoutUtf8) {
  TerminalProfile p = Profile();
  p.utf8 = false;
  p.enterLineSet = "<on>";
  p.leaveLineSet = "<off>";
  p.lineSet = "qqxxlljjkkmm++,,--..";
  TerminalRenderer r(p);
  Screen s;
  s.SetCursorAbsolute(1, 1);
  r.Update(s, false);
  s.SetCursorAbsolute(1, 2);
  s.SetAttribute(0x07);
  s.Write("┌─╗ →é");
  s.SetCursorAbsolute(1, 1);
  // '╗' takes the single line's corner; 'é' has none and shows as its letter.
  EXPECT_EQ(r.Update(s, false), "<1,0><on>lqk<off> <on>+<off>e<0,0>");
  TerminalProfile plain = Profile();
  plain.utf8 = false;
  TerminalRenderer ascii(plain);
  Screen t;
  t.SetCursorAbsolute(1, 1);
  ascii.Update(t, false);
  t.SetCursorAbsolute(1, 2);
  t.Write("┌─═║·→↓é");
  t.SetCursorAbsolute(1, 1);
  EXPECT_EQ(ascii.Update(t, false), "<1,0>+-=|.>ve<0,0>");
  // A locale that has a character of its own gets its bytes.
  TerminalProfile latin = Profile();
  latin.utf8 = false;
  latin.encode = [](char32_t c) { return c == U'é' ? std::string("\xE9") : std::string(); };
  TerminalRenderer local(latin);
  Screen u;
  u.SetCursorAbsolute(1, 1);
  local.Update(u, false);
  u.SetCursorAbsolute(1, 2);
  u.Write("é─");
  u.SetCursorAbsolute(1, 1);
  EXPECT_EQ(local.Update(u, false), "<1,0>\xE9-<0,0>");
}

TEST(TerminalRenderer, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
  TerminalProfile p = Profile();
  p.lastCellScrolls = true;
  TerminalRenderer r(p);
  Screen s;
  s.SetCursorAbsolute(1, 1);
  const std::string out = r.Update(s, false);
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), 1999);
}

TEST(TerminalRenderer, ForgetDrawsEverythingAgain) {
  TerminalRenderer r(Profile());
  Screen s;
  s.SetCursorAbsolute(1, 1);
  const std::string first = r.Update(s, false);
  r.Forget();
  EXPECT_EQ(r.Update(s, false), first);
  r.SetColourMode(false);
  EXPECT_EQ(r.Update(s, false).rfind("\033[0m<clear>", 0), 0u);
}

TEST(TerminalRenderer, TheTerminalIsClearedInItsOwnColours) {
  // A terminal clears in the colours set: after a blue screen a full
  // redraw sets them back first, so the area beyond 80 x 25 keeps the
  // terminal's own. A terminal someone else wrote to is in its own already.
  TerminalRenderer r(Profile());
  Screen s;
  s.SetAttribute(0x1F);
  s.ClearWindow();
  const std::string blue = r.Update(s, false);
  EXPECT_EQ(blue.rfind("<clear><0,0>\033[0;97;44m", 0), 0u);
  EXPECT_EQ(r.Update(s, true), "\033[0m" + blue);
  r.Forget();
  EXPECT_EQ(r.Update(s, false), blue);
}

}  // namespace
