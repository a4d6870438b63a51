// The four valuation problem kinds: the value of a conventional bond, the
// approximate yield to maturity of a bond, and the value of a common stock
// under constant growth and under two-stage (variable) growth.
#pragma once

namespace tutor {

struct Tutor;

// Problem numbers of the four kinds.
inline constexpr int kBondValueNumber = 42;
inline constexpr int kStockValueConstantGrowthNumber = 45;
inline constexpr int kStockValueVariableGrowthNumber = 97;
inline constexpr int kApproximateYieldToMaturityNumber = 100;

// The par value of the bond in both bond kinds.
inline constexpr double kBondParValue = 1000;

// The problem kinds the valuation submenu starts.
void BondValue(Tutor& tutor);
void ApproximateYieldToMaturity(Tutor& tutor);
void StockValueConstantGrowth(Tutor& tutor);
void StockValueVariableGrowth(Tutor& tutor);

// The question of all four kinds: question row 13 (15 for the bond value and
// the variable growth kinds), the question one row below it, the answer entry.
void AskValuationQuestion(Tutor& tutor);

// Bond value with the 5-place factors of the required return and term, and
// with the same factors rounded to 3 places.
struct BondSolution {
  double pvif = 0;
  double pvifa = 0;
  double calculatorSolution = 0;
  double tableSolution = 0;
  double exactSolution = 0;  // with unrounded factors
};
// requiredReturn in percent (at least 1), years whole, interest in dollars.
BondSolution SolveBondValue(double par, double years, double requiredReturn, double interest);

// The approximate yield in percent: ((M - Bo) / n + I) / ((M + Bo) / 2) x 100.
// Needs n > 0 and M + Bo > 0; the drawn data always give that.
double ApproximateYield(double par, double price, double interest, double years);

// The constant growth draw is kept when Ks exceeds g by more than 2 and the
// price D1 / ((Ks - g) / 100) lies in 5 to 625.
bool AcceptGrowthPair(double growth, double requiredReturn);
bool AcceptConstantGrowthPrice(double price);
// The variable growth draw is kept when g1 > g2 and Ks > g2, so the price at
// the horizon has a positive divisor.
bool AcceptVariableGrowth(double requiredReturn, double growth1, double growth2);

// The two-stage growth model: the dividends of years 1..N grow at g1 and are
// discounted with 5-place factors (and with 3-place factors for the table
// solution); from year N + 1 on they grow at g2 for ever.
struct VariableGrowthSolution {
  static constexpr int kMaxYears = 42;
  int years = 0;
  double dividends[kMaxYears + 1] = {};  // entry i is the dividend of year i
  double firstPeriodValue = 0;
  double firstPeriodTableValue = 0;
  double nextDividend = 0;
  double horizonPrice = 0;
  double horizonFactor = 0;  // PresentValueFactor(Ks, N)
  double horizonPriceValue = 0;
  double calculatorSolution = 0;
  double tableSolution = 0;
  double exactSolution = 0;  // with unrounded factors
};
// Years are cut to 1..kMaxYears; needs Ks > g2 (AcceptVariableGrowth).
VariableGrowthSolution SolveVariableGrowth(double currentDividend, double requiredReturn,
                                           double growth1, int years, double growth2);

}  // namespace tutor
