#include "valuation.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"
#include "tutor/financial_math.h"
#include "tutor/problem_run.h"
#include "tutor/problem_screen.h"
#include "tutor/problems/time_value.h"
#include "tutor/random.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using toolkit::DrawHorizontalLine;
using toolkit::FormatInteger;
using toolkit::WriteAt;

std::string Digit(int value) { return FormatInteger(value, 1); }

double DrawWhole(Tutor& tutor, double low, double high) {
  return RoundWhole(Draw(tutor, low, high));
}

struct Value {
  double x;
  int decimals;
};

// Values in 9 columns at valueColumn + offset, on rows 4, 5, ...
void ShowValues(Tutor& tutor, int offset, std::initializer_list<Value> values) {
  int row = 4;
  for (const auto& v : values)
    WriteAt(tutor.tk, tutor.tk.display.valueColumn + offset, row++, F(v.x, 9, v.decimals));
}

class ValuationProblem : public Problem {
 public:
  void AskQuestion(Tutor& tutor) override { AskValuationQuestion(tutor); }
};

// 1. The value of a conventional bond.
class BondValueProblem : public ValuationProblem {
 public:
  int Number() const override { return kBondValueNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "VALUE OF A CONVENTIONAL BOND", 3,
               {{4, "PAR VALUE OF THE BOND (M)..."},
                {5, "YEARS TO MATURITY (n)......."},
                {6, "REQUIRED RATE OF RETURN (Kd)"},
                {7, "ANNUAL INTEREST PAYMENT (I)."}});
  }
  void GenerateData(Tutor& tutor) override {
    m = kBondParValue;
    kd = DrawWhole(tutor, 5, 16);
    n = DrawWhole(tutor, 5, 30);
    i = DrawWhole(tutor, 50, 160);
  }
  void ShowDataValues(Tutor& tutor) override {
    ShowValues(tutor, 3, {{m, 0}, {n, 0}, {kd, 0}, {i, 0}});
  }
  void ComputeSolution(Tutor& tutor) override {
    solution = SolveBondValue(m, n, kd, i);
    tutor.problem.calculatorSolution = solution.calculatorSolution;
    tutor.problem.tableSolution = solution.tableSolution;
    tutor.problem.exactSolution = solution.exactSolution;
  }
  void ShowResultPanel(Tutor& tutor) override { ShowResultsWithTable(tutor, 14); }
  void ShowSolutionDetail(Tutor& tutor) override {
    toolkit::Toolkit& tk = tutor.tk;
    // This screen has no "SOLUTION FOR" line.
    ShowDataLabels(tutor);
    ShowDataValues(tutor);
    Separator(tutor, 9);
    WriteAt(tk, 3, 10, "Step 1: (From Formulas)");
    WriteAt(tk, 3, 12, "(P)resent (V)alue (I)nterest (F)actor = " + T(solution.pvif, 12, 5));
    WriteAt(tk, 3, 13,
            "(P)resent (V)alue (I)nterest (F)actor of an (A)nnuity = " + T(solution.pvifa, 12, 5));
    WriteAt(tk, 3, 15, "Step 2:");
    WriteAt(tk, 3, 17,
            "Curr Bond Value = (Annual Int. Payment *  PVIFA   ) + (Par Value *  PVIF  )");
    WriteAt(tk, 3, 18,
            F(tutor.problem.calculatorSolution, 15, 2) + " = (" + F(i, 19, 2) + " * " +
                F(solution.pvifa, 9, 5) + ") + (" + F(m, 9, 2) + " * " + F(solution.pvif, 7, 5) +
                ")");
    toolkit::PressAnyKey(tk);
  }
  double m = kBondParValue, n = 0, kd = 0, i = 0;
  BondSolution solution;
};

