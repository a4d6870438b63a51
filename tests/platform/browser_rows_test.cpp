#include "platform/browser/browser_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_text.h"

namespace {

using platform::Cell;
using platform::Screen;

using screen_text::Spaces;

TEST(BrowserRows, ARowOfOneAttributeIsOneSpan) {
  Screen screen;
  EXPECT_EQ(platform::RowHtml(screen, 1), "<span class=\"f7 b0\">" + Spaces(80) + "</span>");
}

TEST(BrowserRows, RunsOfAttributesBecomeSpansWithForegroundBackgroundAndBlink) {
  Screen screen;
  screen.SetAttribute(0x1F);
  screen.GotoXY(1, 3);
  screen.Write("AB");
  screen.SetAttribute(0xF1);  // blinking dark blue on grey
  screen.Write("C");
  screen.SetAttribute(0x1F);
  screen.Write("D");
  std::string html = platform::RowHtml(screen, 3);
  EXPECT_EQ(html, "<span class=\"f15 b1\">AB</span><span class=\"f1 b7 k\">C</span>"
                  "<span class=\"f15 b1\">D</span><span class=\"f7 b0\">" + Spaces(76) + "</span>");
}

TEST(BrowserRows, CharactersAreUnicodeAndMarkupIsEscaped) {
  Screen screen;
  screen.Put(1, 25, Cell{0xC9, 0x07});  // ╔
  screen.Put(2, 25, Cell{'<', 0x07});
  screen.Put(3, 25, Cell{'&', 0x07});
  screen.Put(4, 25, Cell{'>', 0x07});
  screen.Put(5, 25, Cell{0x00, 0x07});  // NUL shows blank
  screen.Put(6, 25, Cell{0xE3, 0x07});  // π
  screen.Put(7, 25, Cell{'"', 0x07});
  std::string html = platform::RowHtml(screen, 25);
  EXPECT_EQ(html, "<span class=\"f7 b0 v\"><i>╔</i></span><span class=\"f7 b0\">&lt;&amp;&gt; π\"" +
                      Spaces(73) + "</span>");
}

TEST(BrowserRows, LineAndBlockCharactersGoInRunsOfTheirOwn) {
  Screen screen;
  screen.SetAttribute(0x1F);
  screen.GotoXY(1, 2);
  screen.Write("│ A ║");
  screen.SetAttribute(0x07);
  screen.Write("─┼█░x");
  EXPECT_EQ(platform::RowHtml(screen, 2),
            "<span class=\"f15 b1 v\"><i>│</i></span><span class=\"f15 b1\"> A </span>"
            "<span class=\"f15 b1 v\"><i>║</i></span><span class=\"f7 b0 v\"><i>─┼█░</i></span>"
            "<span class=\"f7 b0\">x" + Spaces(70) + "</span>");
  screen.GotoXY(80, 2);
  screen.Write("┐");
  const std::string last = "<span class=\"f7 b0\">x" + Spaces(69) + "</span><span class=\"f7 b0 v\"><i>┐</i></span>";
  std::string html = platform::RowHtml(screen, 2);
  ASSERT_GE(html.size(), last.size());
  EXPECT_EQ(html.substr(html.size() - last.size()), last);
}

TEST(BrowserRows, AnExponentRowIsHiddenAndItsExponentReadInTheRowUnderIt) {
  Screen screen;
  screen.GotoXY(12, 11);
  screen.Write("n");
  screen.GotoXY(3, 12);
  screen.Write("(1 +  k )  = FVIF");
  EXPECT_EQ(platform::RowHtml(screen, 11),
            "<span aria-hidden=\"true\" class=\"f7 b0\">" + Spaces(11) + "n" + Spaces(68) + "</span>");
  EXPECT_EQ(platform::RowHtml(screen, 12),
            "<span class=\"f7 b0\">  (1 +  k )</span><em class=\"reader-only\"> to the power n </em>"
            "<span class=\"f7 b0\">  = FVIF" + Spaces(61) + "</span>");
}

}  // namespace
