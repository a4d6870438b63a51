// Streams with several rates of return, or none: every rate in the range
// searched is found and said on the notice row and in the report, while the
// field shows the rate of the design's search. Streams are built from
// chosen rates in exact integers; the rates found are checked against the
// sign changes of the stream's value computed afresh (Horner's scheme in
// long double). Also the mixed stream's rate at the ends of its range, and
// figures wider than their fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/forms/capital_budgeting_form.h"
#include "calculator/forms/cash_budget_form.h"
#include "calculator/forms/form_entry.h"
#include "calculator/forms/mixed_stream_form.h"
#include "calculator/forms/ratio_forms.h"
#include "calculator/forms/stream_math.h"
#include "calculator/real_format.h"
#include "form_drive.h"

namespace calculator_test {
namespace {

const std::string kRatePrefix = "              Interest rate per period: ";


// A stream whose value is `target` at exactly the rates `percents` (whole
// percents) and, with `complexPair`, nowhere else beyond them although its
// flows change sign more often: target x the product of (w - w_i), times
// w^2 - 2w + 2 (no real root) with `complexPair`, expanded in exact integers
// (w = 1 + rate, w_i = (100 + percent_i) / 100). The flows are the
// coefficients below the top one, negated, as whole cents.
struct BuiltStream {
  long long targetCents;
  std::vector<long long> flowCents;
};

BuiltStream Build(long long targetCents, const std::vector<int>& percents, bool complexPair = false) {
  // Coefficients by power of w, times 100^k for the k rates.
  std::vector<__int128> poly = {1};
  auto times = [&poly](const std::vector<__int128>& factor) {  // factor by power, lowest first
    std::vector<__int128> out(poly.size() + factor.size() - 1, 0);
    for (size_t i = 0; i < poly.size(); ++i)
      for (size_t j = 0; j < factor.size(); ++j) out[i + j] += poly[i] * factor[j];
    poly = out;
  };
  __int128 scale = 1;
  for (int p : percents) {
    times({-(100 + p), 100});
    scale *= 100;
  }
  if (complexPair) times({2, -2, 1});
  const size_t n = poly.size() - 1;
  BuiltStream s;
  s.targetCents = targetCents;
  // -target x poly / scale: the top coefficient is -target, flow p is minus the coefficient of w^(n-p).
  for (size_t p = 1; p <= n; ++p) {
    const __int128 numerator = -static_cast<__int128>(targetCents) * poly[n - p];
    EXPECT_EQ(numerator % scale, 0) << "flows in whole cents";
    s.flowCents.push_back(static_cast<long long>(numerator / scale));
  }
  return s;
}

std::string CentsTyped(long long cents) {
  const long long a = cents < 0 ? -cents : cents;
  std::string text = std::to_string(a / 100);
  if (a % 100 != 0) text += "." + std::to_string(a % 100 / 10) + std::to_string(a % 10);
  return (cents < 0 ? "-" : "") + text;
}

std::vector<std::string> Typed(const std::vector<long long>& cents) {
  std::vector<std::string> typed;
  for (long long c : cents) typed.push_back(CentsTyped(c));
  return typed;
}

std::vector<long double> Flows(const BuiltStream& s) {
  std::vector<long double> v;
  for (long long c : s.flowCents) v.push_back(static_cast<long double>(c) / 100);
  return v;
}

// Rates (fractions) where the value less the target changes sign over a fine
// grid of growth factors 1 + rate from `low` to `high` (steps of 0.01 % of
// the growth factor), each refined by bisection within its grid step.
std::vector<long double> SignChanges(const std::vector<long double>& flows, long double target, long double low,
                                     long double high) {
  std::vector<long double> found;
  long double w = 1 + low;
  long double previous = HornerValue(flows, w - 1) - target;
  while (w < 1 + high) {
    const long double next = w * 1.0001L > 1 + high ? 1 + high : w * 1.0001L;
    const long double v = HornerValue(flows, next - 1) - target;
    if ((previous < 0) != (v < 0)) {
      long double a = w, b = next;
      for (int k = 0; k < 100; ++k) {
        const long double mid = (a + b) / 2;
        if ((HornerValue(flows, mid - 1) - target < 0) == (previous < 0)) a = mid;
        else b = mid;
      }
      found.push_back((a + b) / 2 - 1);
    }
    previous = v;
    w = next;
  }
  return found;
}

// Rates as the notice writes them.
std::string SeveralRatesText(const std::vector<long double>& rates) {
  std::string text = "Several rates fit: ";
  for (size_t i = 0; i < rates.size(); ++i) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2Lf %%", rates[i] * 100);
    text += (i > 0 ? ", " : "") + std::string(b);
  }
  return text;
}

struct RateCase {
  const char* name;
  long long targetCents;
  std::vector<int> percents;  // every rate of the stream
  bool complexPair;
  const char* shown;  // the rate the mixed stream's field shows
};

// Streams with 0, 1, 2 and 3 rates. The rates in range are found by the sign
// changes of the value, and both forms list exactly those.
const RateCase kRateCases[] = {
    {"no rate", 100 * 100, {}, true, nullptr},
    {"one rate, flows of one sign", 1000 * 100, {10}, false, "10.00"},
    {"one rate, flows changing sign three times", 1000 * 100, {10}, true, "10.00"},
    {"two rates", 100 * 100, {10, 20}, false, "10.00"},
    {"two rates far apart", 100 * 100, {-50, 100}, false, nullptr},
    {"three rates", 1000 * 100, {10, 20, 30}, false, "10.00"},
    {"three rates, the plain iteration reaching the highest", 1000 * 100, {4, 18, 30}, false, "30.00"},
    {"three rates below 0 and above", 500 * 100, {-40, 5, 150}, false, nullptr},
};

TEST(SeveralRates, StreamsBuiltFromTheirRates) {
  // The worked examples of the rates.
  EXPECT_EQ(Typed(Build(100000, {10, 20, 30}).flowCents), (std::vector<std::string>{"3600", "-4310", "1716"}));
  EXPECT_EQ(Typed(Build(10000, {10, 20}).flowCents), (std::vector<std::string>{"230", "-132"}));
  EXPECT_EQ(Typed(Build(100000, {4, 18, 30}).flowCents), (std::vector<std::string>{"3520", "-4113.20", "1595.36"}));
}

TEST(SeveralRates, MixedStreamListsEveryRateAboveMinus100) {
  for (const RateCase& c : kRateCases) {
    SCOPED_TRACE(c.name);
    const BuiltStream b = Build(c.targetCents, c.percents, c.complexPair);
    const std::vector<long double> flows = Flows(b);
    const long double target = static_cast<long double>(b.targetCents) / 100;
    const std::vector<long double> changes = SignChanges(flows, target, -0.995L, 100);
    ASSERT_EQ(changes.size(), c.percents.size());

    FormDriver run(calculator::MixedStreamForm);
    run.hp.Press(key::Right);
    run.hp.Press(key::Enter);
    run.TypeLines({CentsTyped(b.targetCents), std::to_string(flows.size())});
    run.TypeLines(Typed(b.flowCents));
    run.hp.Press(key::Enter);
    run.Go();
    const std::string shown = run.FormText(41, 17, 10);
    if (changes.empty()) {
      EXPECT_EQ(shown, " Not found");
      EXPECT_EQ(run.FormRow(19), NoticeRow(calculator::kNoStreamRate));
      continue;
    }
    EXPECT_TRUE(ShownRateIsRoot(flows, target, shown)) << shown;
    if (c.shown) {
      EXPECT_EQ(shown, Spaces(5) + c.shown);
    }
    if (changes.size() == 1) {
      // One rate: nothing new, the print bar at once.
      EXPECT_EQ(run.FormText(38, 19, 20), "    MENU       print");
      EXPECT_EQ(run.FormText(1, 19, 37), Spaces(37));
    } else {
      EXPECT_EQ(run.FormRow(19), NoticeRow(SeveralRatesText(changes)));
      for (int x = 1; x <= 68; ++x) EXPECT_EQ(run.FormAttribute(x, 19), kInverse) << x;
      // The result stays in view above the notice.
      EXPECT_EQ(run.FormText(1, 17, 40), kRatePrefix);
      EXPECT_EQ(run.FormText(1, 18, 33), "  Interest/Growth rate (page 140)");
    }
  }
}

TEST(SeveralRates, CapitalBudgetingListsEveryIrrFrom0To1000000Percent) {
  for (const RateCase& c : kRateCases) {
    SCOPED_TRACE(c.name);
    const BuiltStream b = Build(c.targetCents, c.percents, c.complexPair);
    const std::vector<long double> flows = Flows(b);
    const long double investment = static_cast<long double>(b.targetCents) / 100;
    const std::vector<long double> changes = SignChanges(flows, investment, 0, 10000);
    long double total = 0;
    for (long double f : flows) total += f;

    FormDriver run(calculator::CapitalBudgetingForm);
    run.TypeLines({"10", CentsTyped(b.targetCents), std::to_string(flows.size())});
    run.hp.Press(key::Enter);
    run.TypeLines(Typed(b.flowCents));
    run.hp.Press(key::Enter);
    run.Go();
    const std::string shown = run.FormText(45, 12, 10);
    if (total < investment) {
      EXPECT_EQ(run.FormText(45, 12, 13), "     Negative");
    } else {
      ASSERT_FALSE(changes.empty());
      EXPECT_TRUE(ShownRateIsRoot(flows, investment, shown)) << shown;
    }
    if (changes.size() >= 2) {
      EXPECT_EQ(run.FormRow(19), NoticeRow(SeveralRatesText(changes)));
    } else {
      EXPECT_EQ(run.FormText(38, 19, 20), "    MENU       print");
    }
  }
}

// The notice stays until a key, which only ends it: the bar follows, and
// the report carries the same line below the rate.
TEST(SeveralRates, NoticeThenBarAndTheLineInTheReport) {
  const std::string line = "Several rates fit: 10.00 %, 20.00 %, 30.00 %";
  FormDriver irr(calculator::CapitalBudgetingForm);
  irr.TypeLines({"10", "1000", "3"});
  irr.hp.Press(key::Enter);
  irr.TypeLines({"3600", "-4310", "1716"});
  irr.hp.Press(key::Enter);
  irr.hp.Press(key::Enter);  // ends the notice, not the form
  irr.hp.Press(key::Right);
  irr.hp.Press(key::Enter);  // PRINT
  irr.Go();
  ASSERT_TRUE(irr.returned);
  const std::vector<std::string> lines = Lines(irr.hp.printed);
  ASSERT_EQ(lines.size(), 8u + 29u);
  EXPECT_EQ(lines[8 + 25].substr(0, 51), "            Internal rate of return (page 386):    ");
  EXPECT_TRUE(ShownRateIsRoot({3600, -4310, 1716}, 1000, lines[8 + 25].substr(51, 12)));
  EXPECT_EQ(lines[8 + 26], "            " + line);
  EXPECT_EQ(lines[8 + 27], "");
  EXPECT_EQ(lines[8 + 28], "");

  // Two rates although the inflows do not recover the investment.
  FormDriver negative(calculator::CapitalBudgetingForm);
  negative.TypeLines({"10", "100", "2"});
  negative.hp.Press(key::Enter);
  negative.TypeLines({"230", "-132"});
  negative.hp.Press(key::Enter);
  negative.hp.Press(key::Char('x'));
  negative.hp.Press(key::Right);
  negative.hp.Press(key::Enter);
  negative.Go();
  ASSERT_TRUE(negative.returned);
  const std::vector<std::string> n = Lines(negative.hp.printed);
  ASSERT_EQ(n.size(), 8u + 24u);
  EXPECT_EQ(n[8 + 20], "     Negative IRR:  this investment will never pay off!");
  EXPECT_EQ(n[8 + 21], "            Several rates fit: 10.00 %, 20.00 %");

  FormDriver mixed(calculator::MixedStreamForm);
  mixed.hp.Press(key::Right);
  mixed.hp.Press(key::Enter);
  mixed.TypeLines({"1000", "3", "3520", "-4113.2", "1595.36"});
  mixed.hp.Press(key::Enter);
  mixed.hp.Press(key::Esc);  // ends the notice
  mixed.Go();
  ASSERT_FALSE(mixed.returned);
  EXPECT_EQ(mixed.FormRow(17), kRatePrefix + "     30.00 %" + Spaces(16));
  EXPECT_EQ(mixed.FormText(38, 19, 20), "    MENU       print");
  EXPECT_EQ(mixed.FormText(1, 19, 37), Spaces(37));
  mixed.hp.Press(key::Right);
  mixed.hp.Press(key::Enter);
  FormDriver printed(calculator::MixedStreamForm);
  printed.hp.Press(key::Right);
  printed.hp.Press(key::Enter);
  printed.TypeLines({"1000", "3", "3520", "-4113.2", "1595.36"});
  printed.hp.Press(key::Enter);
  printed.hp.Press(key::Esc);
  printed.hp.Press(key::Right);
  printed.hp.Press(key::Enter);
  printed.Go();
  ASSERT_TRUE(printed.returned);
  ExpectReport(printed.hp.printed,
               {"                               Time Value of Money",
                "",
                "           Chapter 4    Present Value of a Mixed Stream     Pages 132-134",
                "",
                "",
                "            Calculated ->  Interest rate per period:          30.00 %",
                "                           Several rates fit: 4.00 %, 18.00 %, 30.00 %",
                "",
                "                           Number of periods (t):              3",
                "",
                "",
                "                           Cash flow in period   1:   $     3520.00",
                "                           Cash flow in period   2:   $    -4113.20",
                "                           Cash flow in period   3:   $     1595.36",
                "",
                "",
                "                           Present value:             $     1000.00",
                "",
                ""});
}

TEST(SeveralRates, NoRateInTheRangeSearched) {
  // An IRR above 1,000,000 %: 1000 / 0.001 - 1 = 99,999,900 %.
  FormDriver irr(calculator::CapitalBudgetingForm);
  irr.TypeLines({"10", "0.001", "1"});
  irr.hp.Press(key::Enter);
  irr.TypeLines({"1000"});
  irr.hp.Press(key::Enter);
  irr.Go();
  EXPECT_EQ(irr.FormText(45, 12, 12), " Not found  ");
  EXPECT_EQ(irr.FormRow(19), NoticeRow("No rate from 0 % to 1,000,000 % gives an NPV of 0."));

  FormDriver mixed(calculator::MixedStreamForm);
  mixed.hp.Press(key::Right);
  mixed.hp.Press(key::Enter);
  mixed.TypeLines({"100", "2", "230", "-140"});  // 230 w - 140 - 100 w^2 has no root
  mixed.hp.Press(key::Enter);
  mixed.hp.Press(key::Char(' '));
  mixed.hp.Press(key::Right);
  mixed.hp.Press(key::Enter);
  mixed.Go();
  ASSERT_TRUE(mixed.returned);
  const std::vector<std::string> lines = Lines(mixed.hp.printed);
  ASSERT_GE(lines.size(), 8u + 7u);
  EXPECT_EQ(lines[8 + 5], "            Calculated ->  Interest rate per period:      Not found");
  EXPECT_EQ(lines[8 + 6], "                           No rate from -100 % to 1,000,000 % gives this value.");
}

TEST(SeveralRates, LineHoldsEveryRateAndWrapsWhereItIsShown) {
  EXPECT_EQ(calculator::SeveralRatesLine({}), "");
  EXPECT_EQ(calculator::SeveralRatesLine({12.5}), "");
  EXPECT_EQ(calculator::SeveralRatesLine({-99.5, 1e6}), "Several rates fit: -99.50 %, 1000000.00 %");
  std::vector<double> many;
  std::string expected = "Several rates fit: ";
  for (int k = 1; k <= 12; ++k) {
    many.push_back(k * 10.25);
    expected += (k > 1 ? ", " : "") + Fixed(k * 10.25L, 0) + " %";
  }
  const std::string line = calculator::SeveralRatesLine(many);
  EXPECT_EQ(line, expected);
  // Wrapped after a list's ", ", the lines after the first below its first item.
  EXPECT_EQ(calculator::WrapNotice(line, 68),
            (std::vector<std::string>{"Several rates fit: 10.25 %, 20.50 %, 30.75 %, 41.00 %, 51.25 %,",
                                      "                   61.50 %, 71.75 %, 82.00 %, 92.25 %, 102.50 %,",
                                      "                   112.75 %, 123.00 %"}));
  EXPECT_EQ(calculator::WrapNotice("Every rate gives this value.", 68),
            (std::vector<std::string>{"Every rate gives this value."}));
  // Every width keeps every character of the text, in order, within the width.
  for (size_t width : {20u, 30u, 53u, 68u}) {
    const std::vector<std::string> lines = calculator::WrapNotice(line, width);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), width) << lines[i];
      joined += i == 0 ? lines[i] : " " + lines[i].substr(width / 2 >= 19 ? 19 : 0);
    }
    EXPECT_EQ(joined, line) << width;
  }
}

