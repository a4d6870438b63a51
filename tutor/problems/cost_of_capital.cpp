#include "cost_of_capital.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"
#include "tutor/problem_run.h"
#include "tutor/problem_screen.h"
#include "tutor/random.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using toolkit::FormatNumber;


// Every label at labelColumn - k (ShowLabels), every value at valueColumn + k
// on the same rows, formatted in 9 columns with 2 decimals.
void ShowValues(Tutor& tutor, int k, int firstRow, std::initializer_list<double> values) {
  int row = firstRow;
  for (double v : values)
    toolkit::WriteAt(tutor.tk, tutor.tk.display.valueColumn + k, row++, FormatNumber(v, 9, 2));
}

std::string_view QuestionOf(int problemNumber) {
  switch (problemNumber) {
    case kAfterTaxCostOfDebtNumber: return "CALCULATE THE AFTER-TAX COST OF DEBT";
    case kCostOfPreferredStockNumber: return "CALCULATE THE COST OF PREFERRED STOCK";
    case kCostOfCommonStockCapmNumber:
    case kCostOfCommonStockConstantGrowthNumber: return "CALCULATE THE COST OF COMMON STOCK";
    case kCostOfNewCommonStockNumber: return "CALCULATE THE COST OF NEW COMMON STOCK";
    case kWeightedAverageCostOfCapitalNumber:
      return "CALCULATE THE WEIGHTED AVERAGE COST OF CAPITAL (WACC)";
    default: return "";
  }
}

// The frame's pieces every kind of this topic shares.
class CostOfCapitalProblem : public Problem {
 public:
  void AskQuestion(Tutor& tutor) override { AskCostOfCapitalQuestion(tutor); }
};

double DrawNormal(Tutor& tutor, double low, double high, double mean, double deviation) {
  return RandomNormalInRange(tutor.random, low, high, mean, deviation);
}

// 1. After-tax cost of debt.
class AfterTaxCostOfDebtProblem : public CostOfCapitalProblem {
 public:
  int Number() const override { return kAfterTaxCostOfDebtNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "AFTER-TAX COST OF DEBT", 2,
               {{4, "PRE-TAX COST OF DEBT (Kd)."}, {5, "TAX RATE (T).............."}});
  }
  void GenerateData(Tutor& tutor) override {
    kd = RoundToPlaces(Draw(tutor, 8, 32), 0) / 2;
    t = 40;
  }
  void ShowDataValues(Tutor& tutor) override { ShowValues(tutor, 2, 4, {kd, t}); }
  void ComputeSolution(Tutor& tutor) override {
    tutor.problem.calculatorSolution = kd * (1 - t / 100);
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    StartDetail(tutor, *this, 7);
    double ki = tutor.problem.calculatorSolution;
    toolkit::WriteAt(tutor.tk, 3, 9, "   Ki     =    Kd    *  (1 - TAX RATE)");
    toolkit::WriteAt(tutor.tk, 3, 10, F(ki, 7, 2) + "%  = " + F(kd, 7, 2) + "% *  (1 -   0.40  )");
    toolkit::PressAnyKey(tutor.tk);
  }
  double kd = 0, t = 40;
};

// 2. Cost of preferred stock.
class CostOfPreferredStockProblem : public CostOfCapitalProblem {
 public:
  int Number() const override { return kCostOfPreferredStockNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "COST OF PREFERRED STOCK", 3,
               {{4, "NET PROCEEDS (Np)..........."}, {5, "ANNUAL DOLLAR DIVIDEND (Dp)."}});
  }
  void GenerateData(Tutor& tutor) override {
    np = RoundToPlaces(Draw(tutor, 40, 160), 0);
    dp = RoundToPlaces(Draw(tutor, 4, 20), 0) / 2;
  }
  void ShowDataValues(Tutor& tutor) override { ShowValues(tutor, 3, 4, {np, dp}); }
  void ComputeSolution(Tutor& tutor) override {
    tutor.problem.calculatorSolution = dp * 100 / np;
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    StartDetail(tutor, *this, 7);
    toolkit::Toolkit& tk = tutor.tk;
    double kp = tutor.problem.calculatorSolution;
    toolkit::WriteAt(tk, 6, 9, "Dp");
    Rule(tk, 3, 10, 7);
    toolkit::WriteAt(tk, 11, 10, "= Kp");
    toolkit::WriteAt(tk, 6, 11, "Np");
    toolkit::WriteAt(tk, 3, 13, F(dp, 7, 2));
    Rule(tk, 3, 14, 7);
    toolkit::WriteAt(tk, 11, 14, "= " + T(kp / 100, 6, 4) + " OR " + T(kp, 6, 2) + "%");
    toolkit::WriteAt(tk, 3, 15, F(np, 7, 2));
    toolkit::PressAnyKey(tk);
  }
  double np = 0, dp = 0;
};

