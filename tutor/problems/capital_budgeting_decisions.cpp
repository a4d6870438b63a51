#include "capital_budgeting_decisions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"
#include "tutor/financial_math.h"
#include "tutor/problem_run.h"
#include "tutor/problem_screen.h"
#include "tutor/problems/capital_budgeting_cash_flows.h"
#include "tutor/random.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using toolkit::FormatInteger;
using toolkit::WriteAt;
using toolkit::WriteCentred;


// Entries 1..21 of the list belong to one project; the ANPV kind keeps its
// project B in 22..42.
constexpr int kProjectEntries = 21;
constexpr int kSecondProject = kProjectEntries;

const char* TitleOf(int problemNumber) {
  switch (problemNumber) {
    case kPaybackPeriodNumber: return "CALCULATION OF PAYBACK PERIOD";
    case kNetPresentValueNumber: return "CALCULATION OF NET PRESENT VALUE";
    case kInternalRateOfReturnNumber: return "CALCULATION OF INTERNAL RATE OF RETURN";
    case kAnnualizedNetPresentValueNumber: return "ANNUALIZED NET PRESENT VALUE";
    default: return "";
  }
}

double DrawRate(Tutor& tutor) { return RoundToPlaces(RandomUniform(tutor.random, 5, 25), 0); }
int DrawLife(Tutor& tutor) {
  double n;
  do {
    n = RoundToPlaces(RandomNormalInRange(tutor.random, 2, 6.9, 4.5, 1.5), 0);
  } while (n > 6);
  return static_cast<int>(n);
}
double DrawInvestment(Tutor& tutor) {
  return RoundToPlaces(RandomUniform(tutor.random, 1000, 9999), -2);
}

// To cents, half away from zero: the half-up rounding truncates towards zero,
// which would move a negative NPV a cent towards zero (-0.023 to -0.01).
double RoundCents(double x) { return RoundHalfAway(x, 2); }

void ClearProject(CashFlowList& cashFlows, int offset) {
  for (int i = 1; i <= kProjectEntries; ++i) cashFlows[offset + i] = 0;
}

// The flows of a project whose present value at its rate is the investment
// plus its NPV target; they go to entries 1..21.
void Generate(Tutor& tutor, Project& project) {
  ProjectCashFlowInputs in;
  in.years = project.projectLife;
  in.interestRate = project.interestRate;
  in.initialInvestment = project.initialInvestment;
  in.targetPresentValue = project.initialInvestment + project.npvTarget;
  project.terminalCashFlow =
      GenerateProjectCashFlows(tutor.random, tutor.problem.cashFlows, in).terminalCashFlow;
  tutor.problem.cashFlowCount = project.projectLife + 1;
}

// The data of the payback, NPV and IRR kinds from row 4 at labelColumn.
void ShowProjectData(Tutor& tutor, const Project& project) {
  toolkit::Toolkit& tk = tutor.tk;
  const CashFlowList& flows = tutor.problem.cashFlows;
  const int column = tk.display.labelColumn;
  const int n = project.projectLife;
  const int number = tutor.problem.problemNumber;
  WriteAt(tk, column, 4, "INITIAL INVESTMENT....  " + F(-project.initialInvestment, 9, 2));
  WriteAt(tk, column, 5, "OPERATING CASH INFLOWS  ");
  for (int i = 1; i <= n; ++i)
    WriteAt(tk, column, 5 + i,
            "  YEAR" + FormatInteger(i, 2) + ".............. " + " " + F(flows[i], 9, 2));
  WriteAt(tk, column, n + 6, "TERMINAL CASH INFLOW..  " + F(project.terminalCashFlow, 9, 2));
  const double rate =
      number == kInternalRateOfReturnNumber ? project.costOfCapital : project.interestRate;
  WriteAt(tk, column, n + 7, "COST OF CAPITAL.......  " + F(rate, 9, 2));
  if (number == kPaybackPeriodNumber)
    WriteAt(tk, column, n + 8, "PAYBACK HURDLE........  " + F(project.paybackHurdle, 9, 2));
  tutor.problem.cashFlowTableRow = n + (number == kPaybackPeriodNumber ? 9 : 8);
}

