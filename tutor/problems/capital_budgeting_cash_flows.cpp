#include "capital_budgeting_cash_flows.h"

#include <array>
#include <cmath>
#include <string>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"
#include "tutor/financial_math.h"
#include "tutor/problems/capital_budgeting_decisions.h"
#include "tutor/problem_run.h"
#include "tutor/problem_screen.h"
#include "tutor/random.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using toolkit::FormatInteger;
using toolkit::WriteAt;
using toolkit::WriteCentred;


constexpr double kTaxRate = 40;
constexpr const char* kTaxRateText = "       40";

double Normal(Tutor& tutor, double low, double high, double mean, double deviation) {
  return RandomNormalInRange(tutor.random, low, high, mean, deviation);
}
// The ACRS class of a machine: 3 years with 30 %, 5 with 50 %, 7 with 20 %.
double DrawRecoveryPeriod(Tutor& tutor) {
  double k = RandomFraction(tutor.random);
  return k < 0.3 ? 3 : k < 0.8 ? 5 : 7;
}
// Years already depreciated: 2 to the recovery period.
double DrawYearsDepreciated(Tutor& tutor, double period) {
  return std::trunc(Draw(tutor, 2, period + 1));
}
double DrawMachineCost(Tutor& tutor) { return RoundToPlaces(Draw(tutor, 1000, 50000), -2); }
// A share of the new machine's cost in whole dollars.
double DrawShare(Tutor& tutor, double cost, double low, double high, double mean) {
  return RoundToPlaces(Normal(tutor, low, high, mean, 0.016667) * cost, 0);
}
double DrawWorkingCapital(Tutor& tutor, double cost) { return DrawShare(tutor, cost, 0.15, 0.25, 0.2); }
double DrawOldMachineCost(Tutor& tutor, double cost) { return DrawShare(tutor, cost, 0.75, 0.85, 0.8); }
double DrawSaleProceeds(Tutor& tutor, double cost) { return DrawShare(tutor, cost, 0.25, 0.35, 0.3); }
double DrawGain(Tutor& tutor, double cost) {
  return RoundToPlaces(Normal(tutor, 0.1 * cost, 0.5 * cost, 0.3 * cost, 0.1 * cost), -1);
}

// The frame's pieces the three kinds share.
class CashFlowProblem : public Problem {
 public:
  void ShowResultPanel(Tutor& tutor) override { ShowResults(tutor, 16); }
};