// 2. The approximate yield to maturity of a bond.
class ApproximateYieldProblem : public ValuationProblem {
 public:
  int Number() const override { return kApproximateYieldToMaturityNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "YIELD TO MATURITY", 5,
               {{4, "CURRENT PRICE OF THE BOND (Bo).."},
                {5, "PAR VALUE OF BOND (M)..........."},
                {6, "ANNUAL INTEREST IN DOLLARS (I).."},
                {7, "NUMBER OF YEARS TO MATURITY (n)."}});
  }
  void GenerateData(Tutor& tutor) override {
    m = kBondParValue;
    bo = RoundToPlaces(Draw(tutor, 600, 1400), -1);
    double coupon = RoundToPlaces(DrawWhole(tutor, 1, 25) * 0.5 + 3.5, 1);
    // coupon / 100 x 1000, written as one exact product: the coupon is a
    // multiple of 0.5, so the interest is a whole number of dollars.
    i = coupon * 10;
    n = DrawWhole(tutor, 10, 30);
  }
  void ShowDataValues(Tutor& tutor) override {
    ShowValues(tutor, 5, {{bo, 0}, {m, 0}, {i, 0}, {n, 0}});
  }
  void ComputeSolution(Tutor& tutor) override {
    tutor.problem.calculatorSolution = ApproximateYield(m, bo, i, n);
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    toolkit::Toolkit& tk = tutor.tk;
    StartDetail(tutor, *this, 9);
    const double yield = tutor.problem.calculatorSolution;
    // The fraction of names on the left and of numbers on the right; each
    // rule is drawn after the text of its row.
    WriteAt(tk, 27, 11, "M - Bo");
    WriteAt(tk, 51, 11, "1000 - " + T(bo, 7, 2));
    WriteAt(tk, 23, 12, "I +");
    DrawHorizontalLine(tk, 27, 12, 6);
    WriteAt(tk, 42, 12, F(i, 6, 2) + " + ");
    DrawHorizontalLine(tk, 51, 12, 14);
    WriteAt(tk, 29, 13, "n");
    WriteAt(tk, 56, 13, F(n, 2, 0));
    WriteAt(tk, 3, 14,
            "APPROXIMATE YIELD =            * 100 =                         * 100 = " +
                T(yield, 6, 2) + "%");
    DrawHorizontalLine(tk, 23, 14, 10);
    DrawHorizontalLine(tk, 42, 14, 23);
    WriteAt(tk, 25, 15, "M + Bo");
    WriteAt(tk, 46, 15, "1000 + " + F(bo, 7, 2));
    DrawHorizontalLine(tk, 25, 16, 6);
    DrawHorizontalLine(tk, 46, 16, 14);
    WriteAt(tk, 27, 17, "2");
    WriteAt(tk, 52, 17, "2");
    toolkit::PressAnyKey(tk);
  }
  double bo = 0, m = kBondParValue, i = 0, n = 0;
};

// 3. The value of a common stock under constant growth.
class ConstantGrowthProblem : public ValuationProblem {
 public:
  int Number() const override { return kStockValueConstantGrowthNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "STOCK VALUATION - CONSTANT GROWTH MODEL", 0,
               {{4, "DIVIDEND, TIME 1 (D1).  "},
                {5, "REQ. RATE RETURN (Ks).  "},
                {6, "RATE OF GROWTH (g)....  "}});
  }
  void GenerateData(Tutor& tutor) override {
    for (;;) {
      double growth = DrawWhole(tutor, 2, 10);
      double rate = DrawWhole(tutor, 5, 25);
      while (!AcceptGrowthPair(growth, rate)) {
        growth = DrawWhole(tutor, 2, 10);
        rate = DrawWhole(tutor, 5, 25);
      }
      double dividend = RoundToPlaces(Draw(tutor, 1, 12.5), 1);
      double po = dividend / ((rate - growth) / 100);
      if (!AcceptConstantGrowthPrice(po)) continue;
      d1 = MakeSlot(dividend, 5, 2);
      ks = MakeSlot(rate, 2, 0);
      g = MakeSlot(growth, 2, 0);
      return;
    }
  }
  void ShowDataValues(Tutor& tutor) override {
    ShowValueTexts(tutor.tk, {d1.text, ks.text, g.text});
  }
  void ComputeSolution(Tutor& tutor) override {
    const double po = d1.value / ((ks.value - g.value) / 100);
    tutor.problem.calculatorSolution = po;
    tutor.problem.tableSolution = po;
    tutor.problem.exactSolution = po;
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    toolkit::Toolkit& tk = tutor.tk;
    StartDetail(tutor, *this, 9);
    WriteAt(tk, 3, 12, "Po =");
    DrawHorizontalLine(tk, 8, 12, 6);
    WriteAt(tk, 15, 12, " = ");
    DrawHorizontalLine(tk, 18, 12, 15);
    WriteAt(tk, 34, 12, "= " + T(tutor.problem.calculatorSolution, 8, 2));
    WriteAt(tk, 10, 11, "D1       " + F(d1.value, 9, 2));
    WriteAt(tk, 8, 13, "Ks - g   " + F(ks.value / 100, 6, 2) + F(g.value / 100, 9, 2));
    WriteAt(tk, 24, 13, " - ");
    toolkit::PressAnyKey(tk);
  }
  ValueSlot d1, ks, g;
};