// Project A (the second one generated) on the left, project B on the right.
void ShowTwoProjectData(Tutor& tutor, const Project& a, const Project& b) {
  toolkit::Toolkit& tk = tutor.tk;
  const CashFlowList& flows = tutor.problem.cashFlows;
  const int longer = std::max(a.projectLife, b.projectLife);
  WriteAt(tk, 21, 4, "PROJECT A");
  WriteAt(tk, 51, 4, "PROJECT B");
  toolkit::DrawHorizontalLine(tk, 21, 5, 9);
  toolkit::DrawHorizontalLine(tk, 51, 5, 9);
  WriteAt(tk, 21, 6,
          F(-a.initialInvestment, 9, 0) + "  INITIAL INVESTMENT " + F(-b.initialInvestment, 9, 0));
  WriteAt(tk, 30, 7, "OPERATING CASH INFLOWS");
  for (int k = 1; k <= longer; ++k) WriteAt(tk, 38, 7 + k, "YEAR " + FormatInteger(k, 1));
  for (int i = 1; i <= a.projectLife; ++i) WriteAt(tk, 21, 7 + i, F(flows[i], 9, 0));
  for (int i = 1; i <= b.projectLife; ++i) WriteAt(tk, 51, 7 + i, F(flows[kSecondProject + i], 9, 0));
  WriteAt(tk, 21, 8 + longer,
          F(a.terminalCashFlow, 9, 0) + "  TERMINAL CASH FLOW " + F(b.terminalCashFlow, 9, 0));
  WriteAt(tk, 21, 9 + longer,
          F(a.interestRate, 9, 0) + "  COST OF CAPITAL (%)" + F(b.interestRate, 9, 0));
  tutor.problem.cashFlowTableRow = 10 + longer;
}

// The first lines of a solution screen of the one-project kinds.
void StartDetail(Tutor& tutor, const Project& project, int separatorRow) {
  ShowProblemTitle(tutor, TitleOf(tutor.problem.problemNumber));
  ShowProjectData(tutor, project);
  toolkit::ShowSolutionTitle(tutor.tk);
  Separator(tutor, separatorRow);
}

// The frame's pieces of the one-project kinds.
class DecisionProblem : public Problem {
 public:
  void ShowDataLabels(Tutor& tutor) override { ShowProblemTitle(tutor, TitleOf(Number())); }
  void ShowDataValues(Tutor& tutor) override { ShowProjectData(tutor, project); }
  void AskQuestion(Tutor& tutor) override { AskCapitalBudgetingQuestion(tutor); }
  // Whether the project's life is drawn or fixed by the problem kind.
  enum class Life { Drawn, Fixed };
  // The common draws: rate, life (unless fixed) and investment.
  void DrawProject(Tutor& tutor, Life life) {
    ClearProject(tutor.problem.cashFlows, 0);
    ClearProject(tutor.problem.cashFlows, kSecondProject);
    project.interestRate = DrawRate(tutor);
    if (life == Life::Drawn) project.projectLife = DrawLife(tutor);
    project.initialInvestment = DrawInvestment(tutor);
  }
  Project project;
};

class NetPresentValueProblem : public DecisionProblem {
 public:
  int Number() const override { return kNetPresentValueNumber; }
  void GenerateData(Tutor& tutor) override {
    DrawProject(tutor, Life::Drawn);
    const double i = project.initialInvestment;
    project.npvTarget =
        RoundToPlaces(RandomNormalInRange(tutor.random, 0, i, i / 2, i / 8) - i / 2, 0);
    Generate(tutor, project);
  }
  void ComputeSolution(Tutor& tutor) override {
    ProjectNpv npv = ComputeProjectNpv(tutor.problem.cashFlows, project);
    tutor.problem.calculatorSolution = npv.npv;
    tutor.problem.tableSolution = npv.tableNpv;
    tutor.problem.exactSolution = npv.exactNpv;
  }
  void ShowResultPanel(Tutor& tutor) override { ShowResultsWithTable(tutor, 16); }
  void ShowSolutionDetail(Tutor& tutor) override { ShowNetPresentValueDetail(tutor, project); }
};