// 1. Initial investment under replacement.
class InitialInvestmentProblem : public CashFlowProblem {
 public:
  int Number() const override { return kInitialInvestmentNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowProblemTitle(tutor, std::string("INITIAL INVESTMENT - ") + "REPLACEMENT ");
  }
  void GenerateData(Tutor& tutor) override {
    cn = AmountSlot(DrawMachineCost(tutor));
    ic = AmountSlot(RoundToPlaces(Normal(tutor, 0.005, 0.015, 0.01, 0.0016667) * cn.value, 0));
    w = AmountSlot(DrawWorkingCapital(tutor, cn.value));
    co = AmountSlot(DrawOldMachineCost(tutor, cn.value));
    double p = DrawRecoveryPeriod(tutor);
    period = MakeSlot(p, 1, 0);
    years = MakeSlot(DrawYearsDepreciated(tutor, p), 1, 0);
    s = AmountSlot(DrawSaleProceeds(tutor, cn.value));
  }
  void ShowDataValues(Tutor& tutor) override {
    struct Line {
      int row;
      const char* label;
      std::string value;
    };
    const Line lines[] = {
        {3, "COST OF PROPOSED MACHINE...............", cn.text},
        {4, "INSTALLATION COST......................", ic.text},
        {5, "COST OF PRESENT MACHINE................", co.text},
        {7, "MACHINE ALREADY DEPRECIATED............", years.text},
        {8, "ACRS NORMAL RECOVERY PERIOD............", period.text},
        {9, "PROCEEDS FROM SALE OF PRESENT MACHINE..", s.text},
        {10, "TAX RATE (%)...........................", kTaxRateText},
        {11, "INCREASE IN NET WORKING CAPITAL........", w.text},
    };
    for (const Line& l : lines)
      WriteCentred(tutor.tk, l.row, std::string(l.label) + toolkit::PadLeft(l.value, 9));
    WriteCentred(tutor.tk, 6, "NUMBER OF YEARS PRESENT                         ");
  }
  void AskQuestion(Tutor& tutor) override { AskCapitalBudgetingQuestion(tutor); }
  void ComputeSolution(Tutor& tutor) override {
    book = BookValue(co.value, period.value, years.value);
    tax = (s.value - book) * kTaxRate / 100;
    tutor.problem.calculatorSolution = cn.value + ic.value + w.value - s.value + tax;
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
    tutor.problem.solutionText = toolkit::SetSolutionText(tutor.problem.calculatorSolution, 2);
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    toolkit::Toolkit& tk = tutor.tk;
    StartDetail(tutor, *this, 13);
    WriteAt(tk, 3, 14, "Step 1:");
    ShowBookValueSchedule(tk, 15, co.value, period.value, " FOR PRESENT MACHINE");
    if (!EndSolutionScreen(tutor)) return;

    StartDetail(tutor, *this, 13);
    const double gain = s.value - book;
    WriteAt(tk, 3, 14, "Step 2:");
    WriteAt(tk, 3, 15,
            "BOOK VALUE OF PRESENT MACHINE AFTER " + years.text + " YEARS " + T(book, 9, 2));
    WriteAt(tk, 3, 17, "Step 3:");
    WriteAt(tk, 3, 18, "PROCEEDS FROM SALE - BOOK VALUE = GAIN/LOSS ON SALE");
    WriteAt(tk, 3, 19, F(s.value, 18, 2) + " - " + F(book, 10, 2) + " = " + F(gain, 12, 2));
    WriteAt(tk, 3, 21, "Step 4:");
    WriteAt(tk, 3, 22, "GAIN/LOSS ON SALE *      TAX RATE      =  TAX/TAX SAVINGS ON GAIN/LOSS");
    WriteAt(tk, 3, 23, F(gain, 17, 2) + " *              0.40  = " + F(tax, 19, 2));
    if (!EndSolutionScreen(tutor)) return;

    StartDetail(tutor, *this, 13);
    WriteAt(tk, 3, 14, "Step 5:");
    WriteAt(tk, 3, 15, "  COST OF PROPOSED MACHINE              " + F(cn.value, 9, 2));
    WriteAt(tk, 3, 16, "+ INSTALLATION COSTS                    " + F(ic.value, 9, 2));
    WriteAt(tk, 3, 17, "- PROCEEDS FROM SALE OF PRESENT MACHINE " + F(s.value, 9, 2));
    // A loss on the sale is a tax saving: the amount keeps its minus sign.
    WriteAt(tk, 3, 18,
            (tax >= 0 ? "+ TAX ON SALE OF PRESENT MACHINE        "
                      : "- TAX SAVINGS ON SALE                   ") +
                F(tax, 9, 2));
    WriteAt(tk, 3, 19, "+ CHANGE IN NET WORKING CAPITAL         " + F(w.value, 9, 2));
    toolkit::DrawHorizontalLine(tk, 43, 20, 9);
    WriteAt(tk, 3, 21,
            "  INITIAL CASH FLOW (REPLACEMENT)       " +
                toolkit::PadLeft(tutor.problem.solutionText, 9));
    EndSolutionScreen(tutor);
  }

  ValueSlot cn, ic, w, co, period, years, s;
  double book = 0, tax = 0;
};