TEST(SeveralRates, StreamRatesDirectly) {
  // Rates in the order found, to the precision of the number type.
  const double flows[] = {3600, -4310, 1716};
  const std::vector<double> r = calculator::StreamRates(flows, 3, 1000, -1, 1e4);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_NEAR(r[0], 0.10, 1e-12);
  EXPECT_NEAR(r[1], 0.20, 1e-12);
  EXPECT_NEAR(r[2], 0.30, 1e-12);
  // Within a range.
  EXPECT_EQ(calculator::StreamRates(flows, 3, 1000, 0.15, 0.25).size(), 1u);
  // Zero flows at the end are no rate at -100 %.
  const double ending[] = {230, -132, 0, 0};
  EXPECT_EQ(calculator::StreamRates(ending, 4, 100, -1, 1e4).size(), 2u);
  // Every rate, and none.
  const double zeros[] = {0, 0};
  bool every = false;
  EXPECT_TRUE(calculator::StreamRates(zeros, 2, 0, -1, 1e4, &every).empty());
  EXPECT_TRUE(every);
  EXPECT_TRUE(calculator::StreamRates(zeros, 2, 5, -1, 1e4, &every).empty());
  EXPECT_FALSE(every);
}

// A stream built from its rates in hundredths of a percent: target x the
// product of (w - w_i), w_i = (10000 + h_i) / 10000, expanded in exact
// integers; the flows are the coefficients below the top one, negated, as
// exact decimals (their denominator is a power of 10).
struct DecimalStream {
  std::string target;
  std::vector<std::string> flows;
  std::vector<long double> values;
};