class InternalRateOfReturnProblem : public DecisionProblem {
 public:
  int Number() const override { return kInternalRateOfReturnNumber; }
  void GenerateData(Tutor& tutor) override {
    ClearProject(tutor.problem.cashFlows, 0);
    ClearProject(tutor.problem.cashFlows, kSecondProject);
    project.interestRate = DrawRate(tutor);
    const double k = project.interestRate;
    project.costOfCapital =
        RoundToPlaces(RandomNormalInRange(tutor.random, 0.5 * k, 1.5 * k, k, 0.13333 * k), 0);
    project.projectLife = DrawLife(tutor);
    project.initialInvestment = DrawInvestment(tutor);
    project.npvTarget = 0;
    Generate(tutor, project);
  }
  // The flows were made so that the drawn rate is the IRR.
  void ComputeSolution(Tutor& tutor) override {
    tutor.problem.calculatorSolution = project.interestRate;
    tutor.problem.exactSolution = ExactInternalRateOfReturn(tutor.problem.cashFlows, project);
  }
  void ShowResultPanel(Tutor& tutor) override { ShowResults(tutor, 16); }
  void ShowSolutionDetail(Tutor& tutor) override { ShowInternalRateOfReturnDetail(tutor, project); }
};

class PaybackPeriodProblem : public DecisionProblem {
 public:
  int Number() const override { return kPaybackPeriodNumber; }
  // Drawn again while the payback is a whole number of years or is not
  // reached within the six years of inflows. Whole as shown: 2.998 years
  // would read "3.00" between years 2 and 3.
  void GenerateData(Tutor& tutor) override {
    project.projectLife = 6;
    double shown = 0;
    do {
      DrawProject(tutor, Life::Fixed);
      project.npvTarget = 0;
      Generate(tutor, project);
      payback = ComputePayback(tutor.problem.cashFlows, project);
      project.paybackHurdle = std::trunc(RandomUniform(tutor.random, 6, 12.9)) * 0.5;
      shown = toolkit::RoundAsShown(payback.years, 2);
    } while (!payback.reached || shown == std::trunc(shown));
    tutor.problem.calculatorSolution = payback.years;
    tutor.problem.exactSolution = payback.years;  // no factors
    tutor.problem.solutionText = toolkit::SetSolutionText(payback.years, 2);
  }
  void ShowResultPanel(Tutor& tutor) override { ShowResults(tutor, 17); }
  void ShowSolutionDetail(Tutor& tutor) override { ShowPaybackDetail(tutor, project, payback); }
  Payback payback;
};

class AnnualizedNetPresentValueProblem : public Problem {
 public:
  int Number() const override { return kAnnualizedNetPresentValueNumber; }
  void ShowDataLabels(Tutor& tutor) override { ShowProblemTitle(tutor, TitleOf(Number())); }
  void GenerateData(Tutor& tutor) override {
    CashFlowList& flows = tutor.problem.cashFlows;
    ClearProject(flows, 0);
    ClearProject(flows, kSecondProject);
    b.interestRate = DrawRate(tutor);
    b.projectLife = DrawLife(tutor);
    b.initialInvestment = DrawInvestment(tutor);
    const double x = RandomNormalInRange(tutor.random, 0, 1000, 500, 300);
    const double t1 = RoundToPlaces(RandomFraction(tutor.random) * x, 0);
    const double t2 = RoundToPlaces(x - t1, 0);

    // Project B, generated first, moves up to entries 22..42.
    b.npvTarget = t1;
    Generate(tutor, b);
    const ProjectNpv nb = ComputeProjectNpv(flows, b);
    npvB = nb.npv;
    for (int i = 1; i <= kProjectEntries; ++i) flows[kSecondProject + i] = flows[i];
    ClearProject(flows, 0);

    a.interestRate = b.interestRate;
    do a.initialInvestment = DrawInvestment(tutor);
    while (a.initialInvestment == b.initialInvestment);
    do a.projectLife = DrawLife(tutor);
    while (a.projectLife == b.projectLife);
    a.npvTarget = t2;
    Generate(tutor, a);
    const ProjectNpv na = ComputeProjectNpv(flows, a);
    npvA = na.npv;

    const double k = a.interestRate;
    const double fa = AnnuityPresentValueFactor(k, a.projectLife);
    const double fb = AnnuityPresentValueFactor(k, b.projectLife);
    tutor.problem.calculatorSolution = npvA / fa - npvB / fb;
    tutor.problem.tableSolution = na.tableNpv / Round3(fa) - nb.tableNpv / Round3(fb);
    tutor.problem.exactSolution = na.exactNpv / ExactAnnuityPresentValueFactor(k, a.projectLife) -
                                  nb.exactNpv / ExactAnnuityPresentValueFactor(k, b.projectLife);
    tutor.problem.cashFlowCount = 2 * kProjectEntries;
  }
  void ShowDataValues(Tutor& tutor) override { ShowTwoProjectData(tutor, a, b); }
  void AskQuestion(Tutor& tutor) override { AskCapitalBudgetingQuestion(tutor); }
  void ShowResultPanel(Tutor& tutor) override { ShowResultsWithTable(tutor, 19); }
  void ShowSolutionDetail(Tutor& tutor) override {
    ShowAnnualizedNetPresentValueDetail(tutor, a, npvA, b, npvB);
  }
  Project a, b;
  double npvA = 0, npvB = 0;
};