// 2. Operating cash inflow of one year.
class OperatingCashInflowProblem : public CashFlowProblem {
 public:
  int Number() const override { return kOperatingCashInflowNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowProblemTitle(tutor, std::string("OPERATING CASH INFLOWS ") + "REPLACEMENT ");
  }
  void GenerateData(Tutor& tutor) override {
    cn = AmountSlot(DrawMachineCost(tutor));
    co = AmountSlot(DrawOldMachineCost(tutor, cn.value));
    double p = DrawRecoveryPeriod(tutor);
    period = MakeSlot(p, 1, 0);
    years = MakeSlot(DrawYearsDepreciated(tutor, p), 1, 0);
    gain = AmountSlot(DrawGain(tutor, cn.value));
    revenueYears = MakeSlot(RoundToPlaces(Draw(tutor, 3, 7), 0), 1, 0);
    year = MakeSlot(RoundToPlaces(Draw(tutor, 1, p), 0), 1, 0);
    // The yearly figures, the same every year; profits are cut to cents.
    proposedProfit = std::trunc(Draw(tutor, 1.25, 2.0) * gain.value * 100) / 100;
    presentProfit = proposedProfit - gain.value;
    presentExpenses = Draw(tutor, 80, 200) * 100;
    presentRevenue = presentProfit + presentExpenses;
    proposedExpenses = std::trunc(Draw(tutor, 0.75, 1.0) * presentExpenses * 100) / 100;
    proposedRevenue = proposedProfit + proposedExpenses;
  }
  void ShowDataValues(Tutor& tutor) override {
    toolkit::Toolkit& tk = tutor.tk;
    WriteAt(tk, 1, 3, "COST OF PROPOSED MACHINE....");
    WriteAt(tk, 29, 3, F(cn.value, 7, 0));
    WriteAt(tk, 1, 4, "COST OF PRESENT MACHINE.....");
    WriteAt(tk, 29, 4, F(co.value, 7, 0));
    WriteAt(tk, 1, 5, "NUMBER OF YEARS PRESENT     ");
    WriteAt(tk, 1, 6, "MACHINE ALREADY DEPRECIATED.");
    WriteAt(tk, 29, 6, F(years.value, 7, 0));
    WriteAt(tk, 1, 7, "TAX RATE....................");
    WriteAt(tk, 29, 7, "     40");
    WriteAt(tk, 1, 8, "ACRS NORMAL RECOVERY PERIOD.");
    WriteAt(tk, 29, 8, F(period.value, 7, 0));
    WriteAt(tk, 47, 3, "PROPOSED MACHINE  PRESENT MACHINE");
    toolkit::DrawHorizontalLine(tk, 47, 4, 16);
    toolkit::DrawHorizontalLine(tk, 65, 4, 16);
    WriteAt(tk, 42, 5, "YEAR REVENUE EXPENSES  REVENUE EXPENSES");
    for (int i = 1; i <= RevenueYears(); ++i)
      WriteAt(tk, 44, 5 + i,
              FormatInteger(i, 1) + F(proposedRevenue, 9, 0) + F(proposedExpenses, 9, 0) +
                  F(presentRevenue, 9, 0) + F(presentExpenses, 9, 0));
    WriteAt(tk, 1, 9, "INDICATED YEAR IS " + year.text + ".");
  }
  void AskQuestion(Tutor& tutor) override { AskCapitalBudgetingQuestion(tutor, year.text); }
  void ComputeSolution(Tutor& tutor) override {
    const double g = revenueYears.value >= year.value ? gain.value : 0;
    const double dp = AcrsDepreciation(cn.value, period.value, year.value);
    const double dq = AcrsDepreciation(co.value, period.value, years.value + year.value);
    const double t = kTaxRate / 100;
    tutor.problem.calculatorSolution = g - t * g + t * dp - t * dq;
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    toolkit::Toolkit& tk = tutor.tk;
    table.fill(0);
    const int p = static_cast<int>(period.value);
    const int lastYear = RevenueYears();
    StartDetail(tutor, *this, 12);
    WriteAt(tk, 1, 13, "      WITH PROPOSED MACHINE                    WITH PRESENT MACHINE    ");
    WriteAt(tk, 1, 14, "YEAR    COST    ACRS%    DEPRECIATION      COST    ACRS%    DEPRECIATION");
    for (int i = 1; i <= p + 1 && i <= 8; ++i) {
      const double dp = AcrsDepreciation(cn.value, p, i);
      const double dq = AcrsDepreciation(co.value, p, i + years.value);
      table[i] = dp;
      table[8 + i] = dq;
      WriteAt(tk, 3, 14 + i, FormatInteger(i, 1));
      WriteAt(tk, 8, 14 + i, F(cn.value, 6, 0));
      WriteAt(tk, 18, 14 + i, F(Percent(dp, cn.value), 2, 0) + "%");
      WriteAt(tk, 29, 14 + i, F(dp, 6, 0));
      WriteAt(tk, 43, 14 + i, F(co.value, 6, 0));
      WriteAt(tk, 53, 14 + i, F(Percent(dq, co.value), 2, 0) + "%");
      WriteAt(tk, 64, 14 + i, F(dq, 6, 0));
    }
    WriteCentred(tk, p + 16, "See P.356 for explanation");
    if (!EndSolutionScreen(tutor)) return;

    toolkit::ClearScreen(tk);
    WriteCentred(tk, 1, "WITH PROPOSED MACHINE (See P.357 for explanation)");
    InflowTable(tutor, 2, proposedRevenue, proposedExpenses, proposedProfit, 0, 16);
    const int r = lastYear + 5;
    WriteCentred(tk, r, "WITH PRESENT MACHINE (See P.357 for explanation)");
    InflowTable(tutor, r + 1, presentRevenue, presentExpenses, presentProfit, 8, 24);
    if (!EndSolutionScreen(tutor)) return;

    StartDetail(tutor, *this, 12);
    WriteCentred(tk, 13, "OPERATING CASH INFLOWS (See P.358 for explanation)");
    toolkit::DrawHorizontalLine(tk, 21, 14, 46);
    WriteAt(tk, 15, 15, "YEAR  PROPOSED MACHINE  PRESENT MACHINE  INCREMENTAL");
    for (int i = 1; i <= lastYear; ++i)
      WriteAt(tk, 17, 15 + i,
              FormatInteger(i, 1) + F(table[16 + i], 15, 0) + F(table[24 + i], 17, 0) +
                  F(table[16 + i] - table[24 + i], 15, 0));
    EndSolutionScreen(tutor);
  }

