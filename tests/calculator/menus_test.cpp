#include <gtest/gtest.h>

#include "calculator/report.h"
#include "calculator_test_support.h"
#include "tests/support/golden.h"

namespace calculator_test {
namespace {

// Screen attributes of the colour table.
constexpr uint8_t kTitle = Attr(0, 3);       // black on cyan
constexpr uint8_t kSubItem = Attr(4, 2);     // red on green
// The selected item swaps the two colours of the plain one, as it does for the inner menus below.
constexpr uint8_t kSubSelected = Attr(2, 4);
constexpr uint8_t kInnerItem = Attr(7, 5);   // light grey on magenta
constexpr uint8_t kInnerSelected = Attr(5, 7);

// Both key lines fill the full 80 columns, blanks included, because they are compared with the
// whole of row 25.
const char* kKeyLineMain = "  ESC to exit program.    Arrow keys to change selection.     ENTER to execute. ";
const char* kKeyLineLower = "  ESC for prior menu.     Arrow keys to change selection.     ENTER to execute. ";

// A run past the credit screen, then `keys` each pressed on its own.
struct MenuRun : ProgramRun {
  // The run happens inside the constructor, so anything the program must find at its start has to
  // be set on a plain ProgramRun instead. The space pressed first leaves the credit screen, so
  // `keys` begins at the MAIN MENU with its first item selected.
  explicit MenuRun(std::vector<platform::KeyEvent> keys = {}) {
    hp.Press(key::Char(' '));
    for (const auto& k : keys) hp.Press(k);
    Go();
  }
  std::string Row(int r) const { return hp.Row(r); }
  // Column comes before row, and both count from 1: the screen spans 1..80 by 1..25.
  uint8_t AttrAt(int c, int r) const { return hp.screen().At(c, r).attribute; }
};

// With no key pressed the run stops while the credit screen waits, so `ended` stays false and the
// screen can be read as drawn.
TEST(CalculatorStart, CreditScreenThenMainMenu) {
  ProgramRun run;
  run.Go();
  EXPECT_FALSE(run.ended);
  // Text takes column, row and length; the length must equal that of the expected string, here 47
  // + 5 + 11 = 63.
  EXPECT_EQ(run.hp.Text(17, 2, 63),
            "**************  The Talvor Disk  **************     Version 6.0");
  EXPECT_EQ(run.hp.Text(34, 3, 13), "to  accompany");
  EXPECT_EQ(run.hp.Text(25, 4, 50), calculator::kTextbookTitle);
  EXPECT_EQ(run.hp.Text(13, 25, 57), "Esc to end                      Any other key to continue");
  EXPECT_EQ(run.hp.screen().At(13, 25).attribute, kTitle);
  EXPECT_EQ(run.hp.screen().At(2, 6).attribute, Attr(0, 0));
  EXPECT_EQ(run.hp.screen().At(24, 10).attribute, Attr(4, 0));  // the credit text
  EXPECT_EQ(run.hp.screen().At(1, 6).attribute, kTitle);  // outside the credit window
}

TEST(CalculatorStart, EscOnCreditScreenEndsAndLeavesIt) {
  ProgramRun run;
  run.hp.Press(key::Esc);
  run.Go();
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  // The credit text is still there after the end, unlike ESC in the MAIN MENU, which clears the
  // screen.
  EXPECT_EQ(run.hp.Text(13, 25, 10), "Esc to end");
  EXPECT_EQ(run.hp.screen().At(13, 25).attribute, kTitle);
}

TEST(CalculatorStart, ExtendedKeyOnCreditScreenIsOneKey) {
  ProgramRun run;
  run.hp.Press(key::Down);  // its scan code must not move the bar
  run.Go();
  // If the second half of the key were left over, the menu would read it as 'P', which moves the
  // bar down, and row 12 would be selected instead of row 11.
  EXPECT_EQ(run.hp.screen().At(7, 11).attribute, kInverse);
}

// The whole screen: the title, both boxes, the bar on the first item and its
// description, the key line (tests/golden/calculator/main_menu.txt).
TEST(MainMenu, ScreenRowByRow) {
  MenuRun run;
  EXPECT_TRUE(golden::Matches(run.hp.screen(), "calculator/main_menu"));
}

TEST(MainMenu, WrapsAroundAtBothEndsWithDescriptions) {
  MenuRun up({key::Up});
  // Item 7 is on row 11 + 6 = 17, so Up from the first item must land there.
  EXPECT_EQ(up.AttrAt(7, 17), kInverse);
  EXPECT_EQ(up.AttrAt(7, 11), kNormal);
  EXPECT_EQ(up.hp.Text(45, 11, 27), "      Cost of Capital      ");
  EXPECT_EQ(up.hp.Text(45, 19, 27), "   described in Chapter 11 ");

  // Down is pressed on the last item here, so this run tests the wrap at the lower end.
  MenuRun down({key::Up, key::Down});
  EXPECT_EQ(down.AttrAt(7, 11), kInverse);
  EXPECT_EQ(down.AttrAt(7, 17), kNormal);
  EXPECT_EQ(down.hp.Text(45, 11, 27), "    Time Value of Money    ");

  // Keys act by value: 'P' is Down's scan code, Right and Left move too.
  MenuRun letters({key::Char('P'), key::Right, key::Right, key::Left});
  // 'P' moves from item 1 to 2, the two Rights to 3 and 4, and Left back to 3, which is on row 11
  // + 2 = 13.
  EXPECT_EQ(letters.AttrAt(7, 13), kInverse);
  EXPECT_EQ(letters.hp.Text(45, 11, 27), "      Financial Ratios     ");
}

TEST(MainMenu, MeaninglessKeysRingTheBell) {
  MenuRun run({key::Char('x'), key::F1, key::Home, key::Char('1')});
  // Four keys give four tones: the extended keys F1 and Home ring once each, not once per code,
  // and the digit is no shortcut to an item.
  EXPECT_EQ(run.hp.tones.size(), 4u);
  EXPECT_EQ(run.AttrAt(7, 11), kInverse);
}

TEST(MainMenu, EscEndsWithClearedWhiteOnBlackScreen) {
  MenuRun run({key::Esc});
  // The checks below only make sense on the screen left at the end, so the test stops here if the
  // program is still running.
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(run.Row(r), std::string(80, ' '));
    // ASSERT stops at the first wrong cell; EXPECT could report up to 2000 of them.
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(run.AttrAt(c, r), 0x0F) << c << "," << r;
  }
}

// The second-level menus: MAIN MENU item, box title, body rows, items.
struct SubMenuCase {
  // Counted from 1, as ToMainItem expects.
  int mainItem;
  const char* title;
  // Rows between the top and bottom borders. It is kept apart from the item count because it does
  // not follow from it: Financial Ratios has 5 body rows for 2 items, the other two-item menus
  // have 4.
  int bodyRows;
  std::vector<std::string> items;
};

// Items 4 and 6 have no entry; item 6, for one, opens its form straight from the MAIN MENU. Item
// texts are padded to 22 columns and titles to 26, the widths read back from the screen.
const SubMenuCase kSubMenus[] = {
    {1, "╔══Time Value of Money═══╗", 4, {"Single Payment/Annuity", "     Mixed Stream     "}},
    {2, "╔══════ Valuation ═══════╗", 4, {"         Bonds        ", "     Common Stock     "}},
    {3, "╔════Financial Ratios════╗", 5, {"      All Ratios      ", "  Individual Ratios   "}},
    {5, "╔══════ Cash Flows ══════╗", 4, {"  Initial Investment  ", " Relevant Cash Flows  "}},
    {7, "╔═══ Cost of Capital ════╗", 7,
     {"Long-term debt (bonds)", "   Preferred Stock    ", "    Common Stock      ",
      "       W A C C        ", "       W M C C        "}},
};

std::vector<platform::KeyEvent> ToMainItem(int item) {
  // `item` must be at least 1, since item - 1 is used as a count. Item 3 gives Down, Down, Enter.
  std::vector<platform::KeyEvent> keys(item - 1, key::Down);
  keys.push_back(key::Enter);
  return keys;
}

TEST(SubMenus, EachDrawsItsBoxAndWrapsAround) {
  for (const SubMenuCase& m : kSubMenus) {
    SCOPED_TRACE(m.title);
    // Three runs per menu: as opened, after Up, and after Up then Down.
    MenuRun run(ToMainItem(m.mainItem));
    EXPECT_EQ(run.Row(25), kKeyLineLower);
    EXPECT_EQ(run.hp.Text(30, 8, 26), m.title);
    for (int r = 1; r <= m.bodyRows; ++r) {
      EXPECT_EQ(run.hp.Text(30, 8 + r, 2), "║ ");
      EXPECT_EQ(run.hp.Text(54, 8 + r, 2), " ║");
    }
    // The top border is on row 8 and the body starts on row 9, so 4 body rows put the bottom
    // border on row 13.
    EXPECT_EQ(run.hp.Text(30, 9 + m.bodyRows, 26), "╚" + std::string() + "════════════════════════╝");
    EXPECT_EQ(run.AttrAt(30, 8), kSubItem);
    for (size_t i = 0; i < m.items.size(); ++i) {
      EXPECT_EQ(run.hp.Text(32, 10 + i, 22), m.items[i]);
      EXPECT_EQ(run.AttrAt(32, 10 + i), i == 0 ? kSubSelected : kSubItem);
    }
    // Up from the first item selects the last; Down from the last the first.
    auto keys = ToMainItem(m.mainItem);
    keys.push_back(key::Up);
    MenuRun up(keys);
    // Items start on row 10: two items end on row 11, the five of Cost of Capital on row 14.
    int last = 10 + static_cast<int>(m.items.size()) - 1;
    EXPECT_EQ(up.AttrAt(32, last), kSubSelected);
    EXPECT_EQ(up.AttrAt(32, 10), kSubItem);
    keys.push_back(key::Down);
    MenuRun down(keys);
    EXPECT_EQ(down.AttrAt(32, 10), kSubSelected);
    EXPECT_EQ(down.AttrAt(32, last), kSubItem);
  }
}

TEST(SubMenus, EscReturnsToMainMenuScreenByteForByte) {
  for (const SubMenuCase& m : kSubMenus) {
    SCOPED_TRACE(m.title);
    // The same Downs as in ToMainItem but without Enter, so the reference screen has its bar on
    // the item that was opened. The comparison thus also proves that ESC leaves the bar there and
    // does not reset it to item 1.
    std::vector<platform::KeyEvent> before(m.mainItem - 1, key::Down);
    MenuRun main(before);
    auto keys = ToMainItem(m.mainItem);
    keys.push_back(key::Esc);
    MenuRun back(keys);
    EXPECT_FALSE(back.ended);
    EXPECT_EQ(back.hp.screen().Bytes(), main.hp.screen().Bytes());
    EXPECT_EQ(back.Row(25), kKeyLineMain);
  }
}

TEST(InnerMenus, IndividualRatiosDrawsNineteenItemsAndWraps) {
  // Down, Down, Enter opens Financial Ratios; Down, Enter then picks its second item.
  const std::vector<platform::KeyEvent> path = {key::Down, key::Down, key::Enter, key::Down, key::Enter};
  MenuRun run(path);
  EXPECT_EQ(run.Row(25), kKeyLineLower);
  EXPECT_EQ(run.hp.Text(15, 3, 29), "╔═════Individual Ratios═════╗");
  EXPECT_EQ(run.hp.Text(15, 24, 29), "╚═══════════════════════════╝");
  EXPECT_EQ(run.hp.Text(17, 5, 25), "   Net working capital   ");
  EXPECT_EQ(run.hp.Text(17, 9, 25), "Average collection period");
  // Nineteen items from row 5 end on row 5 + 18 = 23.
  EXPECT_EQ(run.hp.Text(17, 23, 25), "Price/earnings ratio  P/E");
  EXPECT_EQ(run.AttrAt(17, 5), kInnerSelected);
  EXPECT_EQ(run.AttrAt(17, 6), kInnerItem);
  auto keys = path;
  // Left and Right stand in for Up and Down here, so this test covers them at both ends of the
  // list as well.
  keys.push_back(key::Left);
  MenuRun up(keys);
  EXPECT_EQ(up.AttrAt(17, 23), kInnerSelected);
  EXPECT_EQ(up.AttrAt(17, 5), kInnerItem);
  keys.push_back(key::Right);
  MenuRun down(keys);
  EXPECT_EQ(down.AttrAt(17, 5), kInnerSelected);
}

TEST(InnerMenus, CommonStockAndEscLevels) {
  // Up wraps from item 1 to item 7, Cost of Capital, and the two Downs stop on its third item,
  // Common Stock, not yet opened.
  const std::vector<platform::KeyEvent> toCostOfCapital = {key::Up, key::Enter, key::Down, key::Down};
  MenuRun sub(toCostOfCapital);
  auto keys = toCostOfCapital;
  keys.push_back(key::Enter);
  MenuRun inner(keys);
  EXPECT_EQ(inner.hp.Text(15, 11, 29), "╔══════ Common Stock ═══════╗");
  EXPECT_EQ(inner.hp.Text(17, 13, 25), "  Constant growth method ");
  EXPECT_EQ(inner.hp.Text(17, 14, 25), "       CAPM method       ");
  EXPECT_EQ(inner.hp.Text(17, 15, 25), "        New issues       ");
  EXPECT_EQ(inner.hp.Text(15, 17, 29), "╚═══════════════════════════╝");
  EXPECT_EQ(inner.Row(25), kKeyLineLower);
  // A form run to its end returns to the third-level menu unchanged.
  auto form = keys;
  form.push_back(key::Down);
  // Taken before Enter, with the bar on the CAPM line: the screen the form has to give back.
  MenuRun atCapm(form);
  form.push_back(key::Enter);
  for (const char* input : {"7", "11", "1.5"}) {
    for (const char* c = input; *c; ++c) form.push_back(key::Char(*c));
    form.push_back(key::Enter);
  }
  form.push_back(key::Enter);  // MENU
  MenuRun afterCapm(form);
  EXPECT_EQ(afterCapm.hp.screen().Bytes(), atCapm.hp.screen().Bytes());
  // ESC in the third level goes back to the second level only, ESC there to the MAIN MENU.
  keys.push_back(key::Esc);
  // Built from `keys`, not `form`, so the third-level menu is left without a form having run. The
  // result must equal `sub`, whose bar is on Common Stock.
  MenuRun one(keys);
  EXPECT_EQ(one.hp.screen().Bytes(), sub.hp.screen().Bytes());
  keys.push_back(key::Esc);
  MenuRun two(keys);
  // One Up puts the bar on item 7, where it must still be after both lower menus have closed.
  MenuRun main({key::Up});
  EXPECT_EQ(two.hp.screen().Bytes(), main.hp.screen().Bytes());
  keys.push_back(key::Esc);
  MenuRun three(keys);
  EXPECT_TRUE(three.ended);
  EXPECT_EQ(three.exitCode, 0);
}

TEST(Colours, MonochromeMarkerInAnyLetterCase) {
  for (const char* name : {"monochro.me", "MONOCHRO.ME", "Monochro.Me"}) {
    // A plain ProgramRun, because the marker file has to exist before the program starts. The
    // first Enter leaves the credit screen and the second opens Time Value of Money, so that both
    // menu levels can be checked.
    ProgramRun run;
    run.hp.files.insert(name);
    run.hp.Press(key::Enter);
    run.hp.Press(key::Enter);
    run.Go();
    EXPECT_FALSE(run.hp.colourMode) << name;
    // In monochrome both menu levels share two attributes, 0x70 for the selected item and 0x07 for
    // the rest, and the key line loses its cyan as well.
    EXPECT_EQ(run.hp.screen().At(7, 11).attribute, 0x70) << name;  // MAIN MENU item 1
    EXPECT_EQ(run.hp.screen().At(7, 12).attribute, 0x07) << name;
    EXPECT_EQ(run.hp.screen().At(32, 10).attribute, 0x70) << name;
    EXPECT_EQ(run.hp.screen().At(32, 11).attribute, 0x07) << name;
    EXPECT_EQ(run.hp.screen().At(1, 25).attribute, 0x07) << name;
  }
  ProgramRun colour;
  // One letter too many: the whole name must match, not just its beginning.
  colour.hp.files.insert("monochro.mex");
  colour.Go();
  EXPECT_TRUE(colour.hp.colourMode);
}

}  // namespace
}  // namespace calculator_test