template <class Kind>
void Run(Tutor& tutor) {
  Kind problem;
  RunProblem(tutor, problem);
}

// The NPV solution's lines go down from row 17; a line that would reach
// row 25 waits for a key and continues on the blanked rows from 15. A lone
// ESC at that wait leaves the rest of the solution unshown.
struct Pager {
  Tutor& tutor;
  int row = 17;
  bool left = false;
  void Line(int column, const std::string& text) {
    if (left) return;
    WriteAt(tutor.tk, column, row, text);
    Advance();
  }
  void Advance() {
    ++row;
    if (row >= 25) Break();
  }
  void Break() {
    if (left) return;
    toolkit::PressAnyKey(tutor.tk);
    if (tutor.tk.keys.escapeRequested) {
      left = true;
      return;
    }
    for (int r = 15; r <= 24; ++r) WriteAt(tutor.tk, 1, r, std::string(60, ' '));
    row = 15;
  }
};

// One line of an ANPV project's present values, rounded half up to cents
// (an exact half, such as 0.8227 x 2550 = 2097.885, is not lost to the binary
// product landing a hair below it).
double RoundedPresentValue(double factor, double flow) { return RoundCents(factor * flow); }

}  // namespace

ProjectNpv ComputeProjectNpv(const CashFlowList& cashFlows, const Project& project, int offset) {
  const int n = std::clamp(project.projectLife, 1, 6);
  const double k = project.interestRate;
  double sum = 0;
  for (int i = 1; i <= n + 1; ++i) sum += cashFlows[offset + kPresentValueRow + i];
  double table = 0;
  for (int i = 1; i <= n; ++i) table += cashFlows[offset + i] * Round3(PresentValueFactor(k, i));
  table += cashFlows[offset + n + 1] * Round3(PresentValueFactor(k, n));
  double exact = -project.initialInvestment;
  for (int i = 1; i <= n; ++i) exact += cashFlows[offset + i] * ExactPresentValueFactor(k, i);
  exact += cashFlows[offset + n + 1] * ExactPresentValueFactor(k, n);
  return {RoundCents(-project.initialInvestment + sum), RoundCents(-project.initialInvestment + table),
          exact};
}

double NetPresentValueAt(const CashFlowList& cashFlows, const Project& project, double rate) {
  const int n = std::clamp(project.projectLife, 1, 6);
  double npv = -project.initialInvestment;
  for (int i = 1; i <= n; ++i) npv += PresentValueFactor(rate, i) * cashFlows[i];
  return npv + PresentValueFactor(rate, n) * project.terminalCashFlow;
}