  int RevenueYears() const { return static_cast<int>(revenueYears.value); }
  static double Percent(double part, double whole) { return whole != 0 ? part * 100 / whole : 0; }
  // The two heading lines on `row` and row + 1, then one line per year of
  // the revenue table; the depreciation comes from entry depreciationBase + i
  // and the inflow goes to entry inflowBase + i.
  void InflowTable(Tutor& tutor, int row, double revenue, double expenses, double profit,
                   int depreciationBase, int inflowBase) {
    toolkit::Toolkit& tk = tutor.tk;
    WriteAt(tk, 3, row,
            "     REVENUE  EXPENSE   PROFIT  DEPREC.    NPBT    TAXES     NPAT   INFLOWS");
    WriteAt(tk, 3, row + 1,
            "YEAR   (1)      (2)       (3)     (4)      (5)      (6)      (7)      (8)");
    for (int i = 1; i <= RevenueYears(); ++i) {
      const double d = table[depreciationBase + i];
      const double npbt = profit - d;
      const double tax = npbt * kTaxRate / 100;
      const double npat = npbt - tax;
      const double inflow = d + npat;
      table[inflowBase + i] = inflow;
      WriteAt(tk, 5, row + 1 + i,
              FormatInteger(i, 1) + F(revenue, 9, 0) + F(expenses, 9, 0) + F(profit, 9, 0) +
                  F(d, 9, 0) + F(npbt, 9, 0) + F(tax, 9, 0) + F(npat, 9, 0) + F(inflow, 9, 0));
    }
  }

  ValueSlot cn, co, period, years, gain, revenueYears, year;
  double proposedProfit = 0, presentProfit = 0, presentExpenses = 0, presentRevenue = 0;
  double proposedExpenses = 0, proposedRevenue = 0;
  // Entries 1..8 the proposed machine's depreciation by year, 9..16 the
  // present machine's, 17..24 the proposed machine's inflows, 25..32 the
  // present machine's (entry 0 unused).
  std::array<double, 33> table{};
};

