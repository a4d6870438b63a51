// The mixed stream, valuation and capital budgeting forms started from their
// menu items: the menu comes back exactly as it was, with the same item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_test_support.h"

namespace calculator_test {
namespace {

struct Step {
  bool line;  // a typed line rather than a key
  platform::KeyEvent k;
  std::string text;
};
Step K(platform::KeyEvent k) { return {false, k, ""}; }
Step L(const std::string& text) { return {true, {}, text}; }

struct MenuDrive : ProgramRun {
  explicit MenuDrive(const std::vector<Step>& steps) {
    hp.Press(key::Char(' '));
    for (const Step& s : steps) {
      if (s.line) TypeLine(hp, s.text);
      else hp.Press(s.k);
    }
    Go();
  }
};

std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(StreamAndValuationMenus, EachFormReturnsToItsMenuItem) {
  struct Path {
    const char* name;
    std::vector<Step> toItem;
    std::vector<Step> form;  // Enter on the item, the figures, MENU
  };
  const Path paths[] = {
      {"mixed stream",
       {K(key::Enter), K(key::Down)},
       {K(key::Enter), K(key::Enter), L("10"), L("1"), L("100"), K(key::Enter), K(key::Enter)}},
      {"bonds",
       {K(key::Down), K(key::Enter)},
       {K(key::Enter), L("1000"), L("10"), L("10"), L("12"), K(key::Enter), K(key::Enter)}},
      {"common stock",
       {K(key::Down), K(key::Enter), K(key::Down)},
       {K(key::Enter), L("1.5"), L("15"), L("7"), K(key::Enter)}},
      {"capital budgeting techniques",
       {K(key::Down), K(key::Down), K(key::Down), K(key::Down), K(key::Down)},
       {K(key::Enter), L("10"), L("1000"), L("1"), K(key::Enter), L("1100"), K(key::Enter), K(key::Enter)}},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    MenuDrive at(p.toItem);
    MenuDrive after(Join(p.toItem, p.form));
    ASSERT_FALSE(after.ended);
    EXPECT_EQ(after.hp.screen().Bytes(), at.hp.screen().Bytes());
    EXPECT_TRUE(after.hp.printed.empty());
  }
}

TEST(StreamAndValuationMenus, EscInASelectorClosesTheMenuAboveAsWell) {
  const std::vector<Step> mainAtItem1 = {};
  const std::vector<Step> mainAtItem2 = {K(key::Down)};
  // ESC in the mixed stream's "Find ->": back in the MAIN MENU, not in the
  // Time Value of Money menu.
  MenuDrive main1(mainAtItem1);
  MenuDrive mixed({K(key::Enter), K(key::Down), K(key::Enter), K(key::Esc)});
  ASSERT_FALSE(mixed.ended);
  EXPECT_EQ(mixed.hp.screen().Bytes(), main1.hp.screen().Bytes());
  // ESC in the bond's payment selector: back in the MAIN MENU.
  MenuDrive main2(mainAtItem2);
  MenuDrive bond({K(key::Down), K(key::Enter), K(key::Enter), L("1000"), L("10"), L("10"), L("12"), K(key::Esc)});
  ASSERT_FALSE(bond.ended);
  EXPECT_EQ(bond.hp.screen().Bytes(), main2.hp.screen().Bytes());
}

}  // namespace
}  // namespace calculator_test