double ExactInternalRateOfReturn(const CashFlowList& cashFlows, const Project& project) {
  const int n = std::clamp(project.projectLife, 1, 6);
  auto npvAt = [&](double rate) {
    double npv = -project.initialInvestment;
    for (int i = 1; i <= n; ++i) npv += cashFlows[i] * ExactPresentValueFactor(rate, i);
    return npv + cashFlows[n + 1] * ExactPresentValueFactor(rate, n);
  };
  // Halving the interval that brackets the root: the NPV falls as the rate
  // rises for a stream of inflows after one outlay.
  double low = std::max(-90.0, project.interestRate - 50), high = project.interestRate + 50;
  if (!(npvAt(low) >= 0 && npvAt(high) <= 0)) return project.interestRate;
  for (int step = 0; step < 100; ++step) {
    const double middle = (low + high) / 2;
    if (npvAt(middle) >= 0) low = middle;
    else high = middle;
  }
  return (low + high) / 2;
}

Payback ComputePayback(const CashFlowList& cashFlows, const Project& project) {
  Payback p;
  const int n = std::clamp(project.projectLife, 1, 6);
  double remaining = project.initialInvestment;
  double cumulative = 0;
  int i = 0;
  do {
    ++i;
    remaining -= cashFlows[i];
    cumulative += cashFlows[i];
  } while (!(remaining < 0 || i == n));
  p.year = i;
  p.previous = cumulative - cashFlows[i];
  p.reached = remaining < 0 && cashFlows[i] > 0;
  p.years = p.reached ? (i - 1) + (project.initialInvestment - p.previous) / cashFlows[i] : 0;
  return p;
}

void ShowNetPresentValueDetail(Tutor& tutor, const Project& project) {
  toolkit::Toolkit& tk = tutor.tk;
  const CashFlowList& flows = tutor.problem.cashFlows;
  const int n = project.projectLife;
  const double k = project.interestRate;
  const double npv = tutor.problem.calculatorSolution;
  StartDetail(tutor, project, 14);
  WriteAt(tk, 3, 16, "Step 1:");
  Pager page{tutor};
  for (int i = 1; i <= n; ++i)
    page.Line(5, "YR " + FormatInteger(i, 1) + ": " + F(flows[i], 7, 0) + " * " +
                     F(PresentValueFactor(k, i), 8, 5) + " = " +
                     F(flows[kPresentValueRow + i], 11, 2));
  page.Line(5, "TCF : " + F(project.terminalCashFlow, 7, 0) + " * " +
                   F(PresentValueFactor(k, n), 8, 5) + " = " +
                   F(flows[kPresentValueRow + n + 1], 11, 2));
  // The empty row; Step 2 is not left alone on the last row.
  ++page.row;
  if (page.row == 24) page.row = 25;
  if (page.row >= 25) page.Break();
  page.Line(3, "Step 2:");
  page.Line(5, "PRESENT VALUE OF CASH INFLOWS " + F(npv + project.initialInvestment, 9, 2));
  page.Line(5, "LESS: INITIAL INVESTMENT   " + F(project.initialInvestment, 12, 2));
  page.Line(5, "EQUALS: NET PRESENT VALUE  " + F(npv, 12, 2));
  page.Advance();
  if (page.left) return;
  WriteAt(tk, tk.display.labelColumn - 1, page.row,
          npv > 0 ? "THEREFORE ACCEPT THE PROJECT" : "THEREFORE REJECT THE PROJECT");
  page.Break();
}

void ShowInternalRateOfReturnDetail(Tutor& tutor, const Project& project) {
  toolkit::Toolkit& tk = tutor.tk;
  const double k = project.interestRate;
  StartDetail(tutor, project, 14);
  int row = 16;
  for (double r = std::max(1.0, k - 2); r <= k + 2; ++r, ++row)
    WriteAt(tk, 3, row,
            "NET PRESENT VALUE AT " + T(r, 4, 0) + "% DISCOUNT RATE IS " +
                F(NetPresentValueAt(tutor.problem.cashFlows, project, r), 9, 2));
  ++row;
  WriteAt(tk, 3, row,
          "AT " + T(k, 2, 0) +
              "% DISCOUNT RATE, NPV IS APPROXIMATELY ZERO.  SO, THIS IS THE IRR TO THE");
  WriteAt(tk, 3, row + 1, "NEAREST WHOLE PERCENT.");
  WriteAt(tk, 27, row + 1,
          k > project.costOfCapital ? "IRR > CAPITAL COST; PROJECT IS ACCEPTED"
                                    : "IRR <= CAPITAL COST; PROJECT IS REJECTED");
  toolkit::PressAnyKey(tk);
}