// 3. Cost of common stock by the capital asset pricing model.
class CostOfCommonStockCapmProblem : public CostOfCapitalProblem {
 public:
  int Number() const override { return kCostOfCommonStockCapmNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "CAPITAL ASSET PRICING MODEL (CAPM)", 5,
               {{4, "RISK FREE RATE OF RETURN (Rf)..."},
                {5, "BETA COEFFICIENT (b)............"},
                {6, "RETURN ON MARKET PORTFOLIO (Km)."}});
  }
  void GenerateData(Tutor& tutor) override {
    rf = RoundToPlaces(DrawNormal(tutor, 5, 12, 8, 1), 2);
    double x = DrawNormal(tutor, 0, 1.38628, 0.69314, 0.2773);
    b = RoundToPlaces(std::exp(x - 0.69314), 2);
    km = RoundToPlaces(DrawNormal(tutor, 8, 20, 12, 1.5), 2);
  }
  void ShowDataValues(Tutor& tutor) override { ShowValues(tutor, 5, 4, {rf, b, km}); }
  void ComputeSolution(Tutor& tutor) override {
    tutor.problem.calculatorSolution = rf + b * (km - rf);
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    toolkit::InitDisplay(tutor.tk);
    StartDetail(tutor, *this, 8);
    double ks = tutor.problem.calculatorSolution;
    toolkit::WriteAt(tutor.tk, 3, 10, "  Ks   =   Rf   + [  b   * (  Km   -   Rf  ) ]");
    toolkit::WriteAt(tutor.tk, 3, 12,
                     F(ks, 5, 2) + "% = " + F(rf, 5, 2) + "% + [" + F(b, 5, 2) + " * (" +
                         F(km, 5, 2) + "% - " + F(rf, 5, 2) + "%) ]");
    toolkit::PressAnyKey(tutor.tk);
  }
  double rf = 0, b = 0, km = 0;
};

// 4. Cost of common stock by the constant growth model; the data are drawn
// again until the solution lies in 10 to 30 percent.
class CostOfCommonStockConstantGrowthProblem : public CostOfCapitalProblem {
 public:
  int Number() const override { return kCostOfCommonStockConstantGrowthNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "COST OF COMMON STOCK - CONSTANT GROWTH", 9,
               {{4, "PER SHARE DIVIDEND, END-OF-YEAR 1 (D1).."},
                {5, "VALUE OF COMMON STOCK (Po).............."},
                {6, "CONSTANT RATE OF GROWTH IN DIVIDENDS (g)"}});
  }
  void GenerateData(Tutor& tutor) override {
    do {
      po = RoundToPlaces(Draw(tutor, 5, 625), 0);
      g = RoundToPlaces(Draw(tutor, 2, 10), 0);
      d1 = RoundToPlaces(Draw(tutor, 1, 12.5), 1);
      ks = d1 * 100 / po + g;
    } while (!AcceptConstantGrowth(ks));
    tutor.problem.calculatorSolution = ks;
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowDataValues(Tutor& tutor) override { ShowValues(tutor, 9, 4, {d1, po, g}); }
  void ShowSolutionDetail(Tutor& tutor) override {
    StartDetail(tutor, *this, 8);
    toolkit::Toolkit& tk = tutor.tk;
    toolkit::WriteAt(tk, 6, 10, "D1");
    Rule(tk, 3, 11, 7);
    toolkit::WriteAt(tk, 11, 11, "+   g   =   Ks");
    toolkit::WriteAt(tk, 6, 12, "Po");
    toolkit::WriteAt(tk, 3, 14, F(d1, 7, 2));
    Rule(tk, 3, 15, 7);
    toolkit::WriteAt(tk, 11, 15,
                     "+ " + F(g / 100, 4, 2) + "  = " + T(ks / 100, 6, 4) + " OR " + T(ks, 6, 2) + "%");
    toolkit::WriteAt(tk, 3, 16, F(po, 7, 2));
    toolkit::PressAnyKey(tk);
  }
  double d1 = 0, po = 0, g = 0, ks = 0;
};