// `numerator` units of 10^-digits as a figure is typed: no zeros after the
// last digit that counts, and no point when none is left.
std::string DecimalText(exact::Int numerator, int digits) {
  std::string text = exact::FixedText(numerator, digits);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

DecimalStream BuildDecimal(long long targetCents, const std::vector<int>& hundredths) {
  std::vector<__int128> poly = {1};
  for (int h : hundredths) {
    std::vector<__int128> out(poly.size() + 1, 0);
    for (size_t i = 0; i < poly.size(); ++i) {
      out[i] += poly[i] * -(10000 + h);
      out[i + 1] += poly[i] * 10000;
    }
    poly = out;
  }
  const size_t n = poly.size() - 1;
  const int digits = 4 * static_cast<int>(hundredths.size()) + 2;  // over 10000 per rate and cents
  DecimalStream s;
  s.target = DecimalText(targetCents, 2);
  for (size_t p = 1; p <= n; ++p) {
    s.flows.push_back(DecimalText(-static_cast<__int128>(targetCents) * poly[n - p], digits));
    s.values.push_back(std::stold(s.flows.back()));
  }
  return s;
}

// The rates (hundredths of a percent) as the notice lists them: ascending,
// each once.
std::string ListedRates(std::vector<int> hundredths, int from) {
  std::sort(hundredths.begin(), hundredths.end());
  hundredths.erase(std::unique(hundredths.begin(), hundredths.end()), hundredths.end());
  std::vector<long double> rates;
  for (int h : hundredths)
    if (h >= from) rates.push_back(h / 10000.0L);
  return rates.size() < 2 ? "" : SeveralRatesText(rates);
}

// The rate figures of the chosen rates.
bool AmongRates(const std::vector<int>& hundredths, const std::string& shown) {
  for (int h : hundredths)
    if (Fixed(h / 100.0L, 10) == shown) return true;
  return false;
}

// The notice's text as its rows show it: the rows from the bottom up that
// the notice fills, each trimmed, joined by blanks; "" without a notice.
template <class Run>
std::string NoticeShown(const Run& run) {
  std::vector<std::string> rows;
  for (int y = 19; y >= 1; --y) {
    bool filled = true;
    for (int x = 1; x <= 68; ++x) filled = filled && run.FormAttribute(x, y) == kInverse;
    if (!filled) break;
    std::string row = run.FormRow(y);
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    rows.insert(rows.begin(), row);
  }
  std::string text;
  for (const std::string& row : rows) text += (text.empty() ? "" : " ") + row;
  return text;
}

struct TouchCase {
  const char* name;
  long long targetCents;
  std::vector<int> hundredths;  // every rate, a double one twice
};

const TouchCase kTouchCases[] = {
    {"a double rate", 10000, {1000, 1000}},
    {"a double rate and a single one above it", 10000, {1000, 1000, 5000}},
    {"a single rate and a double one above it", 100000, {1000, 4000, 4000}},
    {"a double rate below 0 and a single one", 100000, {-2000, -2000, 3000}},
    {"six rates", 1000, {-5000, -1000, 500, 2500, 6000, 15000}},
    {"rates 0.01 % apart", 100000000, {1000, 1001}},
    {"rates 0.01 % apart beside a third", 100000, {-2000, 1500, 1501}},
    {"a double rate 0.01 % from a single one", 100000, {2000, 2000, 2001}},
};

TEST(SeveralRates, StreamsWithDoubleRatesBuiltFromTheirRates) {
  // The worked examples of the issue.
  EXPECT_EQ(BuildDecimal(10000, {1000, 1000, 5000}).flows, (std::vector<std::string>{"370", "-451", "181.5"}));
  EXPECT_EQ(BuildDecimal(100000, {1000, 4000, 4000}).flows, (std::vector<std::string>{"3900", "-5040", "2156"}));
  EXPECT_EQ(BuildDecimal(1000, {-5000, -1000, 500, 2500, 6000, 15000}).flows,
            (std::vector<std::string>{"78", "-241.525", "381.0075", "-322.97875", "139.115625", "-23.625"}));
  EXPECT_EQ(BuildDecimal(100000000, {1000, 1001}).flows, (std::vector<std::string>{"2200100", "-1210110"}));
}

// A rate where the value only touches the target counts once, rates that
// round to the same figure are one, rates 0.01 % apart are two; the field
// shows one of the rates.
TEST(SeveralRates, DoubleRatesCountOnceAndCloseRatesTwice) {
  for (const TouchCase& c : kTouchCases) {
    SCOPED_TRACE(c.name);
    const DecimalStream b = BuildDecimal(c.targetCents, c.hundredths);

    FormDriver mixed(calculator::MixedStreamForm);
    mixed.hp.Press(key::Right);
    mixed.hp.Press(key::Enter);
    mixed.TypeLines({b.target, std::to_string(b.flows.size())});
    mixed.TypeLines(b.flows);
    mixed.hp.Press(key::Enter);
    mixed.Go();
    const std::string shown = mixed.FormText(41, 17, 10);
    EXPECT_TRUE(AmongRates(c.hundredths, shown)) << shown;
    EXPECT_EQ(NoticeShown(mixed), ListedRates(c.hundredths, -10000));

    long double total = 0;
    for (long double f : b.values) total += f;
    FormDriver irr(calculator::CapitalBudgetingForm);
    irr.TypeLines({"10", b.target, std::to_string(b.flows.size())});
    irr.hp.Press(key::Enter);
    irr.TypeLines(b.flows);
    irr.hp.Press(key::Enter);
    irr.Go();
    if (total < std::stold(b.target)) {
      EXPECT_EQ(irr.FormText(45, 12, 13), "     Negative");
    } else {
      const std::string rate = irr.FormText(45, 12, 10);
      EXPECT_TRUE(AmongRates(c.hundredths, rate)) << rate;
    }
    EXPECT_EQ(NoticeShown(irr), ListedRates(c.hundredths, 0));
  }
}

// Many streams with a double rate and one or two single ones (or a pair
// 0.01 % to 0.03 % apart), the rates from -50 % to 70 % drawn at random and
// the flows built from them: every rate listed once, ascending, and the
// rate shown among them.
TEST(SeveralRates, RandomStreamsWithDoubleAndCloseRates) {
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < 600; ++i) {
    const int first = next(9000) - 3000;
    std::vector<int> hundredths = {first, i % 2 == 0 ? first : first + 1 + next(3)};
    for (int k = next(3); k > 0; --k) {
      int h = next(12000) - 5000;
      // Distinct from the others: a triple rate is left out.
      while (std::find(hundredths.begin(), hundredths.end(), h) != hundredths.end()) ++h;
      hundredths.push_back(h);
    }
    const long long targetCents = 1 + next(10000000);
    const DecimalStream b = BuildDecimal(targetCents, hundredths);
    std::vector<double> flows;
    for (const std::string& f : b.flows) flows.push_back(std::stod(f));
    const calculator::StreamRate r =
        calculator::SolveStreamRate(flows.data(), static_cast<int>(flows.size()), static_cast<double>(targetCents) / 100);
    std::vector<int> expected = hundredths;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    std::vector<std::string> want, got;
    for (int h : expected) want.push_back(Fixed(h / 100.0L, 0));
    for (double x : r.ratesPercent) got.push_back(Fixed(x, 0));
    SCOPED_TRACE(testing::Message() << "case " << i << ": " << b.target << " " << testing::PrintToString(b.flows));
    ASSERT_EQ(r.outcome, calculator::Outcome::Ok);
    EXPECT_EQ(got, want);
    EXPECT_TRUE(AmongRates(hundredths, Fixed(r.ratePercent, 10))) << r.ratePercent;
  }
}