void ShowPaybackDetail(Tutor& tutor, const Project& project, const Payback& payback) {
  toolkit::Toolkit& tk = tutor.tk;
  const CashFlowList& flows = tutor.problem.cashFlows;
  const double years = tutor.problem.calculatorSolution;
  const int whole = static_cast<int>(std::trunc(years));
  StartDetail(tutor, project, 15);
  WriteAt(tk, 3, 16, "Step 1:   YEAR    CASH FLOW    CUMMULATIVE CASH");
  double cumulative = 0;
  for (int i = 1; i <= 6; ++i) {
    cumulative += flows[i];
    WriteAt(tk, 14, 16 + i, FormatInteger(i, 2) + F(flows[i], 12, 0) + F(cumulative, 18, 2));
  }
  WriteAt(tk, 3, 24,
          "Step 2:  PAYBACK OCCURS BETWEEN YEARS " + FormatInteger(whole, 1) + " AND " +
              FormatInteger(static_cast<int>(std::trunc(years + 1)), 1) + ".");
  toolkit::PressAnyKey(tk);

  StartDetail(tutor, project, 15);
  WriteAt(tk, 3, 16, "Step 3:  PAYBACK PERIOD");
  WriteAt(tk, 12, 17, " PREVIOUS      |INITIAL CASH   CUMMULATIVE CASH|     CASH FLOW IN");
  WriteAt(tk, 12, 18, "YEAR NUMBER  + |  OUTFLOW    -  PREVIOUS YEAR  | ÷  EXCEEDING YEAR");
  WriteAt(tk, 16, 19,
          FormatInteger(whole, 2) + "       + (" + F(project.initialInvestment, 9, 0) + "    -" +
              F(payback.previous, 15, 0) + "  ) " + "÷" + F(flows[payback.year], 13, 0));
  WriteAt(tk, 12, 21, "  = " + tutor.problem.solutionText + " YRS");
  // Judged on the payback as shown: 3.5025 years read 3.50 against a hurdle
  // of 3.50 and are accepted like a payback equal to the hurdle.
  WriteAt(tk, 3, 23,
          toolkit::RoundAsShown(years, 2) > project.paybackHurdle
              ? "PAYBACK > HURDLE SO PROJECT IS REJECTED."
              : "PAYBACK < HURDLE SO PROJECT IS ACCEPTED.");
  toolkit::PressAnyKey(tk);
}