// 4. The value of a common stock under two-stage growth.
class VariableGrowthProblem : public ValuationProblem {
 public:
  int Number() const override { return kStockValueVariableGrowthNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowLabels(tutor, "STOCK VALUATION - VARIABLE GROWTH MODEL", 5,
               {{4, "CURRENT YEAR DIVIDEND (Do)......"},
                {5, "REQUIRED RATE OF RETURN (Ks)...."},
                {6, "RATE OF GROWTH, 1ST PERIOD (g1)."},
                {7, "YEARS AT 1ST GROWTH RATE (N)...."},
                {8, "RATE OF GROWTH, 2ND PERIOD (g2)."}});
  }
  void GenerateData(Tutor& tutor) override {
    do {
      ks = DrawWhole(tutor, 5, 25);
      n = DrawWhole(tutor, 2, 6);
      d0 = RoundToPlaces(Draw(tutor, 1, 12.5), 1);
      g1 = DrawWhole(tutor, 3, 8.3) * 5;
      g2 = DrawWhole(tutor, 2, 10);
    } while (!AcceptVariableGrowth(ks, g1, g2));
  }
  void ShowDataValues(Tutor& tutor) override {
    ShowValues(tutor, 5, {{d0, 2}, {ks, 0}, {g1, 0}, {n, 0}, {g2, 0}});
  }
  // Found before the question is asked; the first period's dividends go to
  // the shared cash flow list.
  void ComputeSolution(Tutor& tutor) override {
    solution = SolveVariableGrowth(d0, ks, g1, static_cast<int>(n), g2);
    ProblemState& p = tutor.problem;
    p.cashFlowCount = solution.years;
    for (int y = 1; y <= solution.years; ++y) p.cashFlows[y] = solution.dividends[y];
    p.calculatorSolution = solution.calculatorSolution;
    p.tableSolution = solution.tableSolution;
    p.exactSolution = solution.exactSolution;
  }
  void ShowResultPanel(Tutor& tutor) override { ShowResultsWithTable(tutor, 14); }
  void ShowSolutionDetail(Tutor& tutor) override {
    FirstPeriodScreen(tutor);
    if (tutor.tk.keys.escapeRequested) {
      tutor.tk.keys.escapeRequested = false;  // a lone ESC skips the second screen
      return;
    }
    HorizonScreen(tutor);
  }

  void FirstPeriodScreen(Tutor& tutor) {
    toolkit::Toolkit& tk = tutor.tk;
    const int years = solution.years;
    StartDetail(tutor, *this, 9);
    WriteAt(tk, 3, 10, "Step 1:");
    WriteAt(tk, 20, 10, "            DIVIDEND AT");
    WriteAt(tk, 59, 10, "PRESENT VALUE");
    WriteAt(tk, 12, 11, "YEAR      FVIF      END OF YEAR      PVIF       OF DIVIDEND");
    for (int y = 1; y <= years; ++y) {
      const double dividend = solution.dividends[y];
      const double f = PresentValueFactor(ks, y);
      WriteAt(tk, 14, 11 + y,
              Digit(y) + "     " + F(toolkit::Power(1 + g1 / 100, y), 7, 4) + F(dividend, 13, 2) +
                  F(f, 15, 5) + F(dividend * f, 13, 2));
    }
    DrawHorizontalLine(tk, 61, years + 12, 7);
    WriteAt(tk, 30, years + 13, "PRESENT VALUE 1ST GROWTH PERIOD");
    WriteAt(tk, 61, years + 13, F(solution.firstPeriodValue, 7, 2));
    toolkit::PressAnyKey(tk);
  }

  void HorizonScreen(Tutor& tutor) {
    toolkit::Toolkit& tk = tutor.tk;
    const int years = solution.years;
    const VariableGrowthSolution& s = solution;
    StartDetail(tutor, *this, 9);
    WriteAt(tk, 3, 10, "Step 2:");
    WriteAt(tk, 14, 10, "D" + Digit(years + 1) + "   =    D" + Digit(years) + "  * (1+ g2 )");
    WriteAt(tk, 12, 11,
            F(s.nextDividend, 6, 2) + " = " + F(s.dividends[years], 6, 2) + " * (1+" +
                F(g2 / 100, 4, 2) + ")");
    WriteAt(tk, 23, 13, "D" + Digit(years + 1) + "        " + F(s.nextDividend, 6, 2));
    WriteAt(tk, 14, 14,
            "P" + Digit(years) + "   =         =             = " + T(s.horizonPrice, 9, 2));
    DrawHorizontalLine(tk, 21, 14, 7);
    DrawHorizontalLine(tk, 31, 14, 11);
    WriteAt(tk, 21, 15, "Ks - g2   " + F(ks / 100, 4, 2) + " - " + F(g2 / 100, 4, 2));
    WriteAt(tk, 12, 17, "PRESENT VALUE =     P" + Digit(years) + "   *   PVIF");
    WriteAt(tk, 14, 18,
            F(s.horizonPriceValue, 7, 2) + "     = " + F(s.horizonPrice, 7, 2) + "  * " +
                F(s.horizonFactor, 8, 5));
    WriteAt(tk, 3, 20, "Step 3:");
    WriteAt(tk, 12, 20, "COMBINED PV = PRESENT VALUE 1ST PERIOD + PRESENT VALUE 2ND PERIOD");
    WriteAt(tk, 13, 21,
            F(s.calculatorSolution, 7, 2) + "    =      " + F(s.firstPeriodValue, 7, 2) +
                "             +      " + F(s.horizonPriceValue, 7, 2));
    toolkit::PressAnyKey(tk);
  }