// The capital budgeting case: the NPV at the cost of capital of 10 %
// is 0, and 10 % is said beside the IRR of 50 %.
TEST(SeveralRates, DoubleRateAtTheCostOfCapital) {
  FormDriver irr(calculator::CapitalBudgetingForm);
  irr.TypeLines({"10", "100", "3"});
  irr.hp.Press(key::Enter);
  irr.TypeLines({"370", "-451", "181.5"});
  irr.hp.Press(key::Enter);
  irr.Go();
  EXPECT_EQ(irr.FormText(44, 10, 11), "$      0.00");
  EXPECT_EQ(irr.FormText(45, 12, 12), "     50.00 %");
  EXPECT_EQ(irr.FormRow(19), NoticeRow("Several rates fit: 10.00 %, 50.00 %"));
}

// Six rates: the notice takes the two rows it needs, one block centred in
// the window, until a key; the report's lines wrap within 80 columns.
TEST(SeveralRates, SixRatesOnTwoRowsAndInTheReport) {
  const std::vector<std::string> inputs = {"10",        "6",          "78",     "-241.525",
                                           "381.0075", "-322.97875", "139.115625", "-23.625"};
  FormDriver mixed(calculator::MixedStreamForm);
  mixed.hp.Press(key::Right);
  mixed.hp.Press(key::Enter);
  mixed.TypeLines(inputs);
  mixed.hp.Press(key::Enter);
  mixed.Go();
  ASSERT_FALSE(mixed.returned);
  EXPECT_EQ(mixed.FormRow(17), kRatePrefix + "      5.00 %" + Spaces(16));
  EXPECT_EQ(mixed.FormRow(18), "  Several rates fit: -50.00 %, -10.00 %, 5.00 %, 25.00 %, 60.00 %,  ");
  EXPECT_EQ(mixed.FormRow(19), Spaces(21) + "150.00 %" + Spaces(39));
  for (int y = 18; y <= 19; ++y)
    for (int x = 1; x <= 68; ++x) EXPECT_EQ(mixed.FormAttribute(x, y), kInverse) << x << " " << y;

  FormDriver after(calculator::MixedStreamForm);
  after.hp.Press(key::Right);
  after.hp.Press(key::Enter);
  after.TypeLines(inputs);
  after.hp.Press(key::Enter);
  after.hp.Press(key::Char('x'));  // ends the notice
  after.Go();
  // The rows under the notice are back, the bar on the bottom row.
  EXPECT_EQ(after.FormRow(18), "  Interest/Growth rate (page 140)" + Spaces(35));
  EXPECT_EQ(after.FormText(38, 19, 20), "    MENU       print");

  FormDriver printed(calculator::MixedStreamForm);
  printed.hp.Press(key::Right);
  printed.hp.Press(key::Enter);
  printed.TypeLines(inputs);
  printed.hp.Press(key::Enter);
  printed.hp.Press(key::Char('x'));
  printed.hp.Press(key::Right);
  printed.hp.Press(key::Enter);  // PRINT
  printed.Go();
  ASSERT_TRUE(printed.returned);
  const std::vector<std::string> lines = Lines(printed.hp.printed);
  ASSERT_GE(lines.size(), 8u + 8u);
  EXPECT_EQ(lines[8 + 5], "            Calculated ->  Interest rate per period:           5.00 %");
  EXPECT_EQ(lines[8 + 6], "                           Several rates fit: -50.00 %, -10.00 %, 5.00 %,");
  EXPECT_EQ(lines[8 + 7], "                                              25.00 %, 60.00 %, 150.00 %");
  EXPECT_EQ(lines[8 + 8], "");
  EXPECT_EQ(lines[8 + 9], "                           Number of periods (t):              6");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;

  // Six IRRs from 5 % to 30 %: the capital budgeting notice and report.
  const DecimalStream b = BuildDecimal(100000, {500, 1000, 1500, 2000, 2500, 3000});
  FormDriver irr(calculator::CapitalBudgetingForm);
  irr.TypeLines({"10", b.target, "6"});
  irr.hp.Press(key::Enter);
  irr.TypeLines(b.flows);
  irr.hp.Press(key::Enter);
  irr.Go();
  EXPECT_EQ(irr.FormRow(18), "   Several rates fit: 5.00 %, 10.00 %, 15.00 %, 20.00 %, 25.00 %,   ");
  EXPECT_EQ(irr.FormRow(19), Spaces(22) + "30.00 %" + Spaces(39));
  FormDriver irrPrinted(calculator::CapitalBudgetingForm);
  irrPrinted.TypeLines({"10", b.target, "6"});
  irrPrinted.hp.Press(key::Enter);
  irrPrinted.TypeLines(b.flows);
  irrPrinted.hp.Press(key::Enter);
  irrPrinted.hp.Press(key::Esc);  // ends the notice
  irrPrinted.hp.Press(key::Right);
  irrPrinted.hp.Press(key::Enter);
  irrPrinted.Go();
  ASSERT_TRUE(irrPrinted.returned);
  const std::vector<std::string> report = Lines(irrPrinted.hp.printed);
  ASSERT_EQ(report.size(), 8u + 29u);
  // The inflows do not recover the investment: the rates follow the negative-IRR line.
  EXPECT_EQ(report[8 + 24], "     Negative IRR:  this investment will never pay off!");
  EXPECT_EQ(report[8 + 25], "            Several rates fit: 5.00 %, 10.00 %, 15.00 %, 20.00 %, 25.00 %,");
  EXPECT_EQ(report[8 + 26], "                               30.00 %");
  EXPECT_EQ(report[8 + 27], "");
  for (const std::string& line : report) EXPECT_LE(line.size(), 80u) << line;
}

