// The browser backend with the page's JavaScript side replaced by a fake
// that records what the page is told and hands out scripted keys.
#include "platform/browser/browser_backend.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/browser/browser_keys.h"
#include "platform/browser/browser_page.h"

namespace {

struct FakePage {
  std::map<std::string, int> keys;  // "Ctrl+" before a name with Ctrl
  std::vector<std::pair<int, std::string>> rows;
  struct Cursor {
    int column, row, visible, startLine, endLine;
    bool operator==(const Cursor&) const = default;
  };
  std::vector<Cursor> cursors;
  std::vector<int> mono;
  int frames = 0;
  std::vector<std::pair<int, int>> tones;
  int framesAtLastTone = -1;
  std::string printed;
  bool monoRequested = false;
  std::deque<int> typed;  // page codes
  std::deque<int> later;  // page codes typed only once the program waits
  int waits = 0;
  int framesAtLastWait = -1;
  std::vector<int> timedWaits;  // milliseconds of each wait with a time limit
  std::vector<int> ended;
  struct Reading {
    std::string changes, highlighted, cursor;
  };
  std::vector<Reading> readings;
  // The items told at each wait: "row:first-last ..." with "*" on the highlighted one, then "across" or "down".
  std::vector<std::string> items;
};
FakePage page;

}  // namespace

extern "C" {
void talvor_page_add_key(const char* name, int ctrl, int code) {
  page.keys[std::string(ctrl ? "Ctrl+" : "") + name] = code;
}
void talvor_page_row(int row, const char* html) { page.rows.emplace_back(row, html); }
void talvor_page_cursor(int column, int row, int visible, int startLine, int endLine) {
  page.cursors.push_back({column, row, visible, startLine, endLine});
}
void talvor_page_mono(int mono) { page.mono.push_back(mono); }
void talvor_page_frame(void) { ++page.frames; }
void talvor_page_sound(int frequency, int milliseconds) {
  page.tones.emplace_back(frequency, milliseconds);
  page.framesAtLastTone = page.frames;
}
void talvor_page_print(const char* text, int length) { page.printed.append(text, static_cast<size_t>(length)); }
int talvor_page_mono_requested(void) { return page.monoRequested ? 1 : 0; }
int talvor_page_poll_key(void) {
  if (page.typed.empty()) return -1;
  int code = page.typed.front();
  page.typed.pop_front();
  return code;
}
void talvor_page_reading(const char* changes, const char* highlighted, const char* cursor) {
  page.readings.push_back({changes, highlighted, cursor});
}
int talvor_page_wait_key(void) {
  ++page.waits;
  page.framesAtLastWait = page.frames;
  if (page.typed.empty()) page.typed.swap(page.later);
  if (page.typed.empty()) {
    ADD_FAILURE() << "the program waited for a key that the test did not type";
    return 27;
  }
  return talvor_page_poll_key();
}
int talvor_page_wait_key_within(int milliseconds) {
  page.timedWaits.push_back(milliseconds);
  return talvor_page_poll_key();
}
void talvor_page_ended(int ended) { page.ended.push_back(ended); }
void talvor_page_items(const int* places, int count, int highlighted, int across) {
  std::string told;
  for (int i = 0; i < count; ++i) {
    told += std::to_string(places[3 * i]) + ":" + std::to_string(places[3 * i + 1]) + "-" +
            std::to_string(places[3 * i + 2]) + (i == highlighted ? "* " : " ");
  }
  page.items.push_back(told + (count ? (across ? "across" : "down") : ""));
}
}