  double d0 = 0, ks = 0, g1 = 0, n = 0, g2 = 0;
  VariableGrowthSolution solution;
};

template <class Kind>
void Run(Tutor& tutor) {
  Kind kind;
  RunProblem(tutor, kind);
}

}  // namespace

BondSolution SolveBondValue(double par, double years, double requiredReturn, double interest) {
  BondSolution s;
  s.pvif = PresentValueFactor(requiredReturn, years);
  s.pvifa = AnnuityPresentValueFactor(requiredReturn, years);
  s.calculatorSolution = interest * s.pvifa + par * s.pvif;
  s.tableSolution = interest * Round3(s.pvifa) + par * Round3(s.pvif);
  s.exactSolution = interest * ExactAnnuityPresentValueFactor(requiredReturn, years) +
                    par * ExactPresentValueFactor(requiredReturn, years);
  return s;
}

double ApproximateYield(double par, double price, double interest, double years) {
  return ((par - price) / years + interest) / ((par + price) / 2) * 100;
}

bool AcceptGrowthPair(double growth, double requiredReturn) { return growth + 2 < requiredReturn; }

bool AcceptConstantGrowthPrice(double price) { return price >= 5 && price <= 625; }

bool AcceptVariableGrowth(double requiredReturn, double growth1, double growth2) {
  return growth1 > growth2 && requiredReturn > growth2;
}

VariableGrowthSolution SolveVariableGrowth(double currentDividend, double requiredReturn,
                                           double growth1, int years, double growth2) {
  VariableGrowthSolution s;
  if (years < 1) years = 1;
  if (years > VariableGrowthSolution::kMaxYears) years = VariableGrowthSolution::kMaxYears;
  s.years = years;
  double d = currentDividend;
  double exactFirstPeriod = 0;
  for (int y = 1; y <= years; ++y) {
    d *= 1 + growth1 / 100;
    s.dividends[y] = d;
    const double f = PresentValueFactor(requiredReturn, y);
    s.firstPeriodValue += d * f;
    s.firstPeriodTableValue += d * Round3(f);
    exactFirstPeriod += d * ExactPresentValueFactor(requiredReturn, y);
  }
  s.nextDividend = d * (1 + growth2 / 100);
  s.horizonPrice = s.nextDividend / ((requiredReturn - growth2) / 100);
  s.horizonFactor = PresentValueFactor(requiredReturn, years);
  s.horizonPriceValue = s.horizonPrice * s.horizonFactor;
  s.calculatorSolution = s.firstPeriodValue + s.horizonPriceValue;
  s.tableSolution = s.firstPeriodTableValue + s.horizonPrice * Round3(s.horizonFactor);
  s.exactSolution =
      exactFirstPeriod + s.horizonPrice * ExactPresentValueFactor(requiredReturn, years);
  return s;
}

void AskValuationQuestion(Tutor& tutor) {
  switch (tutor.problem.problemNumber) {
    case kBondValueNumber:
      AskQuestionAt(tutor, 15, "CALCULATE THE VALUE OF THE BOND");
      break;
    case kApproximateYieldToMaturityNumber:
      AskQuestionAt(tutor, 13, "CALCULATE THE APPROXIMATE BEFORE-TAX DEBT COST");
      break;
    case kStockValueConstantGrowthNumber:
      AskQuestionAt(tutor, 13, "CALCULATE THE STOCK PRICE  ");
      break;
    case kStockValueVariableGrowthNumber:
      AskQuestionAt(tutor, 15, "CALCULATE THE STOCK PRICE");
      break;
    default:
      AskQuestionAt(tutor, 13, "");
      break;
  }
}

void BondValue(Tutor& tutor) { Run<BondValueProblem>(tutor); }
void ApproximateYieldToMaturity(Tutor& tutor) { Run<ApproximateYieldProblem>(tutor); }
void StockValueConstantGrowth(Tutor& tutor) { Run<ConstantGrowthProblem>(tutor); }
void StockValueVariableGrowth(Tutor& tutor) { Run<VariableGrowthProblem>(tutor); }

}  // namespace tutor
