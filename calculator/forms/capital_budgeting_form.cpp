#include "capital_budgeting_form.h"

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

constexpr const char* kNoIrr = "No rate from 0 % to 1,000,000 % gives an NPV of 0.";

// The line on the rates found, for the notice row and the report: several
// rates, or none in the range the IRR is searched over. Usually empty.
std::string RatesNotice(const ProjectEvaluation& e) {
  if (!e.negative && e.irr.outcome == Outcome::NotFound && e.ratesPercent.empty()) return kNoIrr;
  return SeveralRatesLine(e.ratesPercent);
}

void SubtopicLine(Calculator& calc) {
  WriteAt(calc, 10, 4, "Payback, Net Present Value, & IRR");
  WriteAt(calc, 52, 4, "Page 380");
}

// Ends a stage: false on ESC (the form ends), true on CONTINUE, and again
// the stage on RE-ENTER VALUES.
enum class StageEnd { Leave, Continue, Again };
StageEnd ChooseStageEnd(Calculator& calc) {
  ChooseReenter(calc);
  if (calc.choices.choiceKey == platform::ascii::Esc) {
    calc.choices.choiceKey = platform::ascii::Space;
    RestoreFormScreen(calc);
    return StageEnd::Leave;
  }
  return calc.choices.firstChosen ? StageEnd::Continue : StageEnd::Again;
}

bool ReadStageOne(Calculator& calc, CapitalBudgetingState& s) {
  for (;;) {
    NormalColours(calc);
    ClearFormBody(calc);
    SubtopicLine(calc);
    WriteTexts(calc, {{5, 6, "Cost of capital:"}, {5, 8, "Initial investment:"}, {5, 10, "Number of periods:"}});

    InverseColours(calc);
    WriteAt(calc, 45, 6, "         %");
    s.costOfCapital = ReadAcceptedNumber(calc, 45, 6, RateAboveMinus100);
    WriteAt(calc, 45, 6, FormatRealToFit(s.costOfCapital, 10, 2) + " %");
    WriteAt(calc, 45, 8, std::string(10, ' '));
    s.initialInvestment = ReadAcceptedNumber(calc, 45, 8, AboveZero);
    WriteAt(calc, 45, 8, FormatRealToFit(s.initialInvestment, 10, 2));
    s.periodCount = ReadPeriodCount(calc, 10, 10, 7);
    NormalColours(calc);

    StageEnd end = ChooseStageEnd(calc);
    if (end != StageEnd::Again) return end == StageEnd::Continue;
  }
}

bool ReadStageTwo(Calculator& calc, CapitalBudgetingState& s) {
  for (;;) {
    NormalColours(calc);
    WriteAt(calc, 5, 12, "Cash inflow for period:");
    ReadFlowGrid(calc, s.periodCount, s.cashInflow.data());
    StageEnd end = ChooseStageEnd(calc);
    if (end != StageEnd::Again) return end == StageEnd::Continue;
  }
}

void ShowResults(Calculator& calc, const ProjectEvaluation& e) {
  NormalColours(calc);
  ClearFormBody(calc);
  SubtopicLine(calc);
  WriteAt(calc, 5, 8, "Payback (page 381) in:");
  WriteAt(calc, 45, 8,
          FieldValueOrWord(e.paybackOutcome, e.payback, 10) + (e.paybackOutcome == Outcome::Ok ? " periods." : ""));
  WriteAt(calc, 5, 10, "Net present value (page 383):");
  WriteAt(calc, 44, 10, (e.npvOutcome == Outcome::Ok ? "$" : " ") + FieldValueOrWord(e.npvOutcome, e.npv, 10));
  WriteAt(calc, 5, 12, "Internal rate of return (page 386):");
  if (e.negative)
    WriteAt(calc, 45, 12, "     Negative");
  else
    WriteAt(calc, 45, 12,
            FieldValueOrWord(e.irr.outcome, e.irr.rate * 100, 10) + (e.irr.outcome == Outcome::Ok ? " %" : ""));
  // On the bar's row until a key, which only ends it.
  const std::string notice = RatesNotice(e);
  if (!notice.empty()) ShowNotice(calc, notice, -1);
}

}  // namespace

std::string CapitalBudgetingReport(const CapitalBudgetingState& s, const ProjectEvaluation& e) {
  ReportText r;
  r.Line("                 Capital Budgeting Techniques");
  r.Line("       Chapter 10                                     Pages 380-394");
  r.Empty(2);
  r.Line("     Payback, Net present value & Internal rate of return     Page 380");
  r.Empty(2);
  r.Line("            Cost of capital:                       " + FormatReal(s.costOfCapital, 10, 2) + " %");
  r.Empty(1);
  r.Line("            Initial investment:                   $" + FormatReal(s.initialInvestment, 10, 2));
  r.Empty(1);
  r.Line("            Number of periods:                     " + FormatReal(s.periodCount, 10, 0));
  r.Empty(2);
  for (int p = 1; p <= s.periodCount; ++p)
    r.Line("            Cash inflow for period " + FormatReal(p, 3, 0) + ":            " +
           FormatReal(s.cashInflow[p - 1], 10, 2));
  r.Empty(4);
  const std::string notice = RatesNotice(e);
  if (e.negative) {
    r.Line("     Negative IRR:  this investment will never pay off!");
    if (!notice.empty()) r.Notice("            ", notice);
  } else {
    r.Line(
        "            Payback (page 381) in:                 " + ValueOrWord(e.paybackOutcome, e.payback, 12) +
        (e.paybackOutcome == Outcome::Ok ? " periods." : ""));
    r.Empty(1);
    r.Line(MoneyLineOrWord("            Net present value (page 383):         $", e.npvOutcome, e.npv));
    r.Empty(1);
    r.Line("            Internal rate of return (page 386):    " +
           ValueOrWord(e.irr.outcome, e.irr.rate * 100, 12) + (e.irr.outcome == Outcome::Ok ? " %" : ""));
    if (!notice.empty()) r.Notice("            ", notice);
  }
  r.Empty(2);
  return r.Text();
}

void CapitalBudgetingForm(Calculator& calc) {
  OpenWorkArea(calc);
  WriteTexts(calc, {{21, 2, "Capital Budgeting Techniques"}, {57, 1, "Chapter 10"}, {55, 2, "Pages 380-394"}});

  CapitalBudgetingState s;
  if (!ReadStageOne(calc, s)) return;
  if (!ReadStageTwo(calc, s)) return;

  ShowComputing(calc);
  const ProjectEvaluation e = EvaluateProject(s.costOfCapital, s.initialInvestment, s.cashInflow.data(),
                                              s.periodCount);
  ShowResults(calc, e);

  PrintOnRequestAndClose(calc, CapitalBudgetingReport(s, e));
}

}  // namespace calculator
