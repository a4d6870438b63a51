// The six cost of capital problem kinds: after-tax cost of debt, cost of
// preferred stock, cost of common stock by the constant growth model and by
// CAPM, cost of new common stock, and the weighted average cost of capital.
#pragma once

namespace tutor {

struct Tutor;

// Problem numbers of the six kinds (the codes of the letters A to F).
inline constexpr int kAfterTaxCostOfDebtNumber = 65;
inline constexpr int kCostOfPreferredStockNumber = 66;
inline constexpr int kCostOfCommonStockCapmNumber = 67;
inline constexpr int kCostOfCommonStockConstantGrowthNumber = 68;
inline constexpr int kCostOfNewCommonStockNumber = 69;
inline constexpr int kWeightedAverageCostOfCapitalNumber = 70;

// The problem kinds the cost of capital submenu starts.
void AfterTaxCostOfDebt(Tutor& tutor);
void CostOfPreferredStock(Tutor& tutor);
void CostOfCommonStockCapm(Tutor& tutor);
void CostOfCommonStockConstantGrowth(Tutor& tutor);
void CostOfNewCommonStock(Tutor& tutor);
void WeightedAverageCostOfCapital(Tutor& tutor);

// The validity rules of the drawn data: the constant growth solution lies in
// 10 to 30 percent; the new common stock solution in 5 to 40 percent with a
// price below 200.
bool AcceptConstantGrowth(double ks);
bool AcceptNewCommonStock(double po, double kn);

// The weighted average cost of capital: each component rounded half up to
// 2 decimals, the solution their sum. Rates and weights in percent.
struct WaccSolution {
  double weightedDebtCost = 0;
  double weightedPreferredCost = 0;
  double weightedEquityCost = 0;
  double total = 0;
  double exactTotal = 0;  // the parts unrounded
};
WaccSolution SolveWacc(double kd, double kp, double kr, double wi, double wp, double ws, double t);

// The question of all six kinds: question row 13, the question of the
// running problem number on row 14, then the answer entry.
void AskCostOfCapitalQuestion(Tutor& tutor);

}  // namespace tutor
