// The grade of a recorded answer against the shown solutions, the exact
// solution and the tolerance, with the figures worked out here in whole
// cents and fractions.
#include "tutor/practice_grade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The result word as a string, so that a failure shows it.
std::string GradeAnswer(std::string_view answer, std::string_view calculator, std::string_view table,
                        double exact, double tolerance) {
  return std::string(tutor::GradeAnswer(answer, calculator, table, exact, tolerance));
}

// The seed-2026 example: the present value of 43,000 due in 7 years at 10 %.
// Exact: 43,000 x 10^7 / 11^7. Calculator: the factor 10^7 / 11^7 rounded
// half up to 5 places; table: to 3 places. All in cents.
struct PresentValueExample {
  int64_t exactCentsTimes1000;  // the exact value in thousandths of a cent
  int64_t calculatorCents;
  int64_t tableCents;
};
PresentValueExample WorkedExample() {
  const int64_t eleven7 = 19487171;  // 11^7
  const int64_t ten7 = 10000000;
  PresentValueExample e;
  e.exactCentsTimes1000 = 43000LL * 100 * 1000 * ten7 / eleven7;
  const int64_t factor5 = (2 * 100000 * ten7 / eleven7 + 1) / 2;  // in 1/100,000
  const int64_t factor3 = (2 * 1000 * ten7 / eleven7 + 1) / 2;    // in 1/1,000
  e.calculatorCents = 43000 * factor5 / 1000;                      // 43,000 x f / 10^5, in cents
  e.tableCents = 43000 * factor3 / 10;
  return e;
}

std::string Figure(int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(std::llabs(cents) / 100),
                static_cast<long long>(std::llabs(cents) % 100));
  return text;
}

TEST(PracticeGrade, TheWorkedExampleGradesAllThreeSolutions) {
  const PresentValueExample e = WorkedExample();
  ASSERT_EQ(Figure(e.calculatorCents), "22065.88");
  ASSERT_EQ(Figure(e.tableCents), "22059.00");
  const double exact = static_cast<double>(e.exactCentsTimes1000) / 100000;
  ASSERT_EQ(Figure((e.exactCentsTimes1000 + 500) / 1000), "22065.80");
  const std::string c = Figure(e.calculatorCents), t = Figure(e.tableCents);

  struct Case {
    std::string answer;
    double tolerance;
    std::string_view result;
  };
  const Case cases[] = {
      {c, 0.1, "equal"},
      {t, 0.1, "equal"},
      {"22065.80", 0.1, "close"},       // the exact value to the cent
      {"22062.00", 0, "close"},         // between the table and the calculator
      {"22058.99", 0, "not equal"},     // a cent beyond either end
      {"22065.89", 0, "not equal"},
      // 0.1 % of 22,065.88 is 22.06588: 22,087.94 lies within, .95 not.
      {"22087.94", 0.1, "close"},
      {"22087.95", 0.1, "not equal"},
      {"22043.82", 0.1, "close"},       // 22,065.88 - 22.06 (the span ends at 22,059)
      {"22036.00", 0.1, "not equal"},
      {"22500.00", 5, "close"},         // a tolerance of 5 %
      {"", 0.1, "left with ESC"},
      {"abc", 0.1, "not equal"},
      {"22065.8", 0.1, "close"},        // one place: 22,065.80
  };
  for (const Case& k : cases)
    EXPECT_EQ(GradeAnswer(k.answer, c, t, exact, k.tolerance), k.result) << k.answer << " at " << k.tolerance;
}

TEST(PracticeGrade, ASmallDifferenceOfLargeFiguresIsJudgedByTheSpan) {
  // An NPV: the 5-place factors give 12.34, the unrounded ones 20.00 (far
  // more than 0.1 % apart); an answer worked with a financial calculator
  // (19.99) is close, one outside the span is not.
  EXPECT_EQ(GradeAnswer("19.99", "12.34", "", 20.0, 0.1), "close");
  // The span's end at the exact solution widened by half a cent.
  EXPECT_EQ(GradeAnswer("20.01", "12.34", "", 20.006, 0.1), "close");
  EXPECT_EQ(GradeAnswer("20.01", "12.34", "", 20.004, 0.1), "not equal");
  EXPECT_EQ(GradeAnswer("20.02", "12.34", "", 20.006, 0.1), "not equal");
  EXPECT_EQ(GradeAnswer("12.34", "12.34", "", 20.0, 0.1), "equal");
  // Negative figures, and a kind without a table solution.
  EXPECT_EQ(GradeAnswer("-150.00", "-150.00", "", -149.9, 0), "equal");
  EXPECT_EQ(GradeAnswer("-149.90", "-150.00", "", -149.9, 0), "close");
  EXPECT_EQ(GradeAnswer("-149.00", "-150.00", "", -149.9, 0), "not equal");
  EXPECT_EQ(GradeAnswer("0.00", "0.00", "", 0.0, 0.1), "equal");
  // No exact solution known: the shown ones alone.
  EXPECT_EQ(GradeAnswer("10.05", "10.00", "10.10", std::nan(""), 0), "close");
  EXPECT_EQ(GradeAnswer("10.20", "10.00", "10.10", std::nan(""), 0), "not equal");
  // A solution of stars (too wide for its field) takes no part.
  EXPECT_EQ(GradeAnswer("100.00", "*********", "", 100.0, 0.1), "close");
  EXPECT_EQ(GradeAnswer("100.00", "*********", "", std::nan(""), 0.1), "not equal");
}

}  // namespace
