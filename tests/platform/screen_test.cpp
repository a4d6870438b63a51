#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/cp437.h"

namespace {

using platform::Screen;

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
  for (int b = 1; b < 256; ++b) {
    char32_t u = platform::Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(platform::UnicodeToCp437(u), b) << b;
  }
  EXPECT_EQ(platform::Utf8ToCp437("╔═╗·↑"), "\xC9\xCD\xBB\xFA\x18");
  EXPECT_EQ(platform::Cp437ToUtf8("\xB3\xC4\xDA"), "│─┌");
  EXPECT_EQ(platform::Utf8ToCp437("€"), "?");  // no such glyph in the code page
}

// A character cut short is one '?', and the bytes after it are read as
// they are: the closing quote after a name cut in the middle of a
// character stays (found by the browser_input fuzz target).
TEST(Cp437, ACutOrMalformedSequenceTakesNothingAfterIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"1\xC3\"", "\"1?\""},       // é cut after its first byte
      {"\xE2\x94x", "?x"},            // ─ cut after two bytes
      {"a\xC3", "a?"},                // cut by the end of the text
      {"\xF7" "294", "?294"},          // no character begins with F7
      {"\xC0\xA2", "??"},              // nor with C0; a lone continuation byte
      {"\x80" "1", "?1"},
      {"\xC3\xA9\xE2\x94\x80", "\x82\xC4"},  // é─ whole
      // A line feed in an overlong form: no control character gets past a
      // check of the bytes below 32 that way.
      {"\xF0\x80\x80\x8A" "1", "?1"},
      {"\xE0\x80\x8A", "?"},
      {"\xED\xA0\x80", "?"},                 // a surrogate
      {"\xF4\x90\x80\x80", "?"},             // past U+10FFFF
  };
  for (const auto& [utf8, cp437] : cases)
    EXPECT_EQ(platform::Utf8ToCp437(utf8), cp437) << testing::PrintToString(utf8);
}

TEST(Screen, WritesWrapAtTheWindowEdgeAndScrollAtItsBottom) {
  Screen s;
  s.SetAttribute(0x1E);
  s.SetWindow(11, 6, 15, 8);  // 5 columns, 3 rows
  s.GotoXY(4, 1);
  s.Write("abcdefghij");
  EXPECT_EQ(s.RowText(6).substr(10, 5), "   ab");
  EXPECT_EQ(s.RowText(7).substr(10, 5), "cdefg");
  EXPECT_EQ(s.RowText(8).substr(10, 5), "hij  ");
  EXPECT_EQ(s.WhereX(), 4);
  EXPECT_EQ(s.WhereY(), 3);
  s.Write("kl");  // fills the last cell: the window scrolls up one row
  EXPECT_EQ(s.RowText(6).substr(10, 5), "cdefg");
  EXPECT_EQ(s.RowText(7).substr(10, 5), "hijkl");
  EXPECT_EQ(s.RowText(8).substr(10, 5), "     ");
  EXPECT_EQ(s.At(11, 8).attribute, 0x1E);
  EXPECT_EQ(s.RowText(5), std::string(80, ' '));  // outside the window untouched
  EXPECT_EQ(s.At(10, 7).character, ' ');
  s.NewLine();
  s.Write("z");
  EXPECT_EQ(s.RowText(7).substr(10, 5), "     ");
  EXPECT_EQ(s.RowText(8).substr(10, 5), "z    ");
}

TEST(Screen, GotoOutsideTheWindowIsIgnored) {
  Screen s;
  s.GotoXY(24, 12);
  s.GotoXY(24, 30);  // below the 25 rows: the cursor stays where it was
  s.Write("x");
  EXPECT_EQ(s.At(24, 12).character, 'x');
  s.SetWindow(1, 1, 80, 25);
  s.GotoXY(81, 1);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(Screen, SaveAndRestoreAreExactAndClearUsesTheAttribute) {
  Screen s;
  s.SetAttribute(0x1F);
  s.ClearWindow();
  s.GotoXY(10, 10);
  s.Write("hello");
  auto saved = s.Save();
  auto bytes = s.Bytes();
  EXPECT_EQ(bytes.size(), 4000u);
  EXPECT_EQ(bytes[2 * (9 * 80 + 9)], 'h');
  EXPECT_EQ(bytes[2 * (9 * 80 + 9) + 1], 0x1F);
  s.SetAttribute(0x70);
  s.ClearWindow();
  EXPECT_EQ(s.At(10, 10).attribute, 0x70);
  s.Restore(saved);
  EXPECT_EQ(s.Bytes(), bytes);
  EXPECT_EQ(s.cursorColumn(), 15);
  EXPECT_EQ(s.cursorRow(), 10);
  s.GotoXY(3, 10);
  s.ClearToEndOfLine();
  EXPECT_EQ(s.RowText(10).substr(0, 20), std::string(20, ' '));
}

TEST(Screen, TheAttentionPointLastsUntilItsPartOfTheScreenIsCleared) {
  Screen s;
  EXPECT_FALSE(s.hasAttention());
  s.SetAttention(5, 8);
  ASSERT_TRUE(s.hasAttention());
  EXPECT_EQ(s.attentionColumn(), 5);
  EXPECT_EQ(s.attentionRow(), 8);
  // Saved and restored with the screen, as pop-ups do.
  const platform::SavedScreen saved = s.Save();
  s.SetAttention(0, 0);  // off the screen: none, the cursor's place
  EXPECT_FALSE(s.hasAttention());
  s.Restore(saved);
  EXPECT_EQ(s.attentionColumn(), 5);
  EXPECT_EQ(s.attentionRow(), 8);
  // A window cleared elsewhere keeps it; one that holds it forgets it.
  s.SetWindow(40, 1, 80, 25);
  s.ClearWindow();
  EXPECT_TRUE(s.hasAttention());
  s.SetWindow(1, 8, 10, 8);
  s.ClearWindow();
  EXPECT_FALSE(s.hasAttention());
  s.SetAttention(81, 1);
  EXPECT_FALSE(s.hasAttention());
}

}  // namespace
