/*
 * Takes the figures of a bond or a share from the screen field by field, has them valued, shows
 * the result and offers it as a printed report. Each form fills a terms structure, gets back an
 * Outcome and a value, and hands that same pair to the screen and to the report builder, so both
 * show one result. The value counts only when the Outcome is Ok; otherwise a word stands in its
 * place.
 */
#include "valuation_forms.h"

#include <cmath>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/form_entry.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

// A NaN is refused as well, since its comparison with 0 is false.
bool NotNegative(double v) { return v >= 0; }

// A percent field whose blank keeps its "%" after the value: "          %".
double ReadRateWithSign(Calculator& calc, int row, bool (*accept)(double)) {
  InverseColours(calc);
  WriteAt(calc, 45, row, "          %");
  double v = ReadAcceptedNumber(calc, 45, row, accept);
  // A value ten columns wide ends at column 54, so the percent sign at 55 stays when the figure is
  // rewritten.
  WriteAt(calc, 45, row, FormatRealToFit(v, 10, 2));
  return v;
}

// The test for the coupon rate, which has no limit here: zero and negative rates go through.
bool AnyNumber(double) { return true; }

// A money result at (44, row): "$" and the value, or the outcome's word in
// the value's place.
void ShowMoneyValue(Calculator& calc, int row, Outcome outcome, double value) {
  WriteAt(calc, 44, row, (outcome == Outcome::Ok ? "$" : " ") + FieldValueOrWord(outcome, value, 10));
}

}  // namespace

// Repeats the IsPerpetuity test that BondValue uses, so the note at the end appears just when the
// bond was treated as a perpetuity.
std::string BondReport(const BondTerms& t, Outcome outcome, double value) {
  ReportText r;
  r.Line("                                Bond Valuation");
  r.Line("       Chapter 6                                       Pages 208-217", 2);
  r.Line("                   Par value of bond:           $" + FormatReal(t.parValue, 12, 2), 1);
  r.Line("                   Coupon rate of bond:          " + FormatReal(t.couponRate, 12, 2) + " %", 1);
  r.Line("                   Years to maturity:            " + FormatReal(t.years, 12, 2), 1);
  r.Line("                   Required rate of return:      " + FormatReal(t.requiredReturn, 12, 2) + " %", 1);
  r.Line(std::string("                   Payment period:                  ") +
             (t.annualPayment ? "   Annual" : "Semiannual"),
         1);
  r.Line(MoneyLineOrWord("                   Value of bond is:            $", outcome, value), 1);
  if (IsPerpetuity(t.years)) r.Line("                        This is a perpetuity calculation!");
  r.Empty(2);
  return r.Text();
}

// Reads the terms from top to bottom with the payment period last; leaving at that selector skips
// the valuation and the report.
void BondValuationForm(Calculator& calc) {
  OpenWorkArea(calc);
  WriteTexts(calc, {{28, 2, "Bond Valuation"},
                    {57, 1, "Chapter 6"},
                    {55, 2, "Pages 208-217"},
                    {15, 5, "Par value of bond:"},
                    {15, 7, "Coupon rate of bond:"},
                    {15, 9, "Years to maturity:"},
                    {15, 11, "Required rate of return:"},
                    {15, 13, "Payment:                ANNUAL      semiannual"},
                    {15, 15, "Value of the bond is:"}});

  BondTerms t;
  t.parValue = ReadMoneyField(calc, 5);
  t.couponRate = ReadRateWithSign(calc, 7, AnyNumber);
  // Years: the whole part of a count that cannot be below 0.
  InverseColours(calc);
  WriteAt(calc, 45, 9, std::string(10, ' '));
  // The test sees the number before it is cut, so -0.5 is refused rather than turned into 0. An
  // entry of 99.9 becomes 99 and still has a maturity; 100 is the first count valued as a
  // perpetuity.
  t.years = std::trunc(ReadAcceptedNumber(calc, 45, 9, NotNegative));
  WriteAt(calc, 45, 9, FormatRealToFit(t.years, 10, 2));
  t.requiredReturn = ReadRateWithSign(calc, 11, RateAboveMinus100);

  bool annual = true;
  // The key left by the selector is not reset on this way out: the menu loop that started the form
  // reads it and closes on ESC.
  if (!ChooseBetween(calc, 13, {39, "annual", "ANNUAL", 51, "semiannual", "SEMIANNUAL"}, annual)) return;
  t.annualPayment = annual;

  // BondValue writes here only when it returns Ok, so the variable needs a value of its own for
  // the calls below.
  double value = 0;
  const Outcome outcome = BondValue(t, value);
  InverseColours(calc);
  ShowMoneyValue(calc, 15, outcome, value);
  if (IsPerpetuity(t.years)) WriteAt(calc, 45, 16, "Perpetuity");
  NormalColours(calc);

  // Gives the key and the print choice known values after the payment selector and before the
  // print step.
  calc.choices.choiceKey = platform::ascii::Space;
  calc.choices.printChosen = false;
  PrintOnRequestAndClose(calc, BondReport(t, outcome, value));
}

std::string StockReport(const StockTerms& t, Outcome outcome, double value) {
  ReportText r;
  r.Line("                               Stock Valuation");
  r.Line("       Chapter 6                                       Pages 217-228", 2);
  r.Line("                Constant growth model         Page 222", 2);
  r.Line("            Annual dividends per share:           $" + FormatReal(t.dividend, 12, 2), 1);
  r.Line("            Required return:                       " + FormatReal(t.requiredReturn, 12, 2) + " %", 1);
  r.Line("            Growth rate:                           " + FormatReal(t.growthRate, 12, 2) + " %", 2);
  // The unit follows only a real figure; after a word such as the one for an undefined result it
  // would make no sense.
  r.Line(MoneyLineOrWord("            Value of common stock is:             $", outcome, value) +
             (outcome == Outcome::Ok ? " per share" : ""),
         2);
  return r.Text();
}

void StockValuationForm(Calculator& calc) {
  OpenWorkArea(calc);
  WriteTexts(calc, {{27, 2, "Stock Valuation"},
                    {57, 1, "Chapter 6"},
                    {55, 2, "Pages 217-228"},
                    {10, 4, "Constant growth model"},
                    {52, 4, "Page 222"},
                    {5, 8, "Annual dividends per share:"},
                    {5, 10, "Required return:"},
                    {5, 12, "Growth rate:"}});

  StockTerms t;
  t.dividend = ReadMoneyField(calc, 8);
  t.requiredReturn = ReadPercentField(calc, 10);
  t.growthRate = ReadPercentField(calc, 12);

  double value = 0;
  const Outcome outcome = StockValue(t.dividend, t.requiredReturn, t.growthRate, value);
  NormalColours(calc);
  WriteAt(calc, 5, 16, "Value of common stock is:");
  InverseColours(calc);
  ShowMoneyValue(calc, 16, outcome, value);
  // Written at the cursor, so it must come straight after the value for the two to read as one
  // line.
  if (outcome == Outcome::Ok) calc.screen.Write(" per share");
  NormalColours(calc);

  PrintOnRequestAndClose(calc, StockReport(t, outcome, value));
}

}  // namespace calculator