namespace {

using platform::BrowserPlatform;

class BrowserBackend : public ::testing::Test {
 protected:
  void SetUp() override { page = FakePage{}; }
};

std::vector<int> RowNumbers() {
  std::vector<int> numbers;
  for (const auto& r : page.rows) numbers.push_back(r.first);
  return numbers;
}

TEST_F(BrowserBackend, TheFirstFrameDrawsEveryRowThenOnlyChangedRowsAreSent) {
  BrowserPlatform p;
  p.Present();
  std::vector<int> all;
  for (int r = 1; r <= 25; ++r) all.push_back(r);
  EXPECT_EQ(RowNumbers(), all);
  EXPECT_EQ(page.frames, 1);

  page.rows.clear();
  p.Present();
  EXPECT_TRUE(page.rows.empty());

  p.screen().GotoXY(3, 7);
  p.screen().SetAttribute(0x1E);
  p.screen().Write("<x>");
  p.screen().GotoXY(1, 20);
  p.screen().Write("y");
  p.Present();
  ASSERT_EQ(RowNumbers(), (std::vector<int>{7, 20}));
  EXPECT_EQ(page.rows[0].second, "<span class=\"f7 b0\">  </span><span class=\"f14 b1\">&lt;x&gt;</span>"
                                 "<span class=\"f7 b0\">" + std::string(75, ' ') + "</span>");
  EXPECT_EQ(page.frames, 3);
  EXPECT_EQ(page.cursors.back(), (FakePage::Cursor{2, 20, 1, 6, 7}));
}

TEST_F(BrowserBackend, TheCursorIsHiddenOrShapedAsTheScreenSays) {
  BrowserPlatform p;
  p.screen().SetCursorShape({0, 7});
  p.Present();
  EXPECT_EQ(page.cursors.back(), (FakePage::Cursor{1, 1, 1, 0, 7}));
  p.screen().SetCursorShape({0x20, 0});
  p.Present();
  EXPECT_EQ(page.cursors.back().visible, 0);
  p.screen().SetCursorShape({6, 7});
  p.screen().SetCursorVisible(false);
  p.Present();
  EXPECT_EQ(page.cursors.back().visible, 0);
}

TEST_F(BrowserBackend, KeysArriveInTheDosConventionAfterTheScreenIsShown) {
  BrowserPlatform p;
  page.typed = {platform::kPageExtendedKey + platform::scan::F1, 0x20AC, 'a', 0x00E9};
  EXPECT_EQ(p.ReadByte(), 27);
  EXPECT_EQ(page.frames, 0);  // more keys waiting: the frame waits for them
  EXPECT_TRUE(p.KeyWaiting());
  EXPECT_EQ(p.ReadByte(), platform::scan::F1);
  EXPECT_TRUE(p.KeyWaiting());  // € is not a key here; 'a' is waiting behind it
  EXPECT_EQ(p.ReadByte(), 'a');
  p.SetExtendedPrefix(0);
  page.typed.push_back(platform::kPageExtendedKey + platform::scan::CtrlLeft);
  EXPECT_EQ(p.ReadByte(), 0x82);
  EXPECT_EQ(p.ReadByte(), 0);
  EXPECT_EQ(p.ReadByte(), platform::scan::CtrlLeft);
  EXPECT_FALSE(p.KeyWaiting());
}

TEST_F(BrowserBackend, KeysAlreadyWaitingAreDrawnOnceWhenNoneIsLeft) {
  BrowserPlatform p;
  p.Present();
  ASSERT_EQ(page.frames, 1);
  // Three keys typed ahead, each changing the screen: no frame between them.
  page.typed = {'a', 'b', 'c'};
  for (int i = 0; i < 3; ++i) {
    const uint8_t key = p.ReadByte();
    p.screen().Write(std::string(1, static_cast<char>(key)));
  }
  EXPECT_EQ(page.frames, 1);
  // None left: the next frame shows the last screen, before the wait.
  page.rows.clear();
  page.later = {'d'};
  EXPECT_EQ(p.ReadByte(), 'd');
  EXPECT_EQ(page.frames, 2);
  EXPECT_EQ(page.framesAtLastWait, 2);
  ASSERT_EQ(RowNumbers(), (std::vector<int>{1}));
  EXPECT_NE(page.rows[0].second.find(">abc "), std::string::npos);
  // A waiting code that is no key, then the wait: the left-out frame is
  // drawn before the program waits.
  p.screen().Write("e");
  page.typed = {0x20AC};
  page.later = {'f'};
  EXPECT_EQ(p.ReadByte(), 'f');
  EXPECT_EQ(page.framesAtLastWait, 3);
}

TEST_F(BrowserBackend, TheMonochromeMarkerExistsOnlyWhenThePageAsksForIt) {
  {
    BrowserPlatform p;
    EXPECT_FALSE(p.FileExistsAnyCase("MONOCHRO.ME"));
    EXPECT_FALSE(p.FileExists("MONOCHRO.ME"));
    EXPECT_TRUE(p.HasColour());
  }
  page.monoRequested = true;
  BrowserPlatform p;
  EXPECT_TRUE(p.FileExistsAnyCase("monochro.me"));
  EXPECT_TRUE(p.FileExistsAnyCase("Monochro.Me"));
  EXPECT_TRUE(p.FileExists("MONOCHRO.ME"));
  EXPECT_FALSE(p.FileExists("monochro.me"));
  EXPECT_FALSE(p.FileExistsAnyCase("MONOCHRO.M"));
  EXPECT_FALSE(p.FileExistsAnyCase("LPT1.TXT"));
}

TEST_F(BrowserBackend, AfterAChildTheScreenAndTextModeAreShownInFull) {
  BrowserPlatform p;
  p.SetTextMode(false);
  p.Present();
  p.SuspendScreen();
  {
    BrowserPlatform child;
    child.SetTextMode(true);
    child.screen().Write("child");
    child.Present();
  }
  page.rows.clear();
  p.ResumeScreen();
  EXPECT_EQ(page.rows.size(), 25u);
  EXPECT_EQ(page.mono, (std::vector<int>{1, 0, 1}));
}

TEST_F(BrowserBackend, ATimedWaitGivesAKeyOrNothing) {
  BrowserPlatform p;
  EXPECT_FALSE(p.WaitForKey(2000));  // nothing typed: the time runs out
  page.typed.push_back(13);  // Enter, as the page codes it
  EXPECT_TRUE(p.WaitForKey(2000));
  EXPECT_EQ(p.ReadByte(), 13);  // the key is left for the program
  // The key was there already: no second wait.
  EXPECT_EQ(page.timedWaits, (std::vector<int>{2000}));
}

TEST_F(BrowserBackend, PrinterTextAndTonesGoToThePage) {
  BrowserPlatform p;
  EXPECT_TRUE(p.PrintText("one\n"));
  EXPECT_TRUE(p.PrintText(std::string_view("two\nthree", 4)));
  EXPECT_EQ(page.printed, "one\ntwo\n");
  p.Sound(880, 150);
  EXPECT_EQ(page.tones, (std::vector<std::pair<int, int>>{{880, 150}}));
  EXPECT_EQ(page.framesAtLastTone, 1);  // the screen is shown before the tone
}

TEST_F(BrowserBackend, ThePageGetsTheWholeKeyTable) {
  platform::InstallBrowserKeys();
  EXPECT_EQ(page.keys.size(), platform::BrowserKeys().size());
  EXPECT_EQ(page.keys["F1"], platform::kPageExtendedKey + 59);
  EXPECT_EQ(page.keys["Ctrl+ArrowRight"], platform::kPageExtendedKey + 116);
  EXPECT_EQ(page.keys["Ctrl+r"], 18);
  EXPECT_EQ(page.keys["Backspace"], 8);
}

TEST_F(BrowserBackend, AfterTheEndAnyKeyStartsAgain) {
  BrowserPlatform p;
  page.typed = {platform::kPageExtendedKey + platform::scan::Down, 'x'};
  platform::AwaitRestart(p);
  EXPECT_EQ(page.ended, (std::vector<int>{1, 0}));
  EXPECT_EQ(page.waits, 1);
  EXPECT_EQ(page.typed.size(), 1u);  // a key typed later is kept for the new start
}

TEST_F(BrowserBackend, TheScreenReaderIsToldWhatChangedEachTimeTheProgramWaits) {
  BrowserPlatform p;
  p.screen().SetCursorVisible(false);
  p.screen().SetAttribute(0x1F);
  p.screen().ClearWindow();  // every row changes: a new screen
  p.screen().GotoXY(3, 2);
  for (const char* line : {"TITLE", "one", "two", "three", "four", "five", "six"}) {
    p.screen().Write(line);
    p.screen().NewLine();
  }
  page.later = {'a'};  // typed while the program waits
  p.ReadByte();
  ASSERT_EQ(page.readings.size(), 1u);
  // The first lines and the last.
  EXPECT_EQ(page.readings[0].changes, "TITLE\none\ntwo\nthree\nfour\nsix");
  EXPECT_EQ(page.readings[0].cursor, "");

  p.screen().GotoXY(1, 20);
  p.screen().Write("Invalid");
  page.later = {'b'};
  p.ReadByte();
  ASSERT_EQ(page.readings.size(), 2u);
  EXPECT_EQ(page.readings[1].changes, "Invalid");

  // Keys typed ahead are read without telling; what changed meanwhile is
  // said at the next real wait.
  p.screen().Write("again");
  page.typed = {'d'};
  p.ReadByte();
  EXPECT_EQ(page.readings.size(), 2u);
  page.later = {'e'};
  p.ReadByte();
  ASSERT_EQ(page.readings.size(), 3u);
  EXPECT_EQ(page.readings[2].changes, "Invalidagain");  // the changed word, whole
  page.later = {'f'};
  p.ReadByte();
  ASSERT_EQ(page.readings.size(), 4u);
  EXPECT_EQ(page.readings[3].changes, "");
}

TEST_F(BrowserBackend, AScreenShownAgainAfterAChildIsReadAsNew) {
  BrowserPlatform p;
  p.screen().GotoXY(1, 3);
  p.screen().Write("MENU");
  page.later = {'a'};
  p.ReadByte();
  p.SuspendScreen();
  p.ResumeScreen();
  page.later = {'b'};
  p.ReadByte();
  ASSERT_EQ(page.readings.size(), 2u);
  EXPECT_EQ(page.readings[1].changes, "MENU");
}

TEST_F(BrowserBackend, TheOfferedItemsReachThePageAtTheWaitAndHoldForOneKey) {
  BrowserPlatform p;
  page.later = {'a'};
  p.OfferItems({{{8, 9, 20}, {9, 9, 19}}, 1, false});
  EXPECT_EQ(p.ReadByte(), 'a');
  page.later = {'b'};
  p.OfferItems({{{19, 38, 45}, {19, 53, 67}}, 0, true});
  EXPECT_EQ(p.ReadByte(), 'b');
  page.later = {'c'};
  EXPECT_EQ(p.ReadByte(), 'c');
  EXPECT_EQ(page.items, (std::vector<std::string>{"8:9-20 9:9-19* down", "19:38-45* 19:53-67 across", ""}));
}

}  // namespace
