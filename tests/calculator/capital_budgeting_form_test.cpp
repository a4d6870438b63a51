/*
 * Plays key scripts into the capital budgeting form and compares the screen text, colours, cursor
 * and printed report with what is expected. A run halts where its script runs out, which leaves
 * the screen of that moment to be read; `returned` tells such a halt from a form that has ended.
 * Expected results are worked out apart from the form, from the same typed strings: payback in
 * whole cents, present value in long double, and rates by testing that they solve the stream. The
 * last two tests call the rate searches directly, without a form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calculator/forms/capital_budgeting_form.h"
#include "calculator/forms/stream_math.h"
#include "form_drive.h"

namespace calculator_test {
namespace {

// Keys of both stages, each ended by CONTINUE.
void Script(FormDriver& run, const std::string& cost, const std::string& investment,
            const std::vector<std::string>& inflows) {
  // The number of periods is taken from the list, so the form asks for exactly as many inflows as
  // are typed next. Each lone Enter takes CONTINUE, the choice already selected.
  run.TypeLines({cost, investment, std::to_string(inflows.size())});
  run.hp.Press(key::Enter);
  run.TypeLines(inflows);
  run.hp.Press(key::Enter);
}

// Parses the typed text directly as long double, so the expected figures do not pass through
// double first. Text that is not a number throws and fails the test.
std::vector<long double> Values(const std::vector<std::string>& typed) {
  std::vector<long double> v;
  for (const auto& t : typed) v.push_back(std::stold(t));
  return v;
}

// Payback in hundredths of a period, from amounts in whole cents: the whole
// periods before the one that pays back the rest, and its part of that one.
// -1 while the investment is never paid back.
int64_t PaybackHundredths(int64_t investmentCents, const std::vector<int64_t>& inflowCents) {
  // For 1000 against 300, 400 and 500 the first two periods leave before at 70000 cents. Period 3
  // gives a numerator of 2 * 50000 + 30000 = 130000, and the result is 260, or 2.60 periods.
  int64_t before = 0;
  for (size_t p = 1; p <= inflowCents.size(); ++p) {
    int64_t flow = inflowCents[p - 1];
    // Reaching the investment exactly counts as paid back: 400 and 600 against 1000 give 2.00, not
    // a search for a third period.
    if (before + flow >= investmentCents) {
      int64_t numerator = (static_cast<int64_t>(p) - 1) * flow + (investmentCents - before);
      // Numerator and denominator are doubled so that adding flow adds one half without leaving
      // integers. With a positive investment, before is still below it here, so only a positive
      // flow can have met the test above.
      return (numerator * 200 + flow) / (2 * flow);  // rounded half up, flow > 0 here
    }
    before += flow;
  }
  return -1;
}

std::vector<int64_t> Cents(const std::vector<std::string>& typed) {
  std::vector<int64_t> v;
  // The added half keeps a positive amount such as 0.35, which has no exact binary form, from
  // being cut to 34 cents when its product falls just below 35.
  for (const auto& t : typed) v.push_back(static_cast<int64_t>(std::stold(t) * 100 + 0.5L));
  return v;
}

// Expects h to be zero or more; 133 becomes "1.33" with six spaces in front at width 10. The zero
// is put in by hand because to_string would turn 205 into "2.5".
std::string Hundredths(int64_t h, int width) {
  std::string text = std::to_string(h / 100) + "." + (h % 100 < 10 ? "0" : "") + std::to_string(h % 100);
  return Spaces(width - static_cast<int>(text.size())) + text;
}

TEST(CapitalBudgetingForm, ScreensOfBothStages) {
  FormDriver run(calculator::CapitalBudgetingForm);
  // The fraction in 3.7 is there on purpose: the form must show 3 and later ask for three inflows.
  run.TypeLines({"10", "1000", "3.7"});
  run.Go();
  EXPECT_EQ(run.FormText(21, 2, 28), "Capital Budgeting Techniques");
  EXPECT_EQ(run.FormText(57, 1, 10), "Chapter 10");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 380-394");
  EXPECT_EQ(run.FormText(10, 4, 50), "Payback, Net Present Value, & IRR" + Spaces(9) + "Page 380");
  EXPECT_EQ(run.FormText(5, 6, 52), "Cost of capital:" + Spaces(24) + "     10.00 %");
  EXPECT_EQ(run.FormText(5, 8, 50), "Initial investment:" + Spaces(21) + "   1000.00");
  EXPECT_EQ(run.FormText(5, 10, 50), "Number of periods:" + Spaces(22) + "      3   ");
  // Before CONTINUE is taken the entry still has the inverse colours of a field; results are
  // checked for the normal ones.
  EXPECT_EQ(run.FormAttribute(45, 8), kInverse);
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");

  // Only two of the three inflows are typed, so the run halts with the third one being asked.
  FormDriver two(calculator::CapitalBudgetingForm);
  two.TypeLines({"10", "1000", "3.7"});
  two.hp.Press(key::Enter);
  two.TypeLines({"500", "500"});
  two.Go();
  EXPECT_EQ(two.FormText(5, 12, 23), "Cash inflow for period:");
  EXPECT_EQ(two.FormText(1, 13, 15), "  1:$    500.00");
  EXPECT_EQ(two.FormText(1, 14, 15), "  2:$    500.00");
  EXPECT_EQ(two.FormText(1, 15, 4), "  3:");
  // Form positions lie 6 columns and 6 rows inside the screen. The cursor waits at form column 6,
  // just after the label and its "$".
  EXPECT_EQ(two.hp.screen().cursorColumn(), 6 + 6);
  EXPECT_EQ(two.hp.screen().cursorRow(), 15 + 6);
}

TEST(CapitalBudgetingForm, WorkedExamples) {
  FormDriver run(calculator::CapitalBudgetingForm);
  // Discounted at 10 %, the inflows are worth 454.55 + 413.22 + 375.66 = 1243.43, hence the net
  // present value of 243.43 below.
  Script(run, "10", "1000", {"500", "500", "500"});
  run.Go();
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(run.FormText(10, 4, 50), "Payback, Net Present Value, & IRR" + Spaces(9) + "Page 380");
  // The results take the place of the stage 1 figures, so the cost of capital row must be blank by
  // now.
  EXPECT_EQ(run.FormText(5, 6, 60), Spaces(60));
  EXPECT_EQ(run.FormText(5, 8, 59), "Payback (page 381) in:" + Spaces(18) + "      2.00 periods.");
  EXPECT_EQ(run.FormText(5, 10, 50), "Net present value (page 383):" + Spaces(10) + "$    243.43");
  EXPECT_EQ(run.FormText(5, 12, 52), "Internal rate of return (page 386):" + Spaces(5) + "     23.38 %");
  EXPECT_EQ(run.FormAttribute(45, 12), kNormal);
  EXPECT_EQ(run.FormText(38, 19, 20), "    MENU       print");

  // The inflows total 900 and never reach 1000. The form then shows a payback of 0.00 and a word
  // where the rate would be.
  FormDriver never(calculator::CapitalBudgetingForm);
  Script(never, "10", "1000", {"300", "300", "300"});
  never.Go();
  EXPECT_EQ(never.FormText(45, 8, 19), "      0.00 periods.");
  EXPECT_EQ(never.FormText(44, 10, 11), "$   -253.94");
  EXPECT_EQ(never.FormText(45, 12, 15), "     Negative  ");

  // The border case: inflows equal to the investment give a rate of exactly 0, which must be shown
  // as a number and not as "Negative".
  FormDriver zero(calculator::CapitalBudgetingForm);
  Script(zero, "10", "1000", {"400", "600"});
  zero.Go();
  EXPECT_EQ(zero.FormText(45, 8, 19), "      2.00 periods.");
  EXPECT_EQ(zero.FormText(45, 12, 12), "      0.00 %");
}

// Amounts are kept as text so that the very same characters are typed into the form and parsed for
// the expected figures.
struct Case {
  const char* name;
  std::string cost, investment;
  std::vector<std::string> inflows;
  const char* irrWord;  // expected word in place of the IRR, or nullptr
};

std::vector<std::string> LongInflows() {
  std::vector<std::string> flows;
  // Gives amounts from 25 to 524 with a zero in every tenth period: period 1 is 62, period 14 is
  // 43. A hundred is also the largest count the form accepts.
  for (int p = 1; p <= 100; ++p) flows.push_back(p % 10 == 0 ? "0" : std::to_string((p * 37) % 500 + 25));
  return flows;
}

// An amount as the screen shows it: 2 places, from 1E12 on in exponent form.
std::string Shown(long double v, int width) {
  // In the huge case the net present value is about 2.4343E+13, and that text fills the ten
  // columns exactly.
  if (v < 1e12L && v > -1e12L) return Fixed(v, width);
  char b[32];
  std::snprintf(b, sizeof b, "%.4LE", v);
  return Spaces(width - static_cast<int>(std::string(b).size())) + b;
}

TEST(CapitalBudgetingForm, ResultsAgainstIndependentFigures) {
  // In the last case 1000 comes back for 0.001, a rate of 99,999,900 %, far above the 1,000,000 %
  // where the search stops. The high IRR case, near 499,900 %, still lies inside.
  const Case cases[] = {
      {"fractional payback", "10", "1000", {"300", "400", "500"}, nullptr},
      {"100 periods", "12", "5000", LongInflows(), nullptr},
      {"zeros", "8", "1000", {"0", "0", "1500", "0"}, nullptr},
      {"negative inflow inside", "10", "1000", {"600", "-200", "800"}, nullptr},
      {"cost of capital 0", "0", "1000", {"250", "250", "250", "250.5"}, nullptr},
      {"cost of capital -50 %", "-50", "1000", {"100", "200", "800"}, nullptr},
      {"small amounts", "10", "10", {"5", "5", "5"}, nullptr},
      {"cents", "9.5", "0.75", {"0.25", "0.35", "0.45"}, nullptr},
      {"high IRR", "10", "1", {"5000", "1"}, nullptr},
      {"huge amounts", "10", "1E14", {"5E13", "5E13", "5E13"}, nullptr},
      {"one period", "15", "1000", {"1100"}, nullptr},
      {"IRR above the range searched", "10", "0.001", {"1000"}, "Not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormDriver run(calculator::CapitalBudgetingForm);
    Script(run, c.cost, c.investment, c.inflows);
    run.Go();
    ASSERT_FALSE(run.returned);
    const std::vector<long double> flows = Values(c.inflows);
    const long double investment = std::stold(c.investment);
    // Payback: exact in cents where the amounts allow it.
    if (investment < 1e12L) {
      int64_t h = PaybackHundredths(Cents({c.investment})[0], Cents(c.inflows));
      // A payback that never comes is -1 in the helper but 0.00 on the form.
      EXPECT_EQ(run.FormText(45, 8, 19), Hundredths(h < 0 ? 0 : h, 10) + " periods.");
    } else {
      // Two inflows of 5E13 make exactly 1E14, so the answer for the one case that gets here is
      // written out.
      EXPECT_EQ(run.FormText(45, 8, 19), "      2.00 periods.");
    }
    // The cost is typed in percent while HornerValue takes a fraction.
    const long double npv = HornerValue(flows, std::stold(c.cost) / 100) - investment;
    EXPECT_EQ(run.FormText(44, 10, 11), "$" + Shown(npv, 10));
    const std::string shown = run.FormText(45, 12, 10);
    if (c.irrWord) {
      // The word is right-aligned in the ten columns of the number, and the two after it must be
      // blank, with no percent sign left over.
      EXPECT_EQ(run.FormText(45, 12, 12), Spaces(10 - static_cast<int>(std::string(c.irrWord).size())) +
                                              c.irrWord + "  ");
    } else {
      EXPECT_EQ(run.FormText(55, 12, 2), " %");
      // No expected rate is written down. The figure on the screen is itself tried as a solution
      // of the stream.
      EXPECT_TRUE(ShownRateIsRoot(flows, investment, shown)) << shown;
    }
  }
}

TEST(CapitalBudgetingForm, RefusedFigures) {
  FormDriver run(calculator::CapitalBudgetingForm);
  // Exactly -100 % is refused, while the case of -50 % above is accepted.
  run.TypeLines({"-100"});
  run.Go();
  EXPECT_EQ(run.FormText(60, 6, 7), "Invalid");
  // A refused entry is emptied but the percent sign beside it stays.
  EXPECT_EQ(run.FormText(45, 6, 10), "         %");

  struct Refusal {
    std::vector<std::string> lines;
    int row;
  };
  // The last line of each list is the refused one, and row is where its field stands. For the
  // number of periods, 0 and 101 lie just outside the accepted 1 to 100.
  const Refusal refusals[] = {{{"10", "0"}, 8}, {{"10", "-5"}, 8}, {{"10", "1000", "0"}, 10},
                              {{"10", "1000", "101"}, 10}, {{"10", "1000", "-1"}, 10}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.lines.back());
    FormDriver refused(calculator::CapitalBudgetingForm);
    refused.TypeLines(r.lines);
    refused.Go();
    EXPECT_EQ(refused.FormText(60, r.row, 7), "Invalid");
    EXPECT_EQ(refused.FormText(45, r.row, 10), Spaces(10));
  }

  FormDriver periods(calculator::CapitalBudgetingForm);
  periods.TypeLines({"10", "1000", "101", "100"});
  periods.Go();
  // The 22 columns reach from the field to column 66 and so cover columns 60 to 66, where
  // "Invalid" stood after 101. A valid entry must wipe it.
  EXPECT_EQ(periods.FormText(45, 10, 22), "    100" + Spaces(15));
}

TEST(CapitalBudgetingForm, ReenterAndWaysOut) {
  // RE-ENTER VALUES in stage 2 asks the inflows again, stage 1 stays.
  FormDriver again(calculator::CapitalBudgetingForm);
  again.TypeLines({"10", "1000", "2"});
  again.hp.Press(key::Enter);
  again.TypeLines({"500", "600"});
  // Right moves from CONTINUE to the re-enter choice, and Enter takes it.
  again.hp.Press(key::Right);
  again.hp.Press(key::Enter);
  again.Go();
  EXPECT_EQ(again.FormText(45, 6, 12), "     10.00 %");
  // Only the inflow now being asked is emptied; the second keeps its old 600.00 until its turn
  // comes.
  EXPECT_EQ(again.FormText(1, 13, 15), "  1:$" + Spaces(10));
  EXPECT_EQ(again.FormText(1, 14, 15), "  2:$    600.00");
  FormDriver second(calculator::CapitalBudgetingForm);
  second.TypeLines({"10", "1000", "2"});
  second.hp.Press(key::Enter);
  second.TypeLines({"500", "600"});
  second.hp.Press(key::Right);
  second.hp.Press(key::Enter);
  second.TypeLines({"700", "900"});
  second.hp.Press(key::Enter);
  second.Go();
  // 700 leaves 300 to be paid out of 900, so 1.33. The first pair, 500 and 600, would give 1.83,
  // which shows that the new inflows replaced the old ones.
  EXPECT_EQ(second.FormText(45, 8, 19), "      1.33 periods.");

  // RE-ENTER VALUES in stage 1 clears the body and asks stage 1 again.
  FormDriver first(calculator::CapitalBudgetingForm);
  first.TypeLines({"10", "1000", "2"});
  first.hp.Press(key::Right);
  first.hp.Press(key::Enter);
  first.Go();
  // The percent sign is drawn again with the form, but the typed 10.00 must be gone.
  EXPECT_EQ(first.FormText(45, 6, 12), "         %  ");
  EXPECT_EQ(first.FormText(45, 8, 10), Spaces(10));

  // Period 21 is typed at period 1's place.
  FormDriver wide(calculator::CapitalBudgetingForm);
  // One period more than the twenty places on the screen, so that the places have to be used a
  // second time.
  wide.TypeLines({"10", "1000", "21"});
  wide.hp.Press(key::Enter);
  for (int p = 1; p <= 20; ++p) wide.TypeLines({std::to_string(p)});
  wide.Go();
  EXPECT_EQ(wide.FormText(1, 13, 15), " 21:$" + Spaces(10));  // period 1's "$" stays
  EXPECT_EQ(wide.FormText(52, 17, 15), " 20:$     20.00");
  EXPECT_EQ(wide.hp.screen().cursorColumn(), 6 + 6);
  EXPECT_EQ(wide.hp.screen().cursorRow(), 13 + 6);

  FormDriver esc(calculator::CapitalBudgetingForm);
  esc.TypeLines({"10", "1000", "2"});
  esc.hp.Press(key::Esc);
  esc.Go();
  EXPECT_TRUE(esc.returned);
  EXPECT_EQ(esc.calc.choices.choiceKey, 32);

  // The same way out from stage 2, with the inflow typed but CONTINUE not yet taken. Both exits
  // must leave the same choiceKey.
  FormDriver escTwo(calculator::CapitalBudgetingForm);
  escTwo.TypeLines({"10", "1000", "1"});
  escTwo.hp.Press(key::Enter);
  escTwo.TypeLines({"1000"});
  escTwo.hp.Press(key::Esc);
  escTwo.Go();
  EXPECT_TRUE(escTwo.returned);
  EXPECT_EQ(escTwo.calc.choices.choiceKey, 32);
}

TEST(CapitalBudgetingReport, LineByLine) {
  FormDriver run(calculator::CapitalBudgetingForm);
  Script(run, "10", "1000", {"500", "500", "500"});
  // On the results screen Right moves from MENU to print. Taking it prints the report and ends the
  // form, so the run returns instead of halting.
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.Go();
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                    {"                 Capital Budgeting Techniques",
                     "       Chapter 10                                     Pages 380-394",
                     "",
                     "",
                     "     Payback, Net present value & Internal rate of return     Page 380",
                     "",
                     "",
                     "            Cost of capital:                            10.00 %",
                     "",
                     "            Initial investment:                   $   1000.00",
                     "",
                     "            Number of periods:                              3",
                     "",
                     "",
                     "            Cash inflow for period   1:                500.00",
                     "            Cash inflow for period   2:                500.00",
                     "            Cash inflow for period   3:                500.00",
                     "",
                     "",
                     "",
                     "",
                     "            Payback (page 381) in:                         2.00 periods.",
                     "",
                     "            Net present value (page 383):         $      243.43",
                     "",
                     "            Internal rate of return (page 386):           23.38 %",
                     "",
                     ""});
}

TEST(CapitalBudgetingReport, NegativeIrr) {
  FormDriver run(calculator::CapitalBudgetingForm);
  Script(run, "10", "1000", {"300", "300", "300"});
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.Go();
  ASSERT_TRUE(run.returned);
  std::vector<std::string> lines = Lines(run.hp.printed);
  ASSERT_EQ(lines.size(), 8u + 24u);
  EXPECT_EQ(lines[8 + 16], "            Cash inflow for period   3:                300.00");
  EXPECT_EQ(lines[8 + 21], "     Negative IRR:  this investment will never pay off!");
  EXPECT_EQ(lines[8 + 22], "");
  EXPECT_EQ(lines[8 + 23], "");
}

TEST(IrrBisection, StopsOnEveryStream) {
  // Within the number range the bracket cannot be halved forever: the
  // search ends with a rate whose NPV changes sign around it.
  const double flows[] = {5e15, 5e15, 5e15};
  // The arguments are the inflows, their count, the investment and the total of the inflows, which
  // is three times 5e15.
  auto s = calculator::SolveIrrBisection(flows, 3, 1e16, 1.5e16);
  ASSERT_EQ(s.outcome, calculator::Outcome::Ok);
  // Staying below the limit shows that the search ended by itself and was not cut off by the step
  // count.
  EXPECT_LT(s.steps, calculator::kMaxBisectionSteps);
  std::vector<long double> v(flows, flows + 3);
  EXPECT_TRUE(RootBetween(v, 1e16L, s.rate - 1e-9, s.rate + 1e-9));
  // No sign change between 0 and 1,000,000 %.
  const double huge[] = {1e6};
  // A return of 1e6 on 1 is a rate of 999,999 as a fraction, or 99,999,900 %, so no root lies in
  // the range.
  EXPECT_EQ(calculator::SolveIrrBisection(huge, 1, 1, 1e6).outcome, calculator::Outcome::NotFound);
}

}  // namespace
}  // namespace calculator_test

namespace calculator_test {
namespace {

// Streams of 1 to 100 periods at rates of 0.5 % to 80 %, their values
// computed afresh: both rate searches find a rate the value changes sign
// around, within a millionth of the rate.
TEST(StreamRates, FoundOverASpreadOfStreams) {
  // The lengths run from 1 to 10 by one and then by nine up to exactly 100. That makes 20 lengths
  // for each of six rates, 120 streams in all.
  const long double rates[] = {0.005L, 0.02L, 0.10L, 0.25L, 0.50L, 0.80L};
  for (long double rate : rates)
    for (int n = 1; n <= 100; n += (n < 10 ? 1 : 9)) {
      std::vector<long double> flows;
      std::vector<double> typed;
      for (int p = 1; p <= n; ++p) {
        // Every seventh inflow is zero, so some streams, such as those of 7 and 28 periods, also
        // end on a zero. All amounts are small whole numbers, which double holds exactly.
        long double f = p % 7 == 0 ? 0 : (p * 37) % 500 + 25;
        flows.push_back(f);
        typed.push_back(static_cast<double>(f));
      }
      // The value is computed at a known rate, so a solution is sure to exist for both searches.
      const long double value = HornerValue(flows, rate);
      long double total = 0;
      for (long double f : flows) total += f;
      SCOPED_TRACE(std::to_string(static_cast<double>(rate)) + " over " + std::to_string(n));
      // The bisection also needs the plain total of the inflows and answers with a fraction.
      auto irr = calculator::SolveIrrBisection(typed.data(), n, static_cast<double>(value), static_cast<double>(total));
      ASSERT_EQ(irr.outcome, calculator::Outcome::Ok);
      EXPECT_TRUE(RootBetween(flows, value, irr.rate - 1e-6L, irr.rate + 1e-6L)) << irr.rate;
      auto newton = calculator::SolveStreamRate(typed.data(), n, static_cast<double>(value));
      ASSERT_EQ(newton.outcome, calculator::Outcome::Ok);
      // SolveStreamRate answers in percent, so its result is divided by 100 before the same check.
      EXPECT_TRUE(RootBetween(flows, value, newton.ratePercent / 100 - 1e-6L, newton.ratePercent / 100 + 1e-6L))
          << newton.ratePercent;
      EXPECT_LT(newton.iterations, calculator::kMaxRateSteps);
    }
}

}  // namespace
}  // namespace calculator_test
