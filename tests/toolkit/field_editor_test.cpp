#include "toolkit/field_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "toolkit/display.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;

constexpr int kColumn = 49, kRow = 17;
using toolkit::FieldExit;
const toolkit::FieldFormat kAnswerField{.width = 9, .decimals = 2};
const platform::Tone kBeep{880, 150};

struct FieldEditor : testing::Test {
  HeadlessPlatform hp;
  toolkit::Toolkit tk{hp};
  toolkit::FieldExit exit = toolkit::FieldExit::Escape;

  void SetUp() override { toolkit::InitDisplay(tk); }

  // The tutor's answer field: a real of width 9 with 2 decimals at (49, 17).
  double EditAnswer(double start = 0) {
    double value = start;
    tk.screen.GotoXY(kColumn, kRow);
    exit = toolkit::EditRealField(tk, value, kAnswerField);
    return value;
  }
  // Runs the answer field until the script runs dry: the editor is left
  // waiting in the edit loop, as a user sees it after the last key.
  void EditUntilScriptEnds() { EXPECT_THROW(EditAnswer(), platform::ScriptExhausted); }
  std::string Field() const { return hp.Text(kColumn, kRow, 9); }
  int CursorPosition() const { return hp.screen().cursorColumn() - kColumn + 1; }
};

TEST_F(FieldEditor, TypingTheLastPositionEndsTheEntry) {
  hp.Type("12345.678");  // nothing after it: no Enter is needed
  EXPECT_EQ(EditAnswer(), 12345.678);
  EXPECT_EQ(exit, FieldExit::Full);
  EXPECT_EQ(Field(), " 12345.68");
  EXPECT_EQ(hp.screen().cursorColumn(), kColumn);
  EXPECT_TRUE(hp.tones.empty());
}

TEST_F(FieldEditor, EmptyFieldShowsTheFillCharacter) {
  hp.Press(key::Esc);
  EXPECT_EQ(EditAnswer(), 0);
  EXPECT_EQ(exit, FieldExit::Escape);
  EXPECT_EQ(Field(), "·········");
}

TEST_F(FieldEditor, AGapIsRefusedWithTheCursorOnIt) {
  hp.Type("12 5");
  hp.Press(key::Enter);
  EditUntilScriptEnds();
  ASSERT_EQ(hp.tones.size(), 1u);
  EXPECT_EQ(hp.tones[0], kBeep);
  EXPECT_EQ(Field(), "12·5·····");
  EXPECT_EQ(CursorPosition(), 3);
}

TEST_F(FieldEditor, GapRefusedThenMendedInTheSameCall) {
  hp.Type("12 5");
  hp.Press(key::Enter);
  hp.Press(key::Del);
  hp.Press(key::Enter);
  EXPECT_EQ(EditAnswer(), 125);
  EXPECT_EQ(exit, FieldExit::Enter);
  EXPECT_EQ(Field(), "   125.00");
  EXPECT_EQ(hp.tones.size(), 1u);
}