// 5. Cost of new common stock; drawn again until 5 <= Kn <= 40 and Po < 200.
class CostOfNewCommonStockProblem : public CostOfCapitalProblem {
 public:
  int Number() const override { return kCostOfNewCommonStockNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "COST OF NEW COMMON STOCK", 9,
               {{4, "VALUE OF COMMON STOCK (Po).............."},
                {5, "PER SHARE DIVIDEND, END-OF-YEAR 1 (D1).."},
                {6, "CONSTANT RATE OF GROWTH IN DIVIDENDS (g)"},
                {7, "FLOTATION COST ($)......................"},
                {8, "UNDERPRICING COST ($)..................."}});
  }
  void GenerateData(Tutor& tutor) override {
    for (;;) {
      po = RoundToPlaces(Draw(tutor, 5, 625), 0);
      g = RoundToPlaces(Draw(tutor, 2, 10), 0);
      d1 = RoundToPlaces(Draw(tutor, 1, 12.5), 1);
      f = RoundToPlaces(DrawNormal(tutor, 0.5, 3.0, 1.5, 1.0 / 3), 2);
      u = RoundToPlaces(DrawNormal(tutor, 1.0, 3.0, 2.0, 1.0 / 3), 2);
      nn = po - f - u;
      if (nn <= 0) continue;  // no division by zero or by a negative net price
      kn = d1 / nn * 100 + g;
      if (AcceptNewCommonStock(po, kn)) break;
    }
    tutor.problem.calculatorSolution = kn;
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowDataValues(Tutor& tutor) override { ShowValues(tutor, 9, 4, {po, d1, g, f, u}); }
  void ShowSolutionDetail(Tutor& tutor) override {
    StartDetail(tutor, *this, 9);
    toolkit::Toolkit& tk = tutor.tk;
    toolkit::WriteAt(tk, 3, 10,
                     "Nn = Po - FLOAT COST - UNDERPRICING COST = " + T(po, 9, 2) + " - " +
                         T(f, 9, 2) + " - " + T(u, 9, 2) + " = " + T(nn, 9, 2));
    toolkit::WriteAt(tk, 11, 12, "D1");
    Rule(tk, 3, 13, 16);
    toolkit::WriteAt(tk, 20, 13, "+  g    =   Kn");
    toolkit::WriteAt(tk, 4, 14, "       Nn");
    toolkit::WriteAt(tk, 9, 16, F(d1, 5, 2));
    Rule(tk, 3, 17, 16);
    toolkit::WriteAt(tk, 20, 17,
                     "+" + F(g / 100, 5, 2) + "  = " + T(kn / 100, 6, 4) + " OR " + T(kn, 6, 2) + "%");
    toolkit::WriteAt(tk, 7, 18, F(nn, 8, 2));
    toolkit::PressAnyKey(tk);
  }
  double po = 0, d1 = 0, g = 0, f = 0, u = 0, nn = 0, kn = 0;
};

