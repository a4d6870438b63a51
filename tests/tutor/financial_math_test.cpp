#include "tutor/financial_math.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/headless_backend.h"
#include "toolkit/toolkit.h"

namespace {

struct FactorCase {
  const char* name;
  std::function<double()> compute;
  double expected;
};

TEST(FinancialMath, FactorsAcrsAndBookValue) {
  const FactorCase cases[] = {
      {"PVIF 10% 5", [] { return tutor::PresentValueFactor(10, 5); }, 0.62092},
      {"FVIF 10% 5", [] { return tutor::FutureValueFactor(10, 5); }, 1.61051},
      {"PVIFA 10% 5", [] { return tutor::AnnuityPresentValueFactor(10, 5); }, 3.79079},
      {"FVIFA 10% 5", [] { return tutor::AnnuityFutureValueFactor(10, 5); }, 6.10510},
      {"round3 PVIF", [] { return tutor::Round3(tutor::PresentValueFactor(10, 5)); }, 0.621},
      {"round3 FVIF", [] { return tutor::Round3(tutor::FutureValueFactor(10, 5)); }, 1.611},
      {"round3 PVIFA", [] { return tutor::Round3(tutor::AnnuityPresentValueFactor(10, 5)); },
       3.791},
      {"round3 FVIFA", [] { return tutor::Round3(tutor::AnnuityFutureValueFactor(10, 5)); }, 6.105},
      {"PVIF 8% 3", [] { return tutor::PresentValueFactor(8, 3); }, 0.79383},
      {"FVIF 0 years", [] { return tutor::FutureValueFactor(12, 0); }, 1.0},
      {"round5 half up", [] { return tutor::Round5(0.123455); }, 0.12346},
      // Exact halves that the floating product lands just below.
      {"FVIF 15% 3 = 1.520875", [] { return tutor::FutureValueFactor(15, 3); }, 1.52088},
      {"FVIFA 15% 4 = 4.993375", [] { return tutor::AnnuityFutureValueFactor(15, 4); }, 4.99338},
      {"round3 half up", [] { return tutor::Round3(0.6205); }, 0.621},
      {"ACRS 5-year, year 6", [] { return tutor::AcrsDepreciation(10000, 5, 6); }, 500},
      {"ACRS 5-year, year 7", [] { return tutor::AcrsDepreciation(10000, 5, 7); }, 0},
      {"ACRS 4-year class", [] { return tutor::AcrsDepreciation(10000, 4, 1); }, 0},
      {"ACRS year truncated", [] { return tutor::AcrsDepreciation(10000, 7.9, 2.7); }, 2500},
      {"ACRS year 0", [] { return tutor::AcrsDepreciation(10000, 3, 0); }, 0},
      {"book value 3-year after 2", [] { return tutor::BookValue(10000, 3, 2); }, 2200},
      {"book value after 0 years", [] { return tutor::BookValue(10000, 7, 0); }, 10000},
      {"book value fully depreciated", [] { return tutor::BookValue(12345.67, 5, 6); }, 0},
      {"book value past the class", [] { return tutor::BookValue(12345.67, 3, 9); }, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.compute(), c.expected, 1e-9) << c.name;
}

TEST(FinancialMath, SevenYearScheduleEndsAtZero) {
  platform::HeadlessPlatform hp;
  toolkit::Toolkit tk(hp);
  tutor::ShowBookValueSchedule(tk, 5, 10000, 7, " FOR NEW ASSET");
  EXPECT_EQ(hp.Row(5).find("BOOK VALUE SCHEDULE FOR NEW ASSET"), 23u);
  EXPECT_EQ(hp.Text(21, 6, 40), "YR  YEAR DEPREC  ACC. DEPREC  BOOK VALUE");
  EXPECT_EQ(hp.Text(21, 7, 39), " 1     1400.00      1400.00     8600.00");
  // Eight lines, the last on row 14; nothing below it.
  EXPECT_EQ(hp.Text(21, 14, 39), " 8      400.00     10000.00        0.00");
  EXPECT_EQ(hp.Text(1, 15, 80), std::string(80, ' '));
}

TEST(FinancialMath, ThreeYearScheduleHasFourLines) {
  platform::HeadlessPlatform hp;
  toolkit::Toolkit tk(hp);
  tutor::ShowBookValueSchedule(tk, 3, 5000, 3, "");
  EXPECT_EQ(hp.Text(21, 5, 39), " 1     1650.00      1650.00     3350.00");
  EXPECT_EQ(hp.Text(21, 8, 39), " 4      350.00      5000.00        0.00");
  EXPECT_EQ(hp.Text(1, 9, 80), std::string(80, ' '));
}

}  // namespace