namespace calculator_test {
namespace {

// MAIN MENU -> Time Value of Money -> Single Payment/Annuity, a future value computed.
std::vector<platform::KeyEvent> ToComputedFutureValue() {
  // The first two Enters open the menu and its first item, the third accepts the first selector as
  // it stands, and Right, Right, Enter picks the third choice of the next. The figures are a rate
  // of 10 percent, 5 periods and an amount of 1000, so the result is 1000 * 1.1^5 = 1610.51.
  std::vector<platform::KeyEvent> keys = {key::Enter, key::Enter, key::Enter, key::Right, key::Right,
                                          key::Enter};
  for (const char* input : {"10", "5", "1000"}) {
    for (const char* c = input; *c; ++c) keys.push_back(key::Char(*c));
    keys.push_back(key::Enter);
  }
  keys.push_back(key::Enter);  // no continuous compounding
  return keys;
}

TEST(TimeValueFormFromMenu, MenuChoiceGivesBackTheMenuScreenByteForByte) {
  // The reference: the second-level menu just opened, with its bar on the first item, the one the
  // form is started from.
  MenuRun menu({key::Enter});
  auto keys = ToComputedFutureValue();
  MenuRun form(keys);
  EXPECT_EQ(form.hp.Text(50, 19, 11), "$   1610.51");
  EXPECT_EQ(form.hp.Text(1, 25, 10), std::string(10, ' '));  // the work area covers the key line
  keys.push_back(key::Enter);  // CONTINUE
  keys.push_back(key::Enter);  // MENU
  MenuRun back(keys);
  EXPECT_EQ(back.hp.screen().Bytes(), menu.hp.screen().Bytes());
  EXPECT_EQ(back.Row(25), kKeyLineLower);
  // The Time Value of Money menu is still open: ESC from it reaches the MAIN MENU.
  keys.push_back(key::Esc);
  MenuRun main(keys);
  EXPECT_EQ(main.Row(25), kKeyLineMain);
  EXPECT_EQ(main.AttrAt(7, 11), kInverse);
}

TEST(TimeValueFormFromMenu, EscInTheReenterBarKeepsTheMenuOpen) {
  MenuRun menu({key::Enter});
  auto keys = ToComputedFutureValue();
  keys.push_back(key::Enter);
  // At this bar ESC acts like MENU and closes only the form. In the selectors, tested next, it
  // closes the menu as well.
  keys.push_back(key::Esc);
  MenuRun back(keys);
  EXPECT_FALSE(back.ended);
  EXPECT_EQ(back.hp.screen().Bytes(), menu.hp.screen().Bytes());
}

TEST(TimeValueFormFromMenu, EscInASelectorClosesTheMenuToo) {
  MenuRun main;
  MenuRun back({key::Enter, key::Enter, key::Esc});
  EXPECT_FALSE(back.ended);
  EXPECT_EQ(back.hp.screen().Bytes(), main.hp.screen().Bytes());
  EXPECT_EQ(back.Row(25), kKeyLineMain);
  // One Enter further, ESC in the second selector must lead to the same place as in the first.
  MenuRun fromFind({key::Enter, key::Enter, key::Enter, key::Esc});
  EXPECT_EQ(fromFind.hp.screen().Bytes(), main.hp.screen().Bytes());
}

TEST(TimeValueFormFromMenu, PrintGoesToThePrinterHeadingFirst) {
  auto keys = ToComputedFutureValue();
  // CONTINUE is selected at first, so one Right reaches PRINT.
  keys.push_back(key::Right);
  keys.push_back(key::Enter);  // PRINT
  keys.push_back(key::Enter);  // MENU
  keys.push_back(key::Esc);
  keys.push_back(key::Esc);
  MenuRun run(keys);
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  // rfind with position 0 can only match at the very start, so this checks that nothing was
  // printed before the heading.
  EXPECT_EQ(run.hp.printed.rfind("\n\n" + std::string(21, ' ') + calculator::kTextbookTitle, 0), 0u);
  EXPECT_NE(run.hp.printed.find("        Calculated ->  Future value (at time t):  $     1610.51\n"),
            std::string::npos);
}

// Each character of `text` as a key of its own; '\r' is Enter.
std::vector<platform::KeyEvent> Typed(const std::string& text) {
  std::vector<platform::KeyEvent> keys;
  for (char c : text) keys.push_back(key::Char(c));
  return keys;
}

// A braced list counts as a part too, so single keys such as {key::Esc} can stand between typed
// texts.
std::vector<platform::KeyEvent> Joined(std::initializer_list<std::vector<platform::KeyEvent>> parts) {
  std::vector<platform::KeyEvent> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// What is left of a typed line when a form ends does not pass into the next
// one: the capital budgeting techniques form ends with figures left on its
// line (by MENU at its print bar, or by ESC at its re-enter bar), then the
// relevant cash flows form starts with its fields empty, as after a form
// that left nothing.
TEST(CalculatorMenus, FiguresLeftOnALineEndWithTheirForm) {
  const std::vector<platform::KeyEvent> toTechniques = {key::Down, key::Down, key::Down,
                                                        key::Down, key::Down, key::Enter};
  // From the MAIN MENU's item 6 to the second item of Capital Budgeting Cash Flows.
  const std::vector<platform::KeyEvent> toRelevant = {key::Up, key::Enter, key::Down, key::Enter};
  const std::vector<platform::KeyEvent> continueKey = {key::Enter};
  // The reference run gives each figure its own Enter, so no field leaves anything behind on its
  // line.
  MenuRun clean(Joined({toTechniques, Typed("10\r1000\r1\r"), continueKey, Typed("1500\r"),
                        continueKey, {key::Enter}, toRelevant}));
  // Every key has been taken and the form now waits at its first field. These are ASSERTs because
  // the runs below are judged against this one.
  ASSERT_TRUE(clean.hp.ScriptEmpty());
  ASSERT_EQ(clean.hp.Text(19, 14, 18), "Cost of NEW asset:");
  ASSERT_EQ(clean.hp.Text(51, 14, 24), std::string(24, ' ')) << "the first field, empty";
  ASSERT_EQ(clean.hp.screen().cursorColumn(), 51);
  ASSERT_EQ(clean.hp.screen().cursorRow(), 14);

  const struct {
    const char* name;
    std::vector<platform::KeyEvent> keys;
  } ends[] = {
      {"MENU", Joined({toTechniques, Typed("10\r1000\r1\r"), continueKey,
                       Typed("1500 8.7 85.34\r"), continueKey, {key::Enter}, toRelevant})},
      {"ESC", Joined({toTechniques, Typed("10 1000 1 8.7 85.34\r"), {key::Esc}, toRelevant})},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.name);
    MenuRun run(end.keys);
    EXPECT_TRUE(run.hp.ScriptEmpty());
    EXPECT_FALSE(run.ended);
    // Compared row by row as text, so that a failure names the row. A figure carried over would
    // show in a field here or move the cursor from column 51, row 14.
    for (int r = 1; r <= platform::kScreenRows; ++r) EXPECT_EQ(run.Row(r), clean.Row(r)) << "row " << r;
    EXPECT_EQ(run.hp.screen().cursorColumn(), 51);
    EXPECT_EQ(run.hp.screen().cursorRow(), 14);
  }
}

}  // namespace
}  // namespace calculator_test