// A notice of more rows than the window has shows a window at a time, "more"
// at column 60 of the bottom row; each key shows the next, the last ends it.
TEST(SeveralRates, NoticeBeyondTheWindowByPages) {
  std::vector<double> rates;
  std::vector<std::string> figures;
  for (int k = 0; k < 100; ++k) {
    rates.push_back(999000 + k * 1.25);
    figures.push_back(Fixed(999000 + k * 1.25L, 0) + " %");
  }
  // Three rates a row, 34 rows, the longest 57 columns: 5 columns before them.
  std::vector<std::string> rows;
  for (size_t k = 0; k < figures.size(); k += 3) {
    std::string row = k == 0 ? "Several rates fit: " : Spaces(19);
    for (size_t i = k; i < k + 3 && i < figures.size(); ++i) row += (i > k ? ", " : "") + figures[i];
    if (k + 3 < figures.size()) row += ",";
    rows.push_back(Spaces(5) + row + Spaces(68 - 5 - static_cast<int>(row.size())));
  }
  ASSERT_EQ(rows.size(), 34u);
  const std::string text = calculator::SeveralRatesLine(rates);
  auto window = [&](int keys) {
    KitRun run;
    for (int k = 0; k < keys; ++k) run.hp.Press(key::Char(' '));
    try {
      calculator::ShowNotice(run.calc, text, -1);
    } catch (const platform::ScriptExhausted&) {
    }
    std::vector<std::string> shown;
    for (int y = 1; y <= 19; ++y) shown.push_back(run.FormText(1, y, 68));
    return shown;
  };
  const std::vector<std::string> first = window(0);
  for (int y = 1; y <= 18; ++y) EXPECT_EQ(first[static_cast<size_t>(y - 1)], rows[static_cast<size_t>(y - 1)]);
  EXPECT_EQ(first[18], Spaces(59) + "more" + Spaces(5));
  const std::vector<std::string> second = window(1);
  for (int y = 1; y <= 3; ++y) EXPECT_EQ(second[static_cast<size_t>(y - 1)], Spaces(68));
  for (int y = 4; y <= 19; ++y) EXPECT_EQ(second[static_cast<size_t>(y - 1)], rows[static_cast<size_t>(y - 4 + 18)]);
  // The second key ends the notice: the window is as it was.
  const std::vector<std::string> after = window(2);
  for (int y = 1; y <= 19; ++y) EXPECT_EQ(after[static_cast<size_t>(y - 1)], Spaces(68));
}

