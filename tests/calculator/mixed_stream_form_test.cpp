#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calculator/forms/mixed_stream_form.h"
#include "calculator/forms/stream_math.h"
#include "form_drive.h"

namespace calculator_test {
namespace {

using screen_text::AlignRight;

const std::string kPvPrefix = "              Present value:          $ ";
const std::string kRatePrefix = "              Interest rate per period: ";

// Keys up to the result: the value sought, the rate or present value, the
// count, the flows, then CONTINUE.
void Script(FormDriver& run, bool findPresentValue, const std::string& given,
            const std::vector<std::string>& flows, const std::string& count = "") {
  if (!findPresentValue) run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.TypeLines({given, count.empty() ? std::to_string(flows.size()) : count});
  run.TypeLines(flows);
  run.hp.Press(key::Enter);
}

// A money value as the screen shows it: 2 places, or from 1E12 on in
// exponent form in 10 columns.
std::string ExpectedMoney(long double v) {
  if (v < 1e12L && v > -1e12L) return Fixed(v, 10);
  char b[32];
  std::snprintf(b, sizeof b, "%.4LE", v);
  return AlignRight(b, 10);
}

std::vector<long double> Values(const std::vector<std::string>& typed) {
  std::vector<long double> v;
  for (const auto& t : typed) v.push_back(std::stold(t));
  return v;
}

TEST(MixedStreamForm, WorkedExamples) {
  const std::vector<std::string> flows = {"400", "800", "500", "400", "300"};
  // The present value in exact integers: sum of flow x 10^p x 11^(5-p), over 11^5.
  int64_t numerator = 0, ten = 1, eleven = 161051;
  for (int p = 1; p <= 5; ++p) {
    ten *= 10;
    eleven /= 11;
    numerator += std::stoll(flows[p - 1]) * ten * eleven;
  }
  int64_t cents = (numerator * 100 * 2 + 161051) / (161051 * 2);  // rounded half up
  ASSERT_EQ(cents, 185993);

  FormDriver pv(calculator::MixedStreamForm);
  Script(pv, true, "10", flows);
  pv.Go();
  ASSERT_FALSE(pv.returned);
  EXPECT_EQ(pv.FormRow(17), kPvPrefix + "   1859.93" + Spaces(18));
  EXPECT_EQ(pv.FormRow(18), Spaces(68));
  EXPECT_EQ(pv.FormText(38, 19, 20), "    MENU       print");

  FormDriver back(calculator::MixedStreamForm);
  Script(back, false, "1859.93", flows);
  back.Go();
  EXPECT_EQ(back.FormRow(17), kRatePrefix + "     10.00 %" + Spaces(16));
  EXPECT_EQ(back.FormText(1, 18, 35), "  Interest/Growth rate (page 140)  ");

  // From 10 % down to 7 %.
  FormDriver down(calculator::MixedStreamForm);
  Script(down, false, "2000", flows);
  down.Go();
  EXPECT_EQ(down.FormText(1, 17, 52), kRatePrefix + "      7.00 %");
  EXPECT_TRUE(ShownRateIsRoot(Values(flows), 2000, "7.00"));
}

TEST(MixedStreamForm, ScreenBeforeTheResult) {
  FormDriver run(calculator::MixedStreamForm);
  run.hp.Press(key::Enter);
  run.TypeLines({"10", "6", "400", "800"});
  run.Go();
  EXPECT_EQ(run.FormText(25, 2, 19), "Time Value of Money");
  EXPECT_EQ(run.FormText(57, 1, 9), "Chapter 4");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 132-134");
  EXPECT_EQ(run.FormText(19, 4, 31), "Present value of a mixed stream");
  EXPECT_EQ(run.FormText(1, 6, 57), Spaces(14) + "Find ->" + Spaces(9) + "PRESENT VALUE" + Spaces(6) + "interest");
  EXPECT_EQ(run.FormAttribute(31, 6), kInverse);
  EXPECT_EQ(run.FormAttribute(50, 6), kNormal);
  EXPECT_EQ(run.FormText(1, 9, 56), "              Interest rate per period:" + Spaces(5) + "     10.00 %");
  EXPECT_EQ(run.FormText(1, 11, 52), "              Number of periods (t):   " + Spaces(5) + "       6");
  EXPECT_EQ(run.FormText(1, 12, 25), "    Cash flow in period: ");
  EXPECT_EQ(run.FormText(1, 13, 15), "  1:$    400.00");
  EXPECT_EQ(run.FormText(1, 14, 15), "  2:$    800.00");
  EXPECT_EQ(run.FormText(1, 15, 4), "  3:");
  EXPECT_EQ(run.FormAttribute(5, 13), kInverse);
  EXPECT_EQ(run.FormAttribute(1, 13), kNormal);
  // The third flow waits at column 6 of row 15.
  EXPECT_EQ(run.hp.screen().cursorColumn(), 6 + 6);
  EXPECT_EQ(run.hp.screen().cursorRow(), 15 + 6);

  FormDriver rate(calculator::MixedStreamForm);
  rate.hp.Press(key::Down);
  rate.hp.Press(key::Enter);
  rate.TypeLines({"-2.5E3"});
  rate.Go();
  EXPECT_EQ(rate.FormText(31, 6, 27), "present value      INTEREST");
  EXPECT_EQ(rate.FormAttribute(50, 6), kInverse);
  EXPECT_EQ(rate.FormText(1, 9, 56), "              Present value:           " + Spaces(4) + "$  -2500.00  ");
}

TEST(MixedStreamForm, GridOfTwentyPlacesAndPeriodTwentyOneOverPeriodOne) {
  std::vector<std::string> flows;
  for (int p = 1; p <= 21; ++p) flows.push_back(std::to_string(p * 10));
  FormDriver bar(calculator::MixedStreamForm);
  bar.hp.Press(key::Enter);
  bar.TypeLines({"5", "21"});
  bar.TypeLines(flows);
  bar.Go();
  EXPECT_EQ(bar.FormText(1, 13, 15), " 21:$    210.00");
  EXPECT_EQ(bar.FormText(18, 13, 15), "  6:$     60.00");
  EXPECT_EQ(bar.FormText(35, 17, 15), " 15:$    150.00");
  EXPECT_EQ(bar.FormText(52, 17, 15), " 20:$    200.00");
  EXPECT_EQ(bar.FormText(1, 14, 15), "  2:$     20.00");
  EXPECT_EQ(bar.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

struct Case {
  const char* name;
  bool findPresentValue;
  std::string given;
  std::vector<std::string> flows;
  const char* word;  // expected word in place of the result, or nullptr
  // Expected notice on the bar's row before the bar, or nullptr.
  const char* notice = nullptr;
};


std::vector<std::string> Repeat(const std::string& flow, int count) {
  return std::vector<std::string>(static_cast<size_t>(count), flow);
}

std::vector<std::string> LongStream() {
  std::vector<std::string> flows;
  for (int p = 1; p <= 100; ++p) flows.push_back(p % 10 == 0 ? "0" : std::to_string((p * 37) % 500 + 25));
  return flows;
}

std::vector<std::string> LastOfHundred(const std::string& last) {
  std::vector<std::string> flows = Repeat("0", 99);
  flows.push_back(last);
  return flows;
}

TEST(MixedStreamForm, ResultsAgainstIndependentFigures) {
  const Case cases[] = {
      {"pv 100 periods", true, "8", LongStream(), nullptr},
      {"pv zeros in the stream", true, "10", {"0", "0", "0", "1000", "0"}, nullptr},
      {"pv negative flows", true, "12.5", {"-1000", "300", "-50.5", "900", "700"}, nullptr},
      {"pv at 0 %", true, "0", {"100", "200.25", "300"}, nullptr},
      {"pv at -50 %", true, "-50", {"100", "100", "100"}, nullptr},
      {"pv huge amounts", true, "5", {"1E15", "2E15", "3E15"}, nullptr},
      {"pv one period", true, "80", {"1800"}, nullptr},
      {"rate 100 periods", false, "5000", LongStream(), nullptr},
      {"rate one flow far out", false, "100", LastOfHundred("1000"), nullptr},
      {"rate with zeros", false, "683.01", {"0", "0", "0", "1000"}, nullptr},
      {"rate negative", false, "250", {"100", "100"}, nullptr},
      {"rate far above the start", false, "10", Repeat("1000", 5), nullptr},
      {"rate near -100 %", false, "1E6", {"100", "100", "100"}, nullptr},
      {"rate of a project stream", false, "0", {"-1000", "500", "500", "500"}, nullptr},
      {"rate huge amounts", false, "2.5E15", {"1E15", "1E15", "1E15"}, nullptr},
      {"rate one period", false, "1000", {"1800"}, nullptr},
      {"pv overflow", true, "0", {"1E308", "1E308"}, "Overflow"},
      {"pv overflow at -50 % over 100 periods", true, "-50", Repeat("1E300", 100), "Overflow"},
      {"rate overflow", false, "1", {"1.5E308", "1.5E308"}, "Overflow"},
      {"rate of zero flows", false, "100", {"0", "0", "0"}, "Not found", calculator::kNoStreamRate},
      {"rate no root", false, "-50", {"100", "100"}, "Not found", calculator::kNoStreamRate},
      {"rate of zero flows worth 0", false, "0", {"0", "0"}, "Not found", calculator::kEveryStreamRate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormDriver run(calculator::MixedStreamForm);
    Script(run, c.findPresentValue, c.given, c.flows);
    run.Go();
    ASSERT_FALSE(run.returned);
    const std::vector<long double> flows = Values(c.flows);
    if (c.findPresentValue) {
      std::string expected = c.word ? "              Present value:            " + AlignRight(c.word, 10)
                                    : kPvPrefix + ExpectedMoney(HornerValue(flows, std::stold(c.given) / 100));
      EXPECT_EQ(run.FormRow(17), expected + Spaces(18));
      EXPECT_EQ(run.FormRow(18), Spaces(68));
    } else {
      EXPECT_EQ(run.FormText(1, 17, 40), kRatePrefix);
      const std::string shown = run.FormText(41, 17, 10);
      if (c.word) {
        EXPECT_EQ(shown, AlignRight(c.word, 10));
        EXPECT_EQ(run.FormText(51, 17, 18), Spaces(18));
      } else {
        EXPECT_EQ(run.FormText(51, 17, 18), " %" + Spaces(16));
        EXPECT_TRUE(ShownRateIsRoot(flows, std::stold(c.given), shown)) << shown;
      }
      EXPECT_EQ(run.FormText(1, 18, 33), "  Interest/Growth rate (page 140)");
    }
    if (c.notice) {
      // The notice stands on the bar's row until a key, then the bar.
      EXPECT_EQ(run.FormRow(19), NoticeRow(c.notice));
      EXPECT_EQ(run.FormAttribute(1, 19), kInverse);
      FormDriver after(calculator::MixedStreamForm);
      Script(after, c.findPresentValue, c.given, c.flows);
      after.hp.Press(key::Char(' '));
      after.Go();
      EXPECT_EQ(after.FormRow(17), run.FormRow(17));
      EXPECT_EQ(after.FormText(38, 19, 20), "    MENU       print");
    } else {
      EXPECT_EQ(run.FormText(38, 19, 20), "    MENU       print");
    }
  }
}

// Flows so slight against the present value sought that the first step of
// the rate search is beyond the number range: the search ends with "Not
// found". It runs in a child process that an alarm ends, so that a search
// without an end fails the test rather than stopping the run.
TEST(MixedStreamForm, RateWhoseFirstStepLeavesTheNumberRangeIsNotFound) {
  const Case cases[] = {
      {"one slight flow", false, "1E10", {"1E-300"}, "Not found", calculator::kNoStreamRate},
      {"slight flows of both signs", false, "-2.6E299", {"1E-300", "-1E-300", "1E-300"}, "Not found",
       calculator::kNoStreamRate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          alarm(30);
          FormDriver run(calculator::MixedStreamForm);
          Script(run, c.findPresentValue, c.given, c.flows);
          run.hp.Press(key::Char(' '));  // past the notice
          run.Go();
          const bool shown = run.FormText(1, 17, 50) == kRatePrefix + AlignRight(c.word, 10) &&
                             run.FormText(38, 19, 20) == "    MENU       print";
          std::_Exit(shown ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Terms whose power of (1 + rate) is below the number range: a zero flow
// adds nothing to the value, it does not make it "Overflow".
TEST(MixedStreamForm, ZeroFlowsWhereThePowerUnderflows) {
  std::vector<std::string> flows = Repeat("0", 100);
  flows[0] = "1";
  FormDriver run(calculator::MixedStreamForm);
  Script(run, true, "-99.99", flows);
  run.Go();
  // 1 / 0.0001 = 10000, the later terms all 0.
  EXPECT_EQ(run.FormRow(17), kPvPrefix + "  10000.00" + Spaces(18));
}

// RE-ENTER VALUES with the other value sought: the "$" of a present value
// typed in the pass before does not stay in front of the rate.
TEST(MixedStreamForm, ReenterFromPresentValueToRateLeavesNoDollarSign) {
  FormDriver run(calculator::MixedStreamForm);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.TypeLines({"2000", "3", "100", "100", "100"});
  run.hp.Press(key::Right);  // RE-ENTER VALUES
  run.hp.Press(key::Enter);
  run.hp.Press(key::Left);  // present value sought again
  run.hp.Press(key::Enter);
  run.TypeLines({"10"});
  run.Go();
  EXPECT_EQ(run.FormText(1, 9, 60), "              Interest rate per period:" + Spaces(5) + "     10.00 %" + Spaces(4));
  EXPECT_EQ(run.FormAttribute(44, 9), kNormal);
}

// RE-ENTER VALUES with fewer periods: the places of the periods no longer
// in the stream are cleared, so that no flow left out of the computation is
// shown beside its result.
TEST(MixedStreamForm, ReenterWithFewerPeriodsClearsTheirPlaces) {
  FormDriver run(calculator::MixedStreamForm);
  run.hp.Press(key::Enter);
  run.TypeLines({"10", "7", "100", "200", "300", "400", "500", "600", "700"});
  run.hp.Press(key::Right);  // RE-ENTER VALUES
  run.hp.Press(key::Enter);
  run.hp.Press(key::Enter);
  run.TypeLines({"10", "2", "50", "60"});
  run.hp.Press(key::Enter);  // CONTINUE
  run.Go();
  // The result has scrolled the window up by two rows: grid rows 13-17 are on rows 11-15.
  EXPECT_EQ(run.FormRow(11), "  1:$     50.00" + Spaces(53));
  EXPECT_EQ(run.FormRow(12), "  2:$     60.00" + Spaces(53));
  for (int row = 13; row <= 15; ++row) EXPECT_EQ(run.FormRow(row), Spaces(68)) << row;
  // 50 / 1.1 + 60 / 1.21 = 95.04
  EXPECT_EQ(run.FormRow(17), kPvPrefix + "     95.04" + Spaces(18));
}

TEST(MixedStreamForm, RefusedFiguresAreAskedAgain) {
  FormDriver run(calculator::MixedStreamForm);
  run.hp.Press(key::Enter);
  run.TypeLines({"-100"});
  run.Go();
  EXPECT_EQ(run.FormText(60, 9, 7), "Invalid");
  EXPECT_EQ(run.FormText(45, 9, 12), Spaces(12));

  FormDriver again(calculator::MixedStreamForm);
  again.hp.Press(key::Enter);
  again.TypeLines({"-100", "-250", "10", "0"});
  again.Go();
  EXPECT_EQ(again.FormText(45, 9, 19), "     10.00 %       ");
  EXPECT_EQ(again.FormText(60, 11, 7), "Invalid");

  FormDriver count(calculator::MixedStreamForm);
  count.hp.Press(key::Enter);
  count.TypeLines({"10", "0", "101", "100.9", "5"});
  count.Go();
  EXPECT_EQ(count.FormText(45, 11, 22), "     100" + Spaces(14));
  EXPECT_EQ(count.FormText(1, 13, 15), "  1:$      5.00");
}

TEST(MixedStreamForm, WaysOut) {
  FormDriver esc(calculator::MixedStreamForm);
  esc.hp.Press(key::Esc);
  esc.Go();
  EXPECT_TRUE(esc.returned);
  EXPECT_EQ(esc.calc.choices.choiceKey, 27);

  FormDriver bar(calculator::MixedStreamForm);
  bar.hp.Press(key::Enter);
  bar.TypeLines({"10", "1", "100"});
  bar.hp.Press(key::Esc);
  bar.Go();
  EXPECT_TRUE(bar.returned);
  EXPECT_EQ(bar.calc.choices.choiceKey, 32);

  // RE-ENTER VALUES: the choice stays, the old figures stay on the screen
  // until they are typed again.
  FormDriver reenter(calculator::MixedStreamForm);
  reenter.hp.Press(key::Right);
  reenter.hp.Press(key::Enter);
  reenter.TypeLines({"180", "2", "100", "100"});
  reenter.hp.Press(key::Right);
  reenter.hp.Press(key::Enter);
  reenter.hp.Press(key::Enter);
  reenter.Go();
  EXPECT_FALSE(reenter.returned);
  EXPECT_EQ(reenter.FormText(31, 6, 27), "present value      INTEREST");
  EXPECT_EQ(reenter.FormText(1, 14, 15), "  2:$    100.00");
  EXPECT_EQ(reenter.FormText(38, 19, 30), Spaces(30));

  FormDriver menu(calculator::MixedStreamForm);
  Script(menu, true, "10", {"100"});
  menu.hp.Press(key::Enter);
  menu.Go();
  EXPECT_TRUE(menu.returned);
  EXPECT_TRUE(menu.hp.printed.empty());
}

TEST(MixedStreamReport, LineByLine) {
  FormDriver run(calculator::MixedStreamForm);
  Script(run, true, "10", {"400", "800", "500", "400", "300"});
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.Go();
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                    {"                               Time Value of Money",
                     "",
                     "           Chapter 4    Present Value of a Mixed Stream     Pages 132-134",
                     "",
                     "",
                     "                           Interest rate per period:          10.00%",
                     "",
                     "                           Number of periods (t):              5",
                     "",
                     "",
                     "                           Cash flow in period   1:   $      400.00",
                     "                           Cash flow in period   2:   $      800.00",
                     "                           Cash flow in period   3:   $      500.00",
                     "                           Cash flow in period   4:   $      400.00",
                     "                           Cash flow in period   5:   $      300.00",
                     "",
                     "",
                     "            Calculated ->  Present value:             $     1859.93",
                     "",
                     ""});
}

TEST(MixedStreamReport, RateSoughtAndNotFound) {
  calculator::MixedStreamState s;
  s.findPresentValue = false;
  s.presentValue = 2000;
  s.periodCount = 1;
  s.cashFlow[0] = 0;
  s.rate = 7;
  std::vector<std::string> lines = Lines(calculator::MixedStreamReport(s, calculator::Outcome::Ok));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[5], "            Calculated ->  Interest rate per period:           7.00 %");
  EXPECT_EQ(lines[13], "                           Present value:             $     2000.00");
  lines = Lines(calculator::MixedStreamReport(s, calculator::Outcome::NotFound));
  EXPECT_EQ(lines[5], "            Calculated ->  Interest rate per period:      Not found");
}

}  // namespace
}  // namespace calculator_test