TEST_F(FieldEditor, RangeOfTheAnswerField) {
  struct Case { const char* typed; bool accepted; const char* shown; };
  const Case cases[] = {
      {"999999.99", true, "999999.99"}, {"1000000", false, "1000000··"},
      {"-99999.99", true, "-99999.99"}, {"-100000", false, "-100000··"},
      {"0.005", true, "     0.01"},     {"1e5", true, "100000.00"},
      {"1e6", false, "1e6······"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    HeadlessPlatform p;
    toolkit::Toolkit t{p};
    toolkit::InitDisplay(t);
    p.Type(c.typed);
    if (std::string(c.typed).size() < 9) p.Press(key::Enter);
    double value = 0;
    t.screen.GotoXY(kColumn, kRow);
    if (c.accepted) {
      toolkit::EditRealField(t, value, kAnswerField);
      EXPECT_TRUE(p.tones.empty());
    } else {
      EXPECT_THROW(toolkit::EditRealField(t, value, kAnswerField), platform::ScriptExhausted);
      EXPECT_EQ(p.tones.size(), 1u);
      EXPECT_EQ(p.screen().cursorColumn(), kColumn);  // position 1
    }
    EXPECT_EQ(p.Text(kColumn, kRow, 9), c.shown);
  }
}

TEST_F(FieldEditor, EmptyFieldCannotBeLeftWithEnter) {
  hp.Press(key::Enter);
  hp.Press(key::Enter);
  hp.Press(key::Esc);
  EXPECT_EQ(EditAnswer(), 0);
  EXPECT_EQ(exit, FieldExit::Escape);
  EXPECT_EQ(hp.tones.size(), 2u);  // each Enter refused
}

TEST_F(FieldEditor, EscapeLeavesWhatWasTypedAndTheValue) {
  hp.Type("77");
  hp.Press(key::Esc);
  EXPECT_EQ(EditAnswer(5), 5);
  EXPECT_EQ(Field(), "7700·····");  // 5.00 moved to the left edge, then overwritten
  // A refused number stays in the value when ESC follows.
  hp.Type("2000000");
  hp.Press(key::Enter);
  hp.Press(key::Esc);
  EXPECT_EQ(EditAnswer(), 2000000);
}

TEST_F(FieldEditor, EraseAndRetrieveAcrossFields) {
  hp.Type("42");
  hp.Press(key::CtrlE);
  hp.Press(key::CtrlR);
  hp.Press(key::Enter);
  EXPECT_EQ(EditAnswer(), 42);
  // Erase, type, accept; the next field's Ctrl-R brings the accepted entry.
  hp.Type("9");
  hp.Press(key::CtrlE);
  hp.Type("31.5");
  hp.Press(key::Enter);
  EXPECT_EQ(EditAnswer(), 31.5);
  EXPECT_EQ(tk.fieldEditor.savedEntry, "31.5");
  hp.Press(key::CtrlR);
  hp.Press(key::Enter);
  EXPECT_EQ(EditAnswer(), 31.5);
}

TEST_F(FieldEditor, RetrieveBeforeAnyEntryIsRefusedAtPositionOne) {
  hp.Press(key::Right);
  hp.Press(key::CtrlR);
  hp.Press(key::Enter);
  EditUntilScriptEnds();
  EXPECT_EQ(Field(), "No data a");
  EXPECT_EQ(CursorPosition(), 1);
  EXPECT_EQ(hp.tones.size(), 1u);
}

// The screen and cursor after "12" and Left, with or without F1 (two help
// pages) and F2 opened and closed on the way.
platform::SavedScreen AfterTyping(bool popups, bool thenEnter, double* accepted) {
  HeadlessPlatform p;
  toolkit::Toolkit t{p};
  toolkit::InitDisplay(t);
  toolkit::WriteAt(t, 24, kRow, "ENTER YOUR SOLUTION HERE ");
  p.Type("12");
  p.Press(key::Left);
  if (popups) {
    p.Press(key::F1);
    p.Type("xx");
    p.Press(key::F2);
    p.Press(key::Esc);
  }
  if (thenEnter) p.Press(key::Enter);
  double value = 0;
  t.screen.GotoXY(kColumn, kRow);
  if (thenEnter) toolkit::EditRealField(t, value, kAnswerField);
  else EXPECT_THROW(toolkit::EditRealField(t, value, kAnswerField), platform::ScriptExhausted);
  if (accepted) *accepted = value;
  return p.screen().Save();
}

TEST_F(FieldEditor, PopupsLeaveTheFieldAndCursorAsTheyWere) {
  const platform::SavedScreen plain = AfterTyping(false, false, nullptr);
  EXPECT_EQ(plain.cursorColumn, kColumn + 1);
  EXPECT_EQ(AfterTyping(true, false, nullptr), plain);
  double value = 0;
  AfterTyping(true, true, &value);
  EXPECT_EQ(value, 12);
}

TEST_F(FieldEditor, InsertModeCursorShapeAndLifetime) {
  hp.Type("15");
  hp.Press(key::CtrlLeft);
  hp.Press(key::Ins);
  hp.Type("2");  // inserted: 215
  hp.Press(key::Esc);
  EditAnswer();
  EXPECT_EQ(Field(), "215······");
  EXPECT_TRUE(tk.fieldEditor.insertMode);
  EXPECT_EQ(hp.screen().cursorShape(), (platform::CursorShape{4, 7}));
  // The next field starts in insert mode; accepting switches it off.
  hp.Type("8");
  hp.Press(key::Enter);
  EXPECT_EQ(EditAnswer(), 8);
  EXPECT_FALSE(tk.fieldEditor.insertMode);
  EXPECT_EQ(hp.screen().cursorShape(), (platform::CursorShape{6, 7}));
}

TEST_F(FieldEditor, NextFieldAfterEscapeStartsWithTheInsertCursor) {
  hp.Press(key::Ins);
  hp.Press(key::Esc);
  EditAnswer();
  toolkit::SetCursorVisible(tk, true);  // a menu in between puts the normal cursor back
  EXPECT_EQ(hp.screen().cursorShape(), (platform::CursorShape{6, 7}));
  EditUntilScriptEnds();
  EXPECT_TRUE(tk.fieldEditor.insertMode);
  EXPECT_EQ(hp.screen().cursorShape(), (platform::CursorShape{4, 7}));
}

TEST_F(FieldEditor, ControlCharactersStayInsideTheField) {
  hp.Type("1");
  hp.Press(key::Char('\n'));  // Ctrl-J
  hp.Press(key::Char('\a'));  // Ctrl-G
  hp.Type("2");
  hp.Press(key::Enter);  // refused at the first unusable character; the field is redrawn
  EditUntilScriptEnds();
  EXPECT_EQ(Field(), "1◙•2·····");
  EXPECT_EQ(CursorPosition(), 2);
  EXPECT_EQ(hp.Row(kRow + 1), std::string(80, ' '));
  EXPECT_EQ(hp.Text(kColumn + 9, kRow, 3), "   ");
  EXPECT_EQ(hp.tones.size(), 1u);
}

TEST_F(FieldEditor, CursorKeysBackspaceAndDelete) {
  // Left at position 1, Backspace at position 1, Ctrl-Left at 1: three beeps.
  hp.Press(key::Left);
  hp.Press(key::Backspace);
  hp.Press(key::CtrlLeft);
  hp.Type("1234");
  hp.Press(key::Backspace);        // 123, cursor 4
  hp.Press(key::CtrlLeft);         // cursor 1
  hp.Press(key::Del);              // 23
  hp.Press(key::CtrlRight);        // after the last character: 3
  hp.Type("9");                    // 239
  hp.Press(key::Enter);
  EXPECT_EQ(EditAnswer(), 239);
  EXPECT_EQ(hp.tones.size(), 3u);
}

TEST_F(FieldEditor, RightStopsAtTheLastPositionAndCtrlRightOnAFullField) {
  hp.Type("1");
  for (int k = 0; k < 8; ++k) hp.Press(key::Right);  // the eighth leaves the field
  EditUntilScriptEnds();
  EXPECT_EQ(hp.tones.size(), 1u);
  EXPECT_EQ(CursorPosition(), 9);
  // A full field without ending it: eight typed, one inserted in front.
  hp.Type("12345678");
  hp.Press(key::CtrlLeft);
  hp.Press(key::Ins);
  hp.Type("0");
  hp.Press(key::CtrlRight);
  EditUntilScriptEnds();
  EXPECT_EQ(Field(), "012345678");
  EXPECT_EQ(CursorPosition(), 9);
}

TEST_F(FieldEditor, ExitCodes) {
  struct Case { std::vector<platform::KeyEvent> keys; bool upDown; FieldExit exit; };
  const Case cases[] = {
      {{key::F10}, false, FieldExit::F10},
      {{key::Up, key::Enter}, false, FieldExit::Enter},
      {{key::Up}, true, FieldExit::Up},
      {{key::Down}, true, FieldExit::Down},
  };
  for (const auto& c : cases) {
    HeadlessPlatform p;
    toolkit::Toolkit t{p};
    p.Type("3");
    for (auto k : c.keys) p.Press(k);
    double value = 0;
    EXPECT_EQ(toolkit::EditRealField(t, value, {.width = 9, .decimals = 2, .upDownExits = c.upDown}), c.exit);
    EXPECT_EQ(value, 3);
  }
  // ESC twice quickly: both bytes arrive together.
  hp.Type("4");
  hp.Queue({key::Esc, key::Esc});
  EXPECT_EQ(EditAnswer(), 4);
  EXPECT_EQ(exit, FieldExit::DoubleEscape);
}

TEST_F(FieldEditor, KeysTypedAheadAreAllTaken) {
  hp.Queue({key::Char('6'), key::Char('5'), key::Enter});
  EXPECT_EQ(EditAnswer(), 65);
}

TEST_F(FieldEditor, IntegerAndTextFields) {
  toolkit::FieldValue v;
  hp.Type("12a");
  hp.Press(key::Enter);
  tk.screen.GotoXY(10, 5);
  EXPECT_THROW(toolkit::EditField(tk, v, toolkit::FieldType::Integer, {.width = 5}), platform::ScriptExhausted);
  EXPECT_EQ(hp.screen().cursorColumn(), 12);  // on the 'a'
  EXPECT_EQ(v.integer, 0);

  hp.Type("-42");
  hp.Press(key::Enter);
  tk.screen.GotoXY(10, 5);
  toolkit::EditField(tk, v, toolkit::FieldType::Integer, {.width = 5});
  EXPECT_EQ(v.integer, -42);
  EXPECT_EQ(hp.Text(10, 5, 5), "  -42");

  toolkit::FieldValue s;
  s.text = "ab";
  hp.Press(key::Right);
  hp.Press(key::Right);
  hp.Type(" c");
  hp.Press(key::Enter);
  tk.screen.GotoXY(10, 7);
  toolkit::EditField(tk, s, toolkit::FieldType::Text, {.width = 6});
  EXPECT_EQ(s.text, "ab c  ");
  EXPECT_EQ(hp.Text(10, 7, 6), "ab c  ");
}

}  // namespace
