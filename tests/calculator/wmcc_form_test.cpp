#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calculator/forms/wmcc_form.h"
#include "calculator_test_support.h"

namespace calculator_test {
namespace {

// A cost range as typed: the upper bound (not typed for the last range) and the cost.
struct Range {
  long bound;  // whole dollars
  int cost;    // hundredths of a percent
};

// Proportions in whole percent; the ranges of each source with a proportion.
struct Plan {
  int weight[3];
  std::vector<Range> ranges[3];
};

std::string Number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

// Keys of stages 1 and 2: CONTINUE after the counts and after each page of ranges.
void ScriptPlan(HeadlessPlatform& hp, const Plan& p) {
  TypeLine(hp, Number(p.weight[0]));
  TypeLine(hp, Number(p.weight[1]));
  for (int k = 0; k < 3; ++k)
    if (p.weight[k] > 0) TypeLine(hp, Number(static_cast<double>(p.ranges[k].size())));
  hp.Press(key::Enter);
  for (int k = 0; k < 3; ++k) {
    const auto& r = p.ranges[k];
    for (size_t j = 0; j < r.size(); ++j) {
      if (j + 1 < r.size()) TypeLine(hp, Number(static_cast<double>(r[j].bound)));
      TypeLine(hp, Number(r[j].cost / 100.0));
      if ((j + 1) % 12 == 0 || j + 1 == r.size()) hp.Press(key::Enter);
    }
  }
}

struct WmccRun : FormDriver {
  explicit WmccRun(const Plan& p, const std::vector<platform::KeyEvent>& after = {}) {
    ScriptPlan(hp, p);
    for (const auto& k : after) hp.Press(k);
    Go(calculator::WmccForm);
  }
};

// One line of the schedule worked out here: a range of total financing, and
// in it each source's cost found by where its share of a total inside the
// range falls among its bounds.
struct ScheduleLine {
  double lower, upper;  // upper < 0: infinity
  long waccHundredths;
};

std::vector<ScheduleLine> ExpectedSchedule(const Plan& p) {
  // Break points: bound x 100 / weight; the test plans keep them whole.
  std::vector<long> breaks;
  for (int k = 0; k < 3; ++k) {
    for (size_t j = 0; j + 1 < p.ranges[k].size(); ++j) {
      EXPECT_EQ(p.ranges[k][j].bound * 100 % p.weight[k], 0) << "plan with a fractional break point";
      breaks.push_back(p.ranges[k][j].bound * 100 / p.weight[k]);
    }
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  std::vector<ScheduleLine> lines;
  long lower = 0;
  for (size_t i = 0; i <= breaks.size(); ++i) {
    const bool open = i == breaks.size();
    const long upper = open ? lower + 2 : breaks[i];
    // Twice a total strictly inside the range: lower + upper. A source's share
    // of it is in range j when 2 x bound[j-1] x 100 < (lower + upper) x weight <= 2 x bound[j] x 100.
    long sum = 0;  // percent x hundredths
    for (int k = 0; k < 3; ++k) {
      if (p.weight[k] <= 0) continue;
      const auto& r = p.ranges[k];
      size_t j = 0;
      while (j + 1 < r.size() && (lower + upper) * p.weight[k] > 2 * r[j].bound * 100) ++j;
      sum += static_cast<long>(p.weight[k]) * r[j].cost;
    }
    EXPECT_NE(sum % 100, 50) << "plan with a rate on a rounding tie";
    lines.push_back({static_cast<double>(lower), open ? -1.0 : static_cast<double>(upper), (sum + 50) / 100});
    lower = upper;
  }
  return lines;
}

std::string LineText(const ScheduleLine& l) {
  char b[64];
  if (l.upper < 0) std::snprintf(b, sizeof b, "$%12.2f  to  $  infinity", l.lower);
  else std::snprintf(b, sizeof b, "$%12.2f  to  $%12.2f", l.lower, l.upper);
  return b;
}

std::string RateText(long hundredths) {
  char b[32];
  std::snprintf(b, sizeof b, "%6.2f %%", hundredths / 100.0);
  return b;
}

void ExpectScheduleRows(const WmccRun& run, const std::vector<ScheduleLine>& lines, size_t first, int row) {
  for (size_t i = first; i < lines.size() && row <= 19; ++i, ++row) {
    SCOPED_TRACE(testing::Message() << "line " << i + 1 << " on row " << row);
    const std::string text = LineText(lines[i]);
    EXPECT_EQ(run.FormText(5, row, static_cast<int>(text.size())), text);
    EXPECT_EQ(run.FormText(52, row, 8), RateText(lines[i].waccHundredths));
  }
}

void ExpectScheduleHeading(const WmccRun& run) {
  EXPECT_EQ(run.FormText(8, 4, 33), "Weighted marginal cost of capital");
  EXPECT_EQ(run.FormText(51, 4, 8), "Page 461");
  EXPECT_EQ(run.FormText(48, 6, 16), "Weighted average");
  EXPECT_EQ(run.FormText(7, 7, 57), "Range of total new financing              cost of capital");
  EXPECT_EQ(run.FormText(4, 8, 60), "----------------------------------          ----------------");
}

// A row of a range table from column 5: the range number at 10, "$" and the
// lower bound at 20, the upper bound at 37 after a "$" (or "$ infinity "),
// the cost at 54 in 8 columns and " %".
std::string RangeRow(int j, double lower, double upper, double cost) {
  char b[128];
  if (upper < 0)
    std::snprintf(b, sizeof b, "     %2d        $%10.2f     $ infinity        %8.2f %%", j, lower, cost);
  else
    std::snprintf(b, sizeof b, "     %2d        $%10.2f     $%10.2f       %8.2f %%", j, lower, upper, cost);
  return b;
}

const Plan kWorkedExample = {{40, 0, 60}, {{{400000, 560}, {0, 840}}, {}, {{300000, 1300}, {0, 1400}}}};

TEST(WmccForm, WorkedExample) {
  WmccRun run(kWorkedExample);
  ASSERT_FALSE(run.returned);
  ExpectScheduleHeading(run);
  EXPECT_EQ(run.FormText(5, 9, 55), "$        0.00  to  $   500000.00                10.04 %");
  EXPECT_EQ(run.FormText(5, 10, 55), "$   500000.00  to  $  1000000.00                10.64 %");
  EXPECT_EQ(run.FormText(5, 11, 55), "$  1000000.00  to  $  infinity                  11.76 %");
  EXPECT_EQ(run.FormText(5, 12, 55), std::string(55, ' '));
  // Fewer than 10 ranges: straight to the print choice.
  EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");
  ExpectScheduleRows(run, ExpectedSchedule(kWorkedExample), 0, 9);
}

TEST(WmccForm, ProportionsAndCountsScreen) {
  FormDriver run;
  for (const char* input : {"40", "0", "2", "2"}) TypeLine(run.hp, input);
  run.Go(calculator::WmccForm);
  EXPECT_EQ(run.FormText(28, 2, 15), "Cost of Capital");
  EXPECT_EQ(run.FormText(10, 4, 33), "Weighted marginal cost of capital");
  EXPECT_EQ(run.FormText(52, 4, 8), "Page 461");
  EXPECT_EQ(run.FormText(5, 8, 52), "Long-term debt proportion:                   40.00 %");
  EXPECT_EQ(run.FormText(5, 9, 52), "Preferred stock proportion:                   0.00 %");
  EXPECT_EQ(run.FormText(5, 10, 52), "Common stock proportion:                     60.00 %");
  EXPECT_EQ(run.FormText(5, 12, 50), "Number of cost ranges for long-term debt:        2");
  EXPECT_EQ(run.FormText(5, 13, 50), std::string(50, ' '));  // preferred: no proportion, not asked
  EXPECT_EQ(run.FormText(5, 14, 50), "Number of cost ranges for common stock:          2");
  EXPECT_EQ(run.FormAttribute(48, 14), kInverse);
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

TEST(WmccForm, RangeCountsOutsideTheTablesAreRefused) {
  FormDriver run;
  for (const char* input : {"40", "10", "25"}) TypeLine(run.hp, input);
  run.Go(calculator::WmccForm);
  EXPECT_EQ(run.FormText(60, 12, 7), "Invalid");
  EXPECT_EQ(run.FormText(48, 12, 8), std::string(8, ' '));
  FormDriver none;
  for (const char* input : {"40", "10", "0"}) TypeLine(none.hp, input);
  none.Go(calculator::WmccForm);
  EXPECT_EQ(none.FormText(60, 12, 7), "Invalid");
  FormDriver taken;
  for (const char* input : {"40", "10", "25", "0", "24.9", "1", "1"}) TypeLine(taken.hp, input);
  taken.Go(calculator::WmccForm);
  EXPECT_EQ(taken.FormText(48, 12, 7), "     24");
  EXPECT_EQ(taken.FormText(60, 12, 7), "       ");
  EXPECT_EQ(taken.FormText(48, 13, 7), "      1");
  EXPECT_EQ(taken.FormText(48, 14, 7), "      1");
  // Proportions above 100 together are refused as in the WACC form.
  FormDriver over;
  for (const char* input : {"40", "70"}) TypeLine(over.hp, input);
  over.Go(calculator::WmccForm);
  EXPECT_EQ(over.FormText(60, 9, 7), "Invalid");
}

TEST(WmccForm, RangeTableScreenAndBoundsThatDoNotRise) {
  FormDriver run;
  for (const char* input : {"40", "0", "3", "1"}) TypeLine(run.hp, input);
  run.hp.Press(key::Enter);
  // Range 1 up to 100,000 at 5.6 %; range 2: 100,000 and 50,000 do not exceed
  // its lower bound and are asked again without a word, and so is the largest
  // number (no bound could follow it); 250,000 at 6.1 %.
  for (const char* input :
       {"100000", "5.6", "100000", "50000", "1.7976931348623157E308", "250000", "6.1", "8.4"})
    TypeLine(run.hp, input);
  run.Go(calculator::WmccForm);
  EXPECT_EQ(run.FormText(28, 4, 14), "Long-term debt");
  EXPECT_EQ(run.FormAttribute(28, 4), kInverse);
  EXPECT_EQ(run.FormText(5, 5, 61), "Range number   Lower bound     Upper bound     Cost for range");
  EXPECT_EQ(run.FormText(5, 7, 59), RangeRow(1, 0, 100000, 5.6));
  EXPECT_EQ(run.FormText(5, 8, 59), RangeRow(2, 100000, 250000, 6.1));
  EXPECT_EQ(run.FormText(5, 9, 59), RangeRow(3, 250000, -1, 8.4));
  EXPECT_EQ(run.hp.Row(8 + 6).find("Invalid"), std::string::npos);  // no word for the bounds asked again
  EXPECT_EQ(run.FormAttribute(10, 7), kNormal);
  EXPECT_EQ(run.FormAttribute(40, 7), kInverse);
  EXPECT_EQ(run.FormAttribute(56, 7), kInverse);
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

// A bound so near the largest number that the ranges still to come could
// find no higher bound below it is asked again too: otherwise the next bound
// would be asked for ever, with no way out of the field.
TEST(WmccForm, BoundsLeaveRoomForTheRangesStillToCome) {
  FormDriver run;
  for (const char* input : {"40", "0", "3", "1"}) TypeLine(run.hp, input);
  run.hp.Press(key::Enter);
  // The number just below the largest: refused for range 1 of 3 (range 2
  // would need a bound above it), then 100,000 at 5.6 %; range 2 may take it.
  for (const char* input : {"1.7976931348623155E308", "100000", "5.6", "1.7976931348623155E308", "6.1", "8.4"})
    TypeLine(run.hp, input);
  run.Go(calculator::WmccForm);
  EXPECT_EQ(run.FormText(5, 7, 59), RangeRow(1, 0, 100000, 5.6));
  EXPECT_EQ(run.FormText(36, 8, 11), "$1.798E+308");
  EXPECT_EQ(run.FormText(54, 8, 10), "    6.10 %");
  EXPECT_EQ(run.FormText(54, 9, 10), "    8.40 %");
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

TEST(WmccForm, CommonStockTableFollowsDebt) {
  FormDriver run;
  for (const char* input : {"40", "0", "2", "1"}) TypeLine(run.hp, input);
  run.hp.Press(key::Enter);
  for (const char* input : {"400000", "5.6", "8.4"}) TypeLine(run.hp, input);
  run.hp.Press(key::Enter);
  run.Go(calculator::WmccForm);
  EXPECT_EQ(run.FormText(28, 4, 15), " Common stock  ");
  EXPECT_EQ(run.FormText(29, 4, 12), "Common stock");
  EXPECT_EQ(run.FormText(5, 7, 48), RangeRow(1, 0, -1, 0).substr(0, 42) + "      ");
  EXPECT_EQ(run.FormText(53, 7, 11), "          %");
  EXPECT_EQ(run.FormText(5, 8, 59), std::string(59, ' '));
}

// Several break points per source, two of them shared by two sources: debt
// 40 % ends ranges at 250,000, 500,000 and 1,000,000 of total financing,
// preferred stock 10 % at 500,000, common stock 50 % at 300,000, 600,000
// and 1,000,000.
const Plan kShared = {{40, 10, 50},
                      {{{100000, 500}, {200000, 600}, {400000, 700}, {0, 800}},
                       {{50000, 900}, {0, 1000}},
                       {{150000, 1200}, {300000, 1300}, {500000, 1450}, {0, 1600}}}};

TEST(WmccForm, SharedBreakPointsGiveOneLineEach) {
  WmccRun run(kShared);
  ASSERT_FALSE(run.returned);
  const std::vector<ScheduleLine> lines = ExpectedSchedule(kShared);
  ASSERT_EQ(lines.size(), 6u);
  ExpectScheduleRows(run, lines, 0, 9);
  EXPECT_EQ(run.FormText(5, 15, 60), std::string(60, ' '));
  // At 500,000 both debt and preferred stock move on: line 4 has their third
  // and second costs, 40 % x 7 + 10 % x 10 + 50 % x 13.
  EXPECT_EQ(run.FormText(5, 12, 55), "$   500000.00  to  $   600000.00                10.30 %");
  EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");

  // A break point shared at the very first place.
  const Plan first = {{40, 0, 60}, {{{100000, 500}, {0, 800}}, {}, {{150000, 1200}, {0, 1500}}}};
  WmccRun atFirst(first);
  const std::vector<ScheduleLine> two = ExpectedSchedule(first);
  ASSERT_EQ(two.size(), 2u);
  ExpectScheduleRows(atFirst, two, 0, 9);
  EXPECT_EQ(atFirst.FormText(5, 10, 55), "$   250000.00  to  $  infinity                  12.20 %");
  EXPECT_EQ(atFirst.FormText(5, 11, 55), std::string(55, ' '));
}

TEST(WmccForm, NoFiniteBreakPointGivesOneLine) {
  const Plan single = {{40, 0, 60}, {{{0, 600}}, {}, {{0, 1200}}}};
  WmccRun run(single);
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(run.FormText(5, 9, 55), "$        0.00  to  $  infinity                   9.60 %");
  EXPECT_EQ(run.FormText(5, 10, 55), std::string(55, ' '));
  EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");
}

// Debt 40 % with 13 ranges (12 break points 25,000 apart), common stock 60 %
// with one: 13 schedule lines.
Plan LongPlan() {
  Plan p = {{40, 0, 60}, {{}, {}, {{0, 1200}}}};
  for (int j = 1; j <= 13; ++j) p.ranges[0].push_back({10000L * j, 500 + 10 * j});
  return p;
}

// Stage 1 and the first page of the long plan's debt table, then `after`.
void ScriptLongPlanPageOne(HeadlessPlatform& hp, const std::vector<platform::KeyEvent>& after) {
  const Plan p = LongPlan();
  for (const char* input : {"40", "0", "13", "1"}) TypeLine(hp, input);
  hp.Press(key::Enter);
  for (int j = 1; j <= 12; ++j) {
    TypeLine(hp, Number(static_cast<double>(p.ranges[0][j - 1].bound)));
    TypeLine(hp, Number(p.ranges[0][j - 1].cost / 100.0));
  }
  for (const auto& k : after) hp.Press(k);
}

TEST(WmccForm, TwelveRangesToAPageOfTheRangeTable) {
  FormDriver run;
  ScriptLongPlanPageOne(run.hp, {});
  run.Go(calculator::WmccForm);
  // The bar comes after range 12, on row 18.
  EXPECT_EQ(run.FormText(5, 7, 59), RangeRow(1, 0, 10000, 5.1));
  EXPECT_EQ(run.FormText(5, 18, 59), RangeRow(12, 110000, 120000, 6.2));
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");
  // CONTINUE: a new page with range 13 on row 7.
  FormDriver next;
  ScriptLongPlanPageOne(next.hp, {key::Enter});
  next.Go(calculator::WmccForm);
  EXPECT_EQ(next.FormText(28, 4, 14), "Long-term debt");
  EXPECT_EQ(next.FormText(5, 5, 61), "Range number   Lower bound     Upper bound     Cost for range");
  EXPECT_EQ(next.FormText(5, 7, 48), RangeRow(13, 120000, -1, 0).substr(0, 42) + "      ");
  EXPECT_EQ(next.FormText(5, 8, 59), std::string(59, ' '));
}

TEST(WmccForm, ReenterStartsAgainAtTheFirstRangeOfThePage) {
  FormDriver run;
  // Page 2, range 13's cost, then RE-ENTER VALUES: range 13 is asked again.
  ScriptLongPlanPageOne(run.hp, {key::Enter, key::Char('9'), key::Enter, key::Right, key::Enter});
  run.Go(calculator::WmccForm);
  EXPECT_EQ(run.FormText(5, 7, 48), RangeRow(13, 120000, -1, 0).substr(0, 42) + "      ");
  EXPECT_EQ(run.FormText(53, 7, 11), "          %");
  EXPECT_EQ(run.FormText(38, 19, 30), std::string(30, ' '));
  // RE-ENTER on page 1 starts again at range 1 with the bounds blank.
  FormDriver first;
  ScriptLongPlanPageOne(first.hp, {key::Right, key::Enter});
  first.Go(calculator::WmccForm);
  EXPECT_EQ(first.FormText(5, 7, 42), RangeRow(1, 0, 0, 0).substr(0, 31) + "$          ");
  EXPECT_EQ(first.FormText(5, 8, 59), std::string(59, ' '));
}

TEST(WmccForm, LongScheduleInPagesThenDisplayAgain) {
  const Plan p = LongPlan();
  const std::vector<ScheduleLine> lines = ExpectedSchedule(p);
  ASSERT_EQ(lines.size(), 13u);
  WmccRun run(p);
  ASSERT_FALSE(run.returned);
  // Page 1: lines 1-11 on rows 9-19, "more" beside the rate of row 19.
  ExpectScheduleHeading(run);
  ExpectScheduleRows(run, lines, 0, 9);
  EXPECT_EQ(run.FormText(62, 19, 4), "more");
  EXPECT_EQ(run.FormText(52, 19, 8), RateText(lines[10].waccHundredths));

  // A key: the next lines start again at row 9; rows 10-19 were cleared.
  WmccRun next(p, {key::Char('x')});
  ExpectScheduleHeading(next);
  ExpectScheduleRows(next, {lines.begin() + 11, lines.end()}, 0, 9);
  EXPECT_EQ(next.FormText(5, 11, 60), std::string(60, ' '));
  EXPECT_EQ(next.FormText(38, 19, 28), "CONTINUE       display again");

  // DISPLAY AGAIN: page 1 once more.
  WmccRun again(p, {key::Char('x'), key::Right, key::Enter});
  ExpectScheduleRows(again, lines, 0, 9);
  EXPECT_EQ(again.FormText(62, 19, 4), "more");

  // CONTINUE goes on to the print choice, MENU ends the form.
  WmccRun on(p, {key::Char('x'), key::Enter});
  EXPECT_EQ(on.FormText(42, 19, 16), "MENU       print");
  WmccRun done(p, {key::Char('x'), key::Enter, key::Enter});
  EXPECT_TRUE(done.returned);
  EXPECT_TRUE(done.hp.printed.empty());
}

TEST(WmccForm, ElevenLinesLeaveTheLastOneClearOfTheBars) {
  // 11 lines: the last one would fall on row 19 under the bars, so it goes
  // on a page of its own.
  Plan p = {{40, 0, 60}, {{}, {}, {{0, 1200}}}};
  for (int j = 1; j <= 11; ++j) p.ranges[0].push_back({10000L * j, 500 + 10 * j});
  const std::vector<ScheduleLine> lines = ExpectedSchedule(p);
  ASSERT_EQ(lines.size(), 11u);
  WmccRun run(p);
  ExpectScheduleRows(run, {lines.begin(), lines.begin() + 10}, 0, 9);
  EXPECT_EQ(run.FormText(5, 19, 30), std::string(30, ' '));
  EXPECT_EQ(run.FormText(62, 19, 4), "more");
  WmccRun next(p, {key::Enter});
  ExpectScheduleRows(next, {lines.begin() + 10, lines.end()}, 0, 9);
  EXPECT_EQ(next.FormText(38, 19, 28), "CONTINUE       display again");
}

TEST(WmccForm, SharedBreakPointsAcrossPages) {
  // The long plan's debt with common stock breaking at 25,000, 50,000 and
  // 75,000 as well: 15 break points, 13 lines, the repeats left out on
  // both pages.
  Plan p = LongPlan();
  p.ranges[2] = {{15000, 1200}, {30000, 1300}, {45000, 1400}, {0, 1500}};
  const std::vector<ScheduleLine> lines = ExpectedSchedule(p);
  ASSERT_EQ(lines.size(), 13u);
  WmccRun run(p);
  ExpectScheduleRows(run, lines, 0, 9);
  EXPECT_EQ(run.FormText(62, 19, 4), "more");
  WmccRun next(p, {key::Enter});
  ExpectScheduleRows(next, {lines.begin() + 11, lines.end()}, 0, 9);
  EXPECT_EQ(next.FormText(5, 11, 60), std::string(60, ' '));
  // 16 schedule entries before the first open end: DISPLAY AGAIN is offered.
  EXPECT_EQ(next.FormText(38, 19, 28), "CONTINUE       display again");
}

TEST(WmccForm, EscEndsTheFormWithTheMenuKeptOpen) {
  const Plan p = LongPlan();
  const std::vector<std::vector<platform::KeyEvent>> ways = {
      {key::Esc},  // at "more"
      {key::Enter, key::Esc}};  // in the DISPLAY AGAIN bar
  for (const auto& way : ways) {
    WmccRun run(p, way);
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.calc.choices.choiceKey, 32);
  }
  FormDriver stage1;
  for (const char* input : {"40", "0", "2", "1"}) TypeLine(stage1.hp, input);
  stage1.hp.Press(key::Esc);
  stage1.Go(calculator::WmccForm);
  EXPECT_TRUE(stage1.returned);
  EXPECT_EQ(stage1.calc.choices.choiceKey, 32);
  FormDriver stage2;
  for (const char* input : {"40", "0", "2", "1"}) TypeLine(stage2.hp, input);
  stage2.hp.Press(key::Enter);
  for (const char* input : {"400000", "5.6", "8.4"}) TypeLine(stage2.hp, input);
  stage2.hp.Press(key::Esc);
  stage2.Go(calculator::WmccForm);
  EXPECT_TRUE(stage2.returned);
  EXPECT_EQ(stage2.calc.choices.choiceKey, 32);
}

TEST(WmccForm, ReenterInStageOneAsksTheProportionsAgain) {
  FormDriver run;
  for (const char* input : {"40", "0", "2", "1"}) TypeLine(run.hp, input);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.Go(calculator::WmccForm);
  EXPECT_EQ(run.FormText(5, 8, 26), "Long-term debt proportion:");
  EXPECT_EQ(run.FormText(45, 8, 12), "         %  ");
  EXPECT_EQ(run.FormText(5, 12, 50), std::string(50, ' '));
}

TEST(WmccForm, FromTheMenuAndBackUnchanged) {
  ProgramRun at;
  for (const auto& k : {key::Char(' '), key::Up, key::Enter, key::Up}) at.hp.Press(k);
  at.Go();
  ProgramRun run;
  for (const auto& k : {key::Char(' '), key::Up, key::Enter, key::Up, key::Enter}) run.hp.Press(k);
  ScriptPlan(run.hp, kWorkedExample);
  run.hp.Press(key::Enter);  // MENU
  run.Go();
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.hp.screen().Bytes(), at.hp.screen().Bytes());
}

std::string TableLine(int j, double lower, double upper, int cost) {
  char b[128];
  if (upper < 0)
    std::snprintf(b, sizeof b, "       %2d             $%12.2f     $    infinity        %6.2f %%", j, lower,
                  cost / 100.0);
  else
    std::snprintf(b, sizeof b, "       %2d             $%12.2f     $%12.2f        %6.2f %%", j, lower, upper,
                  cost / 100.0);
  return b;
}

std::string ReportScheduleLine(const ScheduleLine& l) {
  char b[128];
  if (l.upper < 0)
    std::snprintf(b, sizeof b, "     $%12.2f  to  $  infinity                       %6.2f %%", l.lower,
                  l.waccHundredths / 100.0);
  else
    std::snprintf(b, sizeof b, "     $%12.2f  to  $%12.2f                     %6.2f %%", l.lower, l.upper,
                  l.waccHundredths / 100.0);
  return b;
}

TEST(WmccReport, LineByLine) {
  WmccRun run(kShared, {key::Right, key::Enter});
  ASSERT_TRUE(run.returned);
  std::vector<std::string> body = {
      "                                 Cost of Capital",
      "",
      "           Chapter 11                                       Pages 443-466",
      "",
      "               Weighted marginal cost of capital            Page 461",
      "",
      "",
      "              Long-term debt proportion:            40.00 %",
      "",
      "              Preferred stock proportion:           10.00 %",
      "",
      "              Common stock proportion:              50.00 %",
      "",
      ""};
  const char* titles[3] = {"                                 Long-term Debt",
                           "                                 Preferred Stock",
                           "                                   Common Stock"};
  for (int k = 0; k < 3; ++k) {
    body.push_back(titles[k]);
    body.push_back("");
    body.push_back("   Range number        Lower bound        Upper bound          Cost");
    body.push_back("");
    const auto& r = kShared.ranges[k];
    for (size_t j = 0; j < r.size(); ++j) {
      const double lower = j == 0 ? 0.0 : static_cast<double>(r[j - 1].bound);
      const double upper = j + 1 == r.size() ? -1.0 : static_cast<double>(r[j].bound);
      body.push_back(TableLine(static_cast<int>(j + 1), lower, upper, r[j].cost));
    }
    for (int e = 0; e < (k == 2 ? 4 : 3); ++e) body.push_back("");
  }
  body.push_back("                                                       Weighted average");
  body.push_back("       Range of total new financing                     cost of capital");
  body.push_back("     --------------------------------                  ----------------");
  for (const ScheduleLine& l : ExpectedSchedule(kShared)) body.push_back(ReportScheduleLine(l));
  for (int e = 0; e < 4; ++e) body.push_back("");
  ExpectReport(run.hp.printed, body);
  // The first schedule line as the layout gives it.
  EXPECT_NE(run.hp.printed.find("     $        0.00  to  $" + std::string("   250000.00") +
                                "                     " + "  8.90" + " %\n"),
            std::string::npos);
}

// Debt at `weight` percent with two ranges (the first up to `bound`, at 5 %,
// then 8 %), common stock with one at 12 %: the form up to its print bar.
struct FarBoundRun : FormDriver {
  FarBoundRun(const char* weight, const char* bound) {
    for (const char* input : {weight, "0", "2", "1"}) TypeLine(hp, input);
    hp.Press(key::Enter);
    for (const char* input : {bound, "5", "8"}) TypeLine(hp, input);
    hp.Press(key::Enter);
    TypeLine(hp, "12");
    hp.Press(key::Enter);
    Go(calculator::WmccForm);
  }
};

TEST(WmccForm, BreakPointsBeyondTheNumberRange) {
  // Debt at a millionth of a percent: its bound of 1E305 would be a break
  // point of 1E313, beyond the number range and so beyond any financing:
  // the schedule has the one open line of the first costs.
  FarBoundRun run("0.000001", "1E305");
  EXPECT_EQ(run.FormText(5, 9, 55), "$        0.00  to  $  infinity                  12.00 %");
  EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");
  // A far but finite break point is shown in exponent form.
  FarBoundRun far("1", "1E30");
  EXPECT_EQ(far.FormText(5, 9, 55), "$        0.00  to  $1.000000E+32                11.93 %");
  EXPECT_EQ(far.FormText(5, 10, 55), "$1.000000E+32  to  $  infinity                  11.96 %");
}

TEST(WmccSchedule, BreakPointsOfTheSameTotalAreOne) {
  EXPECT_TRUE(calculator::SameBreakPoint(500000, 500000));
  // 300,000 / 0.6 and 200,000 / 0.4 by division through the fraction.
  EXPECT_TRUE(calculator::SameBreakPoint(300000 / 0.6, 200000 / 0.4));
  EXPECT_TRUE(calculator::SameBreakPoint(1000000 / 0.3 * 0.7, 700000 / 0.3));
  EXPECT_FALSE(calculator::SameBreakPoint(500000, 500000.01));
}

}  // namespace
}  // namespace calculator_test