// 3. Terminal cash flow.
class TerminalCashFlowProblem : public CashFlowProblem {
 public:
  int Number() const override { return kTerminalCashFlowNumber; }
  void ShowDataLabels(Tutor& tutor) override {
    ShowProblemTitle(tutor, std::string("TERMINAL CASH FLOW") + " - " + "REPLACEMENT ");
    const int column = tutor.tk.display.labelColumn - 3;
    const char* labels[] = {"COST OF NEW ASSET...........", "YEAR OF TERMINAL CASH FLOW..",
                            "TAX RATE....................", "ACRS RECOVERY PERIOD, BOTH..",
                            "PROCEEDS, SALE NEW ASSET....", "COST OF OLD ASSET...........",
                            "YEARS OLD ASSET DEPRECIATED.", "PROCEEDS, SALE OLD ASSET....",
                            "DECR. IN NET WORKING CAPITAL"};
    int row = 4;
    for (const char* l : labels) WriteAt(tutor.tk, column, row++, l);
  }
  void GenerateData(Tutor& tutor) override {
    cn = DrawMachineCost(tutor);
    p = DrawRecoveryPeriod(tutor);
    n = RoundToPlaces(Draw(tutor, 1, p), 0);
    sn = DrawSaleProceeds(tutor, cn);
    w = DrawWorkingCapital(tutor, cn);
    so = DrawGain(tutor, cn);
    co = DrawOldMachineCost(tutor, cn);
    y = DrawYearsDepreciated(tutor, p);
  }
  void ShowDataValues(Tutor& tutor) override {
    const int column = tutor.tk.display.valueColumn + 3;
    int row = 4;
    for (double v : {cn, n, kTaxRate, p, sn, co, y, so, w}) WriteAt(tutor.tk, column, row++, F(v, 9, 0));
  }
  void AskQuestion(Tutor& tutor) override { AskCapitalBudgetingQuestion(tutor); }
  void ComputeSolution(Tutor& tutor) override {
    bo = BookValue(co, p, y + n);
    go = so - bo;
    xo = go * kTaxRate / 100;
    bn = BookValue(cn, p, n);
    gn = sn - bn;
    xn = gn * kTaxRate / 100;
    tutor.problem.calculatorSolution = (sn - xn) - (so - xo) + w;
    tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  }
  void ShowSolutionDetail(Tutor& tutor) override {
    toolkit::Toolkit& tk = tutor.tk;
    StartDetail(tutor, *this, 13);
    ShowBookValueSchedule(tk, 14, cn, p, " FOR NEW ASSET");
    WriteAt(tk, 3, 14, "Step 1:");
    if (!EndSolutionScreen(tutor)) return;
    if (!SaleScreen(tutor, "Step 2:", "Step 3:", "NEW", sn, bn, gn, xn)) return;
    StartDetail(tutor, *this, 13);
    ShowBookValueSchedule(tk, 14, co, p, " FOR OLD ASSET");
    WriteAt(tk, 3, 14, "Step 4:");
    if (!EndSolutionScreen(tutor)) return;
    if (!SaleScreen(tutor, "Step 5:", "Step 6:", "OLD", so, bo, go, xo)) return;

    StartDetail(tutor, *this, 13);
    WriteAt(tk, 3, 14, "Step 7:                 SUMMARY OF SOLUTION");
    WriteAt(tk, 13, 16, "  PROCEEDS FROM SALE OF NEW ASSET... " + F(sn, 9, 2));
    WriteAt(tk, 13, 17, "- PROCEEDS FROM SALE OF OLD ASSET... " + F(so, 9, 2));
    WriteAt(tk, 13, 18,
            (xn > 0 ? "- TAXES ON SALE OF NEW ASSET........."
                    : "+ TAX SAVINGS FROM SALE OF NEW ASSET.") +
                F(xn, 9, 2));
    WriteAt(tk, 13, 19,
            (xo > 0 ? "+ TAXES ON SALE OF OLD ASSET........."
                    : "- TAX SAVINGS FROM SALE OF OLD ASSET.") +
                F(xo, 9, 2));
    WriteAt(tk, 13, 20, "+ CHANGE IN NET WORKING CAPITAL......" + F(w, 9, 2));
    toolkit::DrawHorizontalLine(tk, 50, 21, 9);
    WriteAt(tk, 31, 22, "TERMINAL CASH FLOW" + F(tutor.problem.calculatorSolution, 10, 2));
    EndSolutionScreen(tutor);
  }
  // The gain or loss on the sale of one asset and the tax on it.
  bool SaleScreen(Tutor& tutor, const char* gainStep, const char* taxStep, const std::string& age,
                  double proceeds, double book, double gain, double tax) {
    toolkit::Toolkit& tk = tutor.tk;
    StartDetail(tutor, *this, 13);
    WriteAt(tk, 3, 14, gainStep);
    WriteAt(tk, 3, 15, "PROCEEDS FROM SALE    BOOK VALUE      GAIN/LOSS ON");
    WriteAt(tk, 3, 16,
            "   OF " + age + " ASSET    - OF " + age + " ASSET = SALE OF " + age + " ASSET");
    WriteAt(tk, 8, 17, F(proceeds, 9, 2) + "     -  " + F(book, 9, 2) + "   =   " + F(gain, 9, 2));
    WriteAt(tk, 3, 19, taxStep);
    WriteAt(tk, 3, 20, "  GAIN/LOSS ON                      TAX/TAX SAVING ON");
    WriteAt(tk, 3, 21, "SALE OF " + age + " ASSET  *   TAX RATE   = SALE OF " + age + " ASSET");
    WriteAt(tk, 8, 22, F(gain, 9, 2) + "     *     0.40     =   " + F(tax, 9, 2));
    return EndSolutionScreen(tutor);
  }

