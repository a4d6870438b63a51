/*
 * Drives the bond and stock valuation forms with scripted keys and checks what they leave on the
 * screen or send to the printer. Each run queues its keys first, then calls Go, and only then
 * reads text and attributes by column, row and width. With no key left after a result the form is
 * still open, so returned is false; printing or Esc ends it. Expected values are worked out here
 * or written as literals, not taken from the calculator. The report functions are also called
 * directly for undefined results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculator/forms/valuation_forms.h"
#include "form_drive.h"

namespace calculator_test {
namespace {

// Bond value by discounting each payment on its own: coupons c B (halved
// twice a year) at the end of each period, the par value at the last.
long double BondByPayments(long double par, long double couponPercent, int years, long double requiredPercent,
                           bool annual) {
  // For a 10 % coupon on 1000 and a required 12 %, semiannual payment gives a coupon of 50 and a
  // rate of 0.06 per half year.
  const int perYear = annual ? 1 : 2;
  const long double coupon = par * couponPercent / 100 / perYear;
  const long double i = requiredPercent / 100 / perYear;
  long double value = 0, discount = 1;
  for (int t = 1; t <= years * perYear; ++t) {
    // After step t this is 1 / (1 + i)^t, so the loop leaves the last period's factor for the par
    // value. With 0 years the loop is skipped, the factor stays 1 and the result is the par value.
    discount /= 1 + i;
    value += coupon * discount;
  }
  return value + par * discount;
}

// Keys of the bond form: four figures, then the payment choice.
void BondScript(FormDriver& run, const std::vector<std::string>& figures, bool annual) {
  run.TypeLines(figures);
  // Enter alone takes ANNUAL; Left moves to SEMIANNUAL first.
  if (!annual) run.hp.Press(key::Left);
  run.hp.Press(key::Enter);
}

TEST(BondValuationForm, ScreenAndWorkedExample) {
  FormDriver run(calculator::BondValuationForm);
  // The years are typed as 10.5 but expected as 10.00: the fraction is dropped, and the value
  // below is that of 10 full years.
  BondScript(run, {"1000", "10", "10.5", "12"}, true);
  run.Go();
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(run.FormText(28, 2, 14), "Bond Valuation");
  EXPECT_EQ(run.FormText(57, 1, 9), "Chapter 6");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 208-217");
  EXPECT_EQ(run.FormText(15, 5, 40), "Par value of bond:" + Spaces(11) + "$   1000.00");
  EXPECT_EQ(run.FormText(15, 7, 41), "Coupon rate of bond:" + Spaces(10) + "     10.00%");
  EXPECT_EQ(run.FormText(15, 9, 41), "Years to maturity:" + Spaces(12) + "     10.00 ");
  EXPECT_EQ(run.FormText(15, 11, 41), "Required rate of return:" + Spaces(6) + "     12.00%");
  EXPECT_EQ(run.FormText(15, 13, 46), "Payment:                ANNUAL      semiannual");
  // The chosen word is marked twice, by capitals and by inverse video, so both words' attributes
  // are checked.
  EXPECT_EQ(run.FormAttribute(39, 13), kInverse);
  EXPECT_EQ(run.FormAttribute(51, 13), kNormal);
  // 100 x 5.65022 + 1000 x 0.32197 = 886.996, shown as 887.00.
  EXPECT_EQ(run.FormText(15, 15, 40), "Value of the bond is:" + Spaces(8) + "$    887.00");
  EXPECT_EQ(run.FormAttribute(44, 15), kInverse);
  // This is where "Perpetuity" would stand; a 10-year bond must leave it blank.
  EXPECT_EQ(run.FormText(45, 16, 10), Spaces(10));
  EXPECT_EQ(run.FormText(38, 19, 20), "    MENU       print");

  FormDriver semi(calculator::BondValuationForm);
  BondScript(semi, {"1000", "10", "10", "12"}, false);
  semi.Go();
  EXPECT_EQ(semi.FormText(39, 13, 22), "annual      SEMIANNUAL");
  EXPECT_EQ(semi.FormAttribute(51, 13), kInverse);
  // Twenty payments of 50 at 6 %: 50 x 11.46992 + 1000 x 0.31180 = 885.30.
  EXPECT_EQ(semi.FormText(44, 15, 11), "$    885.30");
}

struct BondCase {
  const char* name;
  std::vector<std::string> figures;  // par, coupon, years, required return
  bool annual;
  std::string shown;                 // at (44,15), 11 columns
  // Whether "Perpetuity" is expected at (45,16), below the value.
  bool perpetuity;
};

// One "$" and ten columns of number fill the 11 columns compared at (44,15).
std::string Money(long double v) { return "$" + Fixed(v, 10); }

TEST(BondValuationForm, ValuesAgainstIndependentFigures) {
  // 99 and 100 years stand on either side of the switch to a perpetuity, whose value is coupon
  // over rate: 1000 x 10 / 12 = 833.33 for both payment choices. At a required 0 % the payments
  // are simply added: 6 x 35 + 1000 = 1210 for the semiannual case. In the first overflow case one
  // coupon, 1E308, still fits a double, but ten discounted ones do not.
  const BondCase cases[] = {
      {"annual", {"1000", "10", "10", "12"}, true, Money(BondByPayments(1000, 10, 10, 12, true)), false},
      {"99 years", {"1000", "10", "99", "12"}, true, Money(BondByPayments(1000, 10, 99, 12, true)), false},
      {"99 years semiannual", {"1000", "10", "99", "12"}, false, Money(BondByPayments(1000, 10, 99, 12, false)),
       false},
      {"perpetuity", {"1000", "10", "100", "12"}, true, "$    833.33", true},
      {"perpetuity semiannual", {"1000", "10", "250", "12"}, false, "$    833.33", true},
      {"zero coupon", {"1000", "0", "10", "12"}, true, Money(BondByPayments(1000, 0, 10, 12, true)), false},
      {"0 years", {"1000", "10", "0", "12"}, true, "$   1000.00", false},
      {"required 0: the payments' sum", {"1000", "10", "10", "0"}, true, "$   2000.00", false},
      {"required 0 semiannual", {"1000", "7", "3", "0"}, false, "$   1210.00", false},
      {"negative required return", {"500", "8", "20", "-5"}, true, Money(BondByPayments(500, 8, 20, -5, true)),
       false},
      {"semiannual 150 %", {"1000", "10", "5", "150"}, false, Money(BondByPayments(1000, 10, 5, 150, false)), false},
      {"perpetuity at 0", {"1000", "10", "100", "0"}, true, "  Undefined", true},
      {"overflow", {"1E300", "1E10", "10", "10"}, true, "   Overflow", false},
      {"overflow near -100 %", {"1000", "10", "99", "-99.9999"}, true, "   Overflow", false},
  };
  for (const BondCase& c : cases) {
    SCOPED_TRACE(c.name);
    FormDriver run(calculator::BondValuationForm);
    BondScript(run, c.figures, c.annual);
    run.Go();
    // A failed ASSERT leaves the whole test, so the cases after it are not run; the EXPECT lines
    // below let the loop go on.
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.FormText(44, 15, 11), c.shown);
    EXPECT_EQ(run.FormText(45, 16, 10), c.perpetuity ? "Perpetuity" : Spaces(10));
  }
}

TEST(BondValuationForm, RefusedFiguresAndEsc) {
  FormDriver years(calculator::BondValuationForm);
  // The script stops after the refused figure, so the message and the emptied field are still
  // there to be read.
  years.TypeLines({"1000", "10", "-1"});
  years.Go();
  EXPECT_EQ(years.FormText(60, 9, 7), "Invalid");
  EXPECT_EQ(years.FormText(45, 9, 10), Spaces(10));

  FormDriver rate(calculator::BondValuationForm);
  // -100 and -150 are both refused at the same field: at -100 % a yearly discount would divide by
  // 1 + i = 0. The 12 that follows is taken and must also clear "Invalid".
  rate.TypeLines({"1000", "10", "10", "-100", "-150", "12"});
  rate.Go();
  EXPECT_EQ(rate.FormText(45, 11, 11), "     12.00%");
  EXPECT_EQ(rate.FormText(60, 11, 7), "       ");

  FormDriver esc(calculator::BondValuationForm);
  esc.TypeLines({"1000", "10", "10", "12"});
  // Esc is pressed at the payment choice, before any value is shown.
  esc.hp.Press(key::Esc);
  esc.Go();
  EXPECT_TRUE(esc.returned);
  // 27 is the key code of Esc.
  EXPECT_EQ(esc.calc.choices.choiceKey, 27);
}

TEST(BondReport, AnnualLineByLine) {
  FormDriver run(calculator::BondValuationForm);
  BondScript(run, {"1000", "10", "10", "12"}, true);
  // Right moves from MENU to print, and Enter there prints and ends the form.
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.Go();
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                    {"                                Bond Valuation",
                     "       Chapter 6                                       Pages 208-217",
                     "",
                     "",
                     "                   Par value of bond:           $     1000.00",
                     "",
                     "                   Coupon rate of bond:                 10.00 %",
                     "",
                     "                   Years to maturity:                   10.00",
                     "",
                     "                   Required rate of return:             12.00 %",
                     "",
                     "                   Payment period:                     Annual",
                     "",
                     "                   Value of bond is:            $      887.00",
                     "",
                     "",
                     ""});
}

TEST(BondReport, PerpetuityAndUndefined) {
  calculator::BondTerms t;
  t.parValue = 1000;
  t.couponRate = 10;
  // No perpetuity flag is passed to the report, so its extra line has to follow from the terms.
  t.years = 100;
  t.requiredReturn = 0;
  t.annualPayment = false;
  std::vector<std::string> lines = Lines(calculator::BondReport(t, calculator::Outcome::Undefined, 0));
  // Must be an ASSERT, as the indexes below would run past a shorter list. The perpetuity line
  // makes this one longer than the 18 lines of the annual report.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[12], "                   Payment period:                  Semiannual");
  // The word replaces both the "$" and the amount; the 0 passed as value must not appear.
  EXPECT_EQ(lines[14], "                   Value of bond is:             " + Spaces(3) + "Undefined");
  EXPECT_EQ(lines[16], "                        This is a perpetuity calculation!");
}

TEST(StockValuationForm, ScreenAndWorkedExample) {
  FormDriver run(calculator::StockValuationForm);
  // 1.50 / (0.15 - 0.07) = 18.75. There is no payment choice here, so the print bar follows the
  // third figure.
  run.TypeLines({"1.50", "15", "7"});
  run.Go();
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(run.FormText(27, 2, 15), "Stock Valuation");
  EXPECT_EQ(run.FormText(57, 1, 9), "Chapter 6");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 217-228");
  EXPECT_EQ(run.FormText(10, 4, 50), "Constant growth model" + Spaces(21) + "Page 222");
  EXPECT_EQ(run.FormText(5, 8, 50), "Annual dividends per share:" + Spaces(12) + "$      1.50");
  EXPECT_EQ(run.FormText(5, 10, 52), "Required return:" + Spaces(24) + "     15.00 %");
  EXPECT_EQ(run.FormText(5, 12, 52), "Growth rate:" + Spaces(28) + "      7.00 %");
  EXPECT_EQ(run.FormText(5, 16, 60), "Value of common stock is:" + Spaces(14) + "$     18.75 per share");
  EXPECT_EQ(run.FormAttribute(44, 16), kInverse);
  EXPECT_EQ(run.FormText(38, 19, 20), "    MENU       print");
}

TEST(StockValuationForm, ValuesAgainstIndependentFigures) {
  struct Case {
    const char* name;
    std::vector<std::string> figures;
    std::string shown;  // at (44,16), 21 columns
  };
  // The rates are in percent, hence the factor 100: 2.25 x 100 / (12.5 - 4) = 26.47. "$", ten
  // columns and " per share" make up the 21 compared.
  auto perShare = [](long double d, long double ks, long double g) {
    return "$" + Fixed(d * 100 / (ks - g), 10) + " per share";
  };
  // Only a return equal to the growth rate is undefined; growth above it gives a plain negative
  // value, 2 x 100 / (5 - 10) = -40. The ten spaces after "Undefined" and "Overflow" check that
  // "per share" is left out. The overflow case would come to 1E312.
  const Case cases[] = {
      {"growth", {"2.25", "12.5", "4"}, perShare(2.25L, 12.5L, 4)},
      {"no growth", {"3", "10", "0"}, perShare(3, 10, 0)},
      {"decline", {"3", "10", "-5"}, perShare(3, 10, -5)},
      {"growth above the return: negative", {"2", "5", "10"}, "$    -40.00 per share"},
      {"return equal to growth", {"1.50", "7", "7"}, "  Undefined" + Spaces(10)},
      {"overflow", {"1E300", "1E-10", "0"}, "   Overflow" + Spaces(10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormDriver run(calculator::StockValuationForm);
    run.TypeLines(c.figures);
    run.Go();
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.FormText(44, 16, 21), c.shown);
  }
}

TEST(StockReport, LineByLine) {
  FormDriver run(calculator::StockValuationForm);
  run.TypeLines({"1.50", "15", "7"});
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.Go();
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                    {"                               Stock Valuation",
                     "       Chapter 6                                       Pages 217-228",
                     "",
                     "",
                     "                Constant growth model         Page 222",
                     "",
                     "",
                     "            Annual dividends per share:           $        1.50",
                     "",
                     "            Required return:                       " + Spaces(7) + "15.00 %",
                     "",
                     "            Growth rate:                           " + Spaces(8) + "7.00 %",
                     "",
                     "",
                     "            Value of common stock is:             $       18.75 per share",
                     "",
                     ""});
  // Return and growth are both 7, the case with a zero divisor. The outcome is handed in, so this
  // checks the report's wording and not the calculation.
  calculator::StockTerms t{1.5, 7, 7};
  std::vector<std::string> lines = Lines(calculator::StockReport(t, calculator::Outcome::Undefined, 0));
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[14], "            Value of common stock is:              " + Spaces(3) + "Undefined");
}

}  // namespace
}  // namespace calculator_test
