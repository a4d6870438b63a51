// The two forms of the Valuation menu: the value of a bond (annual or
// semiannual payments, a perpetuity above 99 years) and the value of a
// common stock by the constant growth model.
#pragma once
#include <string>

#include "calculator/forms/valuation_math.h"

namespace calculator {

struct Calculator;

// Runs the bond form to its end. Returns with choiceKey 27 after an ESC in
// its payment selector (the menu above closes as well), with 32 otherwise.
void BondValuationForm(Calculator& calc);
void StockValuationForm(Calculator& calc);

// The printed reports, without the heading.
std::string BondReport(const BondTerms& terms, Outcome outcome, double value);
struct StockTerms {
  double dividend = 0;
  double requiredReturn = 0;
  double growthRate = 0;
};
std::string StockReport(const StockTerms& terms, Outcome outcome, double value);

}  // namespace calculator