  double cn = 0, n = 0, p = 0, sn = 0, w = 0, so = 0, co = 0, y = 0;
  double bo = 0, go = 0, xo = 0, bn = 0, gn = 0, xn = 0;
};

template <class Kind>
void Run(Tutor& tutor) {
  Kind problem;
  RunProblem(tutor, problem);
}

}  // namespace

void AskCapitalBudgetingQuestion(Tutor& tutor, std::string_view suffix) {
  // questionRow, and the row of the question (below it for all but the
  // terminal cash flow, whose question stands above it).
  struct Question {
    int problemNumber, questionRow, row;
    const char* text;
  };
  static constexpr Question kQuestions[] = {
      {kInitialInvestmentNumber, 18, 19, "CALCULATE THE INITIAL INVESTMENT UNDER REPLACEMENT"},
      {kOperatingCashInflowNumber, 15, 16, "CALCULATE THE OPERATING CASH FLOW FOR YEAR"},
      {kTerminalCashFlowNumber, 15, 14, "CALCULATE THE TERMINAL CASH FLOW"},
      {kPaybackPeriodNumber, 16, 17, "CALCULATE THE PAYBACK PERIOD (YEARS)"},
      {kNetPresentValueNumber, 16, 17, "CALCULATE THE NET PRESENT VALUE"},
      {kInternalRateOfReturnNumber, 16, 17, "CALCULATE THE INTERNAL RATE OF RETURN (%)"},
      {kAnnualizedNetPresentValueNumber, 17, 18,
       "CALCULATE ANPV FOR PROJECT A MINUS ANPV FOR PROJECT B"},
  };
  toolkit::Toolkit& tk = tutor.tk;
  tk.keys.escapeRequested = false;
  toolkit::DrawKeyBar(tk);
  Question q{0, 13, 14, ""};
  for (const Question& k : kQuestions)
    if (k.problemNumber == tutor.problem.problemNumber) q = k;
  std::string question = q.text;
  if (!suffix.empty()) question += " " + std::string(suffix);
  tutor.problem.questionRow = q.questionRow;
  WriteCentred(tk, q.row, question);
  AskForAnswer(tutor);
}

bool EndSolutionScreen(Tutor& tutor) {
  toolkit::PressAnyKey(tutor.tk);
  if (!tutor.tk.keys.escapeRequested) return true;
  tutor.tk.keys.escapeRequested = false;
  return false;
}

void InitialInvestment(Tutor& tutor) { Run<InitialInvestmentProblem>(tutor); }
void OperatingCashInflow(Tutor& tutor) { Run<OperatingCashInflowProblem>(tutor); }
void TerminalCashFlow(Tutor& tutor) { Run<TerminalCashFlowProblem>(tutor); }

}  // namespace tutor