void ShowAnnualizedNetPresentValueDetail(Tutor& tutor, const Project& a, double npvA,
                                         const Project& b, double npvB) {
  toolkit::Toolkit& tk = tutor.tk;
  const CashFlowList& flows = tutor.problem.cashFlows;
  const double k = a.interestRate;
  ShowProblemTitle(tutor, TitleOf(kAnnualizedNetPresentValueNumber));
  toolkit::ShowSolutionTitle(tk);
  WriteAt(tk, 25, 3, "PROJECT A");
  WriteAt(tk, 57, 3, "PROJECT B");
  toolkit::DrawHorizontalLine(tk, 15, 4, 29);
  toolkit::DrawHorizontalLine(tk, 47, 4, 29);
  WriteAt(tk, 15, 5, "INFLOW     PVIF    PRES. VAL.");
  WriteAt(tk, 47, 5, "INFLOW     PVIF    PRES. VAL.");
  int last = std::max(a.projectLife, b.projectLife) + 6;

  double sumA = 0;
  for (int i = 1; i <= a.projectLife; ++i) {
    const double f = PresentValueFactor(k, i);
    const double pv = RoundedPresentValue(f, flows[i]);
    sumA += pv;
    WriteAt(tk, 7, 5 + i,
            "YEAR" + FormatInteger(i, 2) + F(flows[i], 8, 0) + " * " + F(f, 7, 5) + " = " +
                F(pv, 9, 2));
  }
  const double fa = PresentValueFactor(k, a.projectLife);
  const double terminalA = RoundedPresentValue(fa, a.terminalCashFlow);
  sumA += terminalA;
  WriteAt(tk, 8, last,
          "TCF " + F(a.terminalCashFlow, 9, 0) + " * " + F(fa, 7, 5) + " = " + F(terminalA, 9, 2));

  double sumB = 0;
  for (int i = 1; i <= b.projectLife; ++i) {
    const double f = PresentValueFactor(k, i);
    const double flow = flows[kSecondProject + i];
    const double pv = RoundedPresentValue(f, flow);
    sumB += pv;
    WriteAt(tk, 47, 5 + i, F(flow, 6, 0) + " * " + F(f, 7, 5) + " = " + F(pv, 9, 2));
  }
  const double fb = PresentValueFactor(k, b.projectLife);
  const double terminalB = RoundedPresentValue(fb, b.terminalCashFlow);
  sumB += terminalB;
  WriteAt(tk, 47, last, F(b.terminalCashFlow, 6, 0) + " * " + F(fb, 7, 5) + " = " + F(terminalB, 9, 2));

  toolkit::DrawHorizontalLine(tk, 34, last + 1, 9);
  toolkit::DrawHorizontalLine(tk, 66, last + 1, 9);
  WriteAt(tk, 15, last + 2,
          "SUM OF PRES. VALUE" + F(sumA, 10, 2) + "    SUM OF PRES. VALUE" + F(sumB, 10, 2));
  WriteAt(tk, 15, last + 3,
          "LESS: INITIAL INV." + F(a.initialInvestment, 10, 2) + "    LESS: INITIAL INV." +
              F(b.initialInvestment, 10, 2));
  WriteAt(tk, 15, last + 4,
          "EQUALS: NPV       " + F(sumA - a.initialInvestment, 10, 2) + "    EQUALS: NPV       " +
              F(sumB - b.initialInvestment, 10, 2));
  WriteAt(tk, 15, last + 6, "ANPV = NPV ÷ PVIFA");
  WriteAt(tk, 47, last + 6, "ANPV = NPV ÷ PVIFA");
  const double annuityA = AnnuityPresentValueFactor(k, a.projectLife);
  const double annuityB = AnnuityPresentValueFactor(k, b.projectLife);
  WriteAt(tk, 22, last + 8, F(npvA, 9, 2));
  WriteAt(tk, 54, last + 8, F(npvB, 9, 2));
  toolkit::DrawHorizontalLine(tk, 22, last + 9, 9);
  toolkit::DrawHorizontalLine(tk, 54, last + 9, 9);
  WriteAt(tk, 20, last + 9, "=");
  WriteAt(tk, 52, last + 9, "=");
  WriteAt(tk, 32, last + 9, "= " + T(annuityA != 0 ? npvA / annuityA : 0, 9, 2));
  WriteAt(tk, 66, last + 9, "= " + T(annuityB != 0 ? npvB / annuityB : 0, 9, 2));
  WriteAt(tk, 22, last + 10, F(annuityA, 9, 5));
  WriteAt(tk, 54, last + 10, F(annuityB, 9, 5));
  if (last > 10) {
    toolkit::PressAnyKey(tk);
    if (tk.keys.escapeRequested) return;  // a lone ESC skips the second screen
    toolkit::ClearScreen(tk);
    last = -10;
  }
  const double difference = tutor.problem.calculatorSolution;
  WriteAt(tk, 15, last + 12,
          "THE DIFFERENCE IN ANNUALIZED NET PRESENT VALUES IS " + T(difference, 9, 2));
  // Judged on the difference as shown: one that shows as 0.00 prefers neither.
  const bool equal = std::fabs(difference) < 0.005;
  WriteAt(tk, 15, last + 13,
          equal            ? "THE PROJECTS ARE EQUALLY DESIRABLE."
          : difference > 0 ? "SO, PROJECT A IS PREFERRED."
                           : "SO, PROJECT B IS PREFERRED.");
  toolkit::PressAnyKey(tk);
}

void PaybackPeriod(Tutor& tutor) { Run<PaybackPeriodProblem>(tutor); }
void NetPresentValue(Tutor& tutor) { Run<NetPresentValueProblem>(tutor); }
void InternalRateOfReturn(Tutor& tutor) { Run<InternalRateOfReturnProblem>(tutor); }
void AnnualizedNetPresentValue(Tutor& tutor) { Run<AnnualizedNetPresentValueProblem>(tutor); }

}  // namespace tutor