// 6. Weighted average cost of capital.
class WeightedAverageCostOfCapitalProblem : public CostOfCapitalProblem {
 public:
  int Number() const override { return kWeightedAverageCostOfCapitalNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "WEIGHTED AVERAGE COST OF CAPITAL (WACC)", 2,
               {{4, "PRE-TAX COST OF DEBT (Kd)."},
                {5, "COST OF PFD. STOCK (Kp)..."},
                {6, "COST OF COMMON EQUITY (Kr)"},
                {7, "WT. FOR DEBT (Wi)........."},
                {8, "WT. FOR PREF'D. STOCK (Wp)"},
                {9, "WT. FOR COMMON EQUITY (Ws)"},
                {10, "TAX RATE (T).............."}});
  }
  void GenerateData(Tutor& tutor) override {
    kd = RoundToPlaces(Draw(tutor, 6, 16), 1);
    kp = RoundToPlaces(Draw(tutor, 1.5, 2.5), 1) + kd;
    kr = RoundToPlaces(Draw(tutor, 5, 8), 1) + kd;
    wi = RoundToPlaces(DrawNormal(tutor, 5, 55, 30, 10), 0);
    double n = RoundToPlaces(Draw(tutor, 1, 4), 0);
    wp = n == 3 ? 5 : n == 4 ? 10 : 0;
    ws = 100 - wi - wp;
    n = RoundToPlaces(Draw(tutor, 1, 4), 0);
    t = n == 3 ? 25 : n == 4 ? 15 : 34;
  }
  void ShowDataValues(Tutor& tutor) override { ShowValues(tutor, 2, 4, {kd, kp, kr, wi, wp, ws, t}); }
  void ComputeSolution(Tutor& tutor) override {
    solution = SolveWacc(kd, kp, kr, wi, wp, ws, t);
    tutor.problem.calculatorSolution = solution.total;
    tutor.problem.exactSolution = solution.exactTotal;
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    StartDetail(tutor, *this, 11);
    toolkit::Toolkit& tk = tutor.tk;
    double ki = kd * (1 - t / 100);
    double ka = tutor.problem.calculatorSolution;
    toolkit::WriteAt(tk, 3, 12, "Step 1:");
    toolkit::WriteAt(tk, 3, 13, "  Kd   * (1 -  T  ) =  Ki");
    toolkit::WriteAt(tk, 3, 14, F(kd, 5, 2) + "% * (1 - " + F(t / 100, 4, 2) + ") = " + T(ki, 6, 2) + "%");
    toolkit::WriteAt(tk, 3, 16, "Step 2:");
    toolkit::WriteAt(tk, 3, 17, "  Ka   = ( Wi  *   Ki  ) + ( Wp  *   Kp  ) + ( Ws  *   Kr  )");
    toolkit::WriteAt(tk, 3, 18,
                     F(ka, 5, 2) + "% = (" + F(wi / 100, 4, 2) + " * " + F(ki, 5, 2) + "%) + (" +
                         F(wp / 100, 4, 2) + " * " + F(kp, 5, 2) + "%) + (" + F(ws / 100, 4, 2) +
                         " * " + F(kr, 5, 2) + "%)");
    toolkit::PressAnyKey(tk);
  }
  double kd = 0, kp = 0, kr = 0, wi = 0, wp = 0, ws = 0, t = 0;
  WaccSolution solution;
};

template <class Kind>
void Run(Tutor& tutor) {
  Kind kind;
  RunProblem(tutor, kind);
}

}  // namespace

namespace {
// A solution that is exactly on a bound of its range may come out of the
// division a hair outside it (1.1 x 100 / 5 + 8 gives 30.000000000000004);
// it counts as on the bound. Drawn data never lie this close to a bound
// otherwise.
constexpr double kBoundSlack = 1e-9;
}  // namespace

bool AcceptConstantGrowth(double ks) {
  return ks >= 10 - kBoundSlack && ks <= 30 + kBoundSlack;
}

bool AcceptNewCommonStock(double po, double kn) {
  return kn >= 5 - kBoundSlack && kn <= 40 + kBoundSlack && po < 200;
}

WaccSolution SolveWacc(double kd, double kp, double kr, double wi, double wp, double ws, double t) {
  // Half up; the guard keeps an exact half that the product lands a hair
  // below (0.15 x 6 x 0.85 = 0.765 computes as 0.76499...) rounding up.
  auto round2 = [](double x) { return std::trunc(x * 100 + 0.5 + 1e-6) / 100; };
  WaccSolution s;
  s.weightedDebtCost = round2(wi / 100 * kd * (1 - t / 100));
  s.weightedPreferredCost = round2(wp / 100 * kp);
  s.weightedEquityCost = round2(ws / 100 * kr);
  s.total = s.weightedDebtCost + s.weightedPreferredCost + s.weightedEquityCost;
  s.exactTotal = wi / 100 * kd * (1 - t / 100) + wp / 100 * kp + ws / 100 * kr;
  return s;
}

void AskCostOfCapitalQuestion(Tutor& tutor) {
  AskQuestionAt(tutor, 13, QuestionOf(tutor.problem.problemNumber));
}

void AfterTaxCostOfDebt(Tutor& tutor) { Run<AfterTaxCostOfDebtProblem>(tutor); }
void CostOfPreferredStock(Tutor& tutor) { Run<CostOfPreferredStockProblem>(tutor); }
void CostOfCommonStockCapm(Tutor& tutor) { Run<CostOfCommonStockCapmProblem>(tutor); }
void CostOfCommonStockConstantGrowth(Tutor& tutor) {
  Run<CostOfCommonStockConstantGrowthProblem>(tutor);
}
void CostOfNewCommonStock(Tutor& tutor) { Run<CostOfNewCommonStockProblem>(tutor); }
void WeightedAverageCostOfCapital(Tutor& tutor) { Run<WeightedAverageCostOfCapitalProblem>(tutor); }

}  // namespace tutor