// The rate of a mixed stream at the ends of its range, to the places shown:
// the value crosses the present value within half a unit of the last place.
TEST(MixedStreamRate, KnownToThePlacesShownNearMinus100AndNearTheTop) {
  struct Case {
    const char* given;
    std::vector<std::string> flows;
    const char* shown;
  };
  const Case cases[] = {
      // 1/w + 1/w^2 = 1,000,000 at w = 0.00100050..., -99.89995 %.
      {"1E6", {"1", "1"}, "    -99.90"},
      {"4E4", {"0", "1"}, "    -99.50"},
      {"1E6", {"1", "0", "1"}, "    -99.00"},
      {"2E8", {"1", "1", "1", "1"}, "    -99.16"},
      {"1", {"10001"}, "1000000.00"},
      {"0.5", {"4999.5"}, " 999800.00"},
      {"1", {"9000", "1"}, " 899900.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given + std::string(" ") + c.flows[0]);
    FormDriver run(calculator::MixedStreamForm);
    run.hp.Press(key::Right);
    run.hp.Press(key::Enter);
    run.TypeLines({c.given, std::to_string(c.flows.size())});
    run.TypeLines(c.flows);
    run.hp.Press(key::Enter);
    run.Go();
    std::vector<long double> flows;
    for (const auto& f : c.flows) flows.push_back(std::stold(f));
    const std::string shown = run.FormText(41, 17, 10);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(ShownRateIsRoot(flows, std::stold(c.given), shown)) << shown;
    EXPECT_EQ(run.FormText(38, 19, 20), "    MENU       print");
  }
}

TEST(FormatRealToFit, PlainWhereItFitsElseTheExponentFormThatDoes) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {1610.51, 10, 2, "   1610.51"},      {9999999.99, 10, 2, "9999999.99"},
      {12345678.9, 10, 2, "1.2346E+07"},   {123456789012.0, 10, 2, "1.2346E+11"},
      {999999999999.99, 10, 2, "1.0000E+12"}, {-1234567.89, 10, 2, "-1.235E+06"},
      {2.637e20, 10, 2, "2.6370E+20"},     {-2.637e20, 12, 2, "-2.63700E+20"},
      {1e300, 10, 2, "1.000E+300"},        {123456789.0, 12, 2, "123456789.00"},
      {1234567.0, 6, 2, " 1E+06"},        {std::nan(""), 6, 2, "Undefined"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calculator::FormatRealToFit(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

// On the screen a figure stays in its field; the report keeps the plain form.
TEST(WideFigures, FlowGridCashBudgetAndRatioOnScreenPlainInTheReport) {
  FormDriver grid(calculator::MixedStreamForm);
  grid.hp.Press(key::Enter);
  grid.TypeLines({"10", "6", "123456789012", "2", "3", "4", "-9876543.21", "6"});
  grid.Go();
  EXPECT_EQ(grid.FormText(1, 13, 34), "  1:$1.2346E+11    6:$      6.00  ");
  EXPECT_EQ(grid.FormText(1, 17, 17), "  5:$-9.877E+06  ");

  FormDriver budget;
  TypeLine(budget.hp, "3");
  TypeLine(budget.hp, "999999999999.99");
  TypeLine(budget.hp, "12345678");
  budget.Go([](calculator::Calculator& c) { calculator::CashBudgetForm(c); });
  EXPECT_EQ(budget.FormRow(11), Spaces(12) + "Beginning cash balance:        $1.0000E+12" + Spaces(14));
  EXPECT_EQ(budget.FormRow(14), Spaces(12) + "Minimum cash balance:          $1.2346E+07" + Spaces(14));

  // Current ratio (number 3): 5 / 1E-11 = 5E11.
  FormDriver ratio;
  TypeLine(ratio.hp, "5");
  TypeLine(ratio.hp, "1E-11");
  ratio.Go([](calculator::Calculator& c) { calculator::RatioAnalysisForm(c, 3); });
  EXPECT_EQ(ratio.FormText(45, 14, 24), "5.0000E+11" + Spaces(14));

  FormDriver report(calculator::CapitalBudgetingForm);
  report.TypeLines({"10", "100000000000", "2"});
  report.hp.Press(key::Enter);
  report.TypeLines({"123456789012", "5"});
  report.hp.Press(key::Enter);
  report.hp.Press(key::Right);
  report.hp.Press(key::Enter);
  report.Go();
  ASSERT_TRUE(report.returned);
  const std::vector<std::string> lines = Lines(report.hp.printed);
  ASSERT_GE(lines.size(), 8u + 16u);
  EXPECT_EQ(lines[8 + 9], "            Initial investment:                   $100000000000.00");
  EXPECT_EQ(lines[8 + 14], "            Cash inflow for period   1:            123456789012.00");
  // 123456789012 / 1.1 + 5 / 1.21 - 1E11 = 12,233,444,560.4959 (rational arithmetic).
  EXPECT_EQ(lines[8 + 22], "            Net present value (page 383):         $12233444560.50");
}

}  // namespace
}  // namespace calculator_test
