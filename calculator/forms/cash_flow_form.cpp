#include "cash_flow_form.h"

#include <cmath>
#include <string>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/form_entry.h"
#include "calculator/forms/input_page.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

void ClearRows5To19(Calculator& calc) { ClearFormRows(calc, 5, 19, 79); }

// A rate field: blanked with 10 spaces, shown as the value and " %".
double ReadRateField(Calculator& calc, int row) {
  double v = ReadPlainField(calc, row);
  calc.screen.Write(" %");
  return v;
}

// Depreciation percentages are 0 to 100 in all: a negative one would raise
// the book value above the cost (and a total of -100 or less would not fit
// its place beside "Percent"). The excess over 100 is cut off by the table.
bool NotBelowZero(double percent) { return percent >= 0; }

// "YES"/"no" or "yes"/"NO" on row 14; any extended key toggles, Enter confirms.
void AskDepreciable(Calculator& calc, bool& depreciable) {
  for (;;) {
    if (depreciable) InverseColours(calc);
    else NormalColours(calc);
    WriteAt(calc, 44, 14, depreciable ? "YES" : "yes");
    if (depreciable) NormalColours(calc);
    else InverseColours(calc);
    WriteAt(calc, 54, 14, depreciable ? "no" : "NO");
    NormalColours(calc);
    MarkAttention(calc, depreciable ? 44 : 54, 14);
    Key key = ReadKey(calc);
    if (key.extended) depreciable = !depreciable;
    else if (key.value == platform::ascii::Enter) return;
  }
}

// Both input stages of the initial investment and its computation. Returns
// false after an ESC in a re-enter bar.
bool EnterInitialInvestment(Calculator& calc, CashFlowState& s) {
  OpenWorkArea(calc);
  WriteAt(calc, 21, 2, "Capital Budgeting Cash Flows");
  WriteAt(calc, 57, 1, "Chapter 9");
  WriteAt(calc, 55, 2, "Pages 347-353");
  s.oldDepreciable = false;

  bool go = RunInputPage(calc, [&] {
    NormalColours(calc);
    ClearFormBody(calc);
    WriteAt(calc, 20, 4, "Determining Initial Investment");
    WriteAt(calc, 13, 8, "Cost of NEW asset:");
    WriteAt(calc, 13, 10, "Installation cost:");
    WriteAt(calc, 13, 12, "Capital gains tax rate:");
    WriteAt(calc, 13, 14, "Ordinary tax rate:");
    WriteAt(calc, 13, 16, "Change in net working capital:");
    s.newAssetCost = ReadMoneyField(calc, 8);
    s.installationCost = ReadMoneyField(calc, 10);
    s.capitalGainsRate = ReadRateField(calc, 12);
    s.ordinaryRate = ReadRateField(calc, 14);
    s.workingCapitalChange = ReadMoneyField(calc, 16);
  });
  if (!go) return false;

  go = RunInputPage(calc, [&] {
    NormalColours(calc);
    ClearRows5To19(calc);
    WriteAt(calc, 13, 8, "Purchase price of OLD asset:");
    WriteAt(calc, 13, 10, "Book value of OLD asset:");
    WriteAt(calc, 13, 12, "Sale price of OLD asset:");
    s.oldPurchasePrice = ReadMoneyField(calc, 8);
    s.oldBookValue = ReadMoneyField(calc, 10);
    s.oldSalePrice = ReadMoneyField(calc, 12);
    NormalColours(calc);
    if (s.oldSalePrice < s.oldBookValue) {
      WriteAt(calc, 13, 14, "Was old asset depreciable?");
      AskDepreciable(calc, s.oldDepreciable);
    }
  });
  if (!go) return false;
  ComputeInitialInvestment(s);
  return true;
}

void ShowInitialInvestment(Calculator& calc, const CashFlowState& s) {
  NormalColours(calc);
  ClearRows5To19(calc);
  struct Line {
    int row;
    const char* label;
    double value;
  };
  const Line lines[] = {{8, "  Cost of new asset:", s.newAssetCost},
                        {9, "+ Installation costs:", s.installationCost},
                        {10, "- Proceeds from sale of old asset:", s.oldSalePrice},
                        {11, "+ Taxes on sale of old asset:", s.oldSaleTax},
                        {12, "+ Change in new working capital:", s.workingCapitalChange},
                        {15, "  Initial investment:", s.initialInvestment}};
  for (const Line& line : lines) {
    NormalColours(calc);
    WriteAt(calc, 8, line.row, line.label);
    InverseColours(calc);
    WriteAt(calc, 44, line.row, "$" + FormatRealToFit(line.value, 10, 2));
  }
  NormalColours(calc);
  WriteAt(calc, 8, 13, std::string(51, '_'));
}

// The new and then the old asset's table of years. Returns false after ESC.
bool EnterAssetYears(Calculator& calc, AssetYears& years, int life, const char* title) {
  return RunInputPage(calc, [&] {
    NormalColours(calc);
    ClearRows5To19(calc);
    WriteAt(calc, 17, 5, title);
    WriteAt(calc, 53, 6, "Percent");
    WriteAt(calc, 5, 7, "Year       Revenue          Expenses           Depreciation");
    // Every pass starts from empty years, so a year left without a
    // percentage field never keeps one from an earlier pass.
    years.fill(AssetYear{});
    double depreciationTotal = 0;
    int row = 9;
    for (int y = 1; y <= life; ++y) {
      if (y % 10 == 1) {
        NormalColours(calc);
        for (int r = 9; r <= 18; ++r) WriteAt(calc, 1, r, std::string(65, ' '));
        row = 9;
      }
      InverseColours(calc);
      WriteAt(calc, 5, row, RightAlign(std::to_string(y), 4));
      WriteAt(calc, 15, row, std::string(11, ' '));
      calc.input.inputColumn = 15;
      calc.input.inputRow = row;
      years[y].revenue = ReadNumber(calc);
      WriteAt(calc, 15, row, "$" + FormatRealToFit(years[y].revenue, 10, 2));
      WriteAt(calc, 32, row, std::string(11, ' '));
      calc.input.inputColumn = 32;
      years[y].expenses = ReadNumber(calc);
      WriteAt(calc, 32, row, "$" + FormatRealToFit(years[y].expenses, 10, 2));
      if (!PercentTotalComplete(depreciationTotal)) {
        WriteAt(calc, 52, row, std::string(8, ' '));
        double percent = ReadAcceptedNumber(calc, 52, row, NotBelowZero);
        if (percent + depreciationTotal > 100) percent = 100 - depreciationTotal;
        years[y].percent = percent;
        WriteAt(calc, 52, row, FormatRealToFit(percent, 10, 2) + " %");
        depreciationTotal += percent;
        WriteAt(calc, 61, 6, FormatRealToFit(depreciationTotal, 6, 2) + " %");
      }
      ++row;
    }
  });
}

// The life (1..99) and the recovery period (3, 5, 7 or 10).
void EnterMiscellaneous(Calculator& calc, CashFlowState& s) {
  NormalColours(calc);
  ClearRows5To19(calc);
  WriteAt(calc, 29, 7, "Miscellaneous");
  WriteAt(calc, 13, 10, "Life of project in years:");
  WriteAt(calc, 13, 12, "Recovery period in years:");
  const char* hint = "Valid recovery years are 3, 5, 7 and 10";
  WriteAt(calc, 15, 14, hint);
  // A life of 0 has no year to put the terminal cash flow in, and the tables
  // hold 99 years: other lives are refused.
  for (;;) {
    s.projectLife = ReadWholeField(calc, 10);
    if (s.projectLife >= 1 && s.projectLife <= kMaxProjectLife) break;
    NormalColours(calc);
    WriteAt(calc, 60, 10, "Invalid");
  }
  for (;;) {
    s.recoveryPeriod = ReadWholeField(calc, 12);
    const int p = s.recoveryPeriod;
    if (p == 3 || p == 5 || p == 7 || p == 10) break;
    NormalColours(calc);
    WriteAt(calc, 15, 14, hint);
  }
}

void EnterTerminal(Calculator& calc, CashFlowState& s) {
  NormalColours(calc);
  ClearRows5To19(calc);
  WriteAt(calc, 27, 7, "Terminal Cash Flow");
  WriteAt(calc, 10, 10, "Proceeds from sale of NEW ASSET:");
  WriteAt(calc, 10, 12, "Proceeds from sale of OLD ASSET:");
  s.newSaleProceeds = ReadMoneyField(calc, 10);
  s.oldSaleProceeds = ReadMoneyField(calc, 12);
}

// A flow that rounds to 0.00 is no flow: the inflows of two assets equal in
// cents may still differ in the last bit of their binary products.
bool RoundsToZero(double flow) { return FormatReal(std::fabs(flow), 1, 2) == "0.00"; }
// A flow not a number is shown as a word in the inflow column.
bool IsOutflow(double flow) { return flow < 0 && !RoundsToZero(flow); }
bool IsInflow(double flow) { return std::isnan(flow) || (flow > 0 && !RoundsToZero(flow)); }

// The relevant cash flows in pages of 10 years. Returns false after ESC at "more".
bool ShowRelevantCashFlows(Calculator& calc, const CashFlowState& s) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteAt(calc, 25, 4, "Relevant Cash Flows");
  WriteAt(calc, 10, 6, "Year          Outflows     |     Inflows");
  WriteAt(calc, 9, 7, "______    __________________|__________________");
  WriteAt(calc, 37, 8, "|");
  int row = 9;
  for (int y = 0; y <= s.projectLife; ++y) {
    if (y > 0 && y % 10 == 0) {
      WriteAt(calc, 60, 19, "more");
      if (WaitForMore(calc)) {
        calc.choices.choiceKey = platform::ascii::Space;
        return false;
      }
      ClearFormRows(calc, 9, 18);
      row = 9;
    }
    const double flow = s.relevantCashFlow[y];
    WriteAt(calc, 10, row, RightAlign(std::to_string(y), 3));
    WriteAt(calc, 37, row, "|");
    if (IsOutflow(flow)) WriteAt(calc, 22, row, "$" + FormatRealToFit(-flow, 10, 2));
    else if (IsInflow(flow)) WriteAt(calc, 40, row, "$" + FormatRealToFit(flow, 10, 2));
    ++row;
  }
  return true;
}

// The relevant-cash-flows stages after the initial investment.
void RunRelevantCashFlows(Calculator& calc, CashFlowState& s) {
  NormalColours(calc);
  ClearWorkArea(calc);
  WriteAt(calc, 21, 2, "Capital Budgeting Cash Flows");
  WriteAt(calc, 57, 1, "Chapter 9");
  WriteAt(calc, 55, 2, "Pages 344-362");
  WriteAt(calc, 20, 4, "Determining Relevant Cash Flows");

  if (!RunInputPage(calc, [&] { EnterMiscellaneous(calc, s); })) return;
  if (!EnterAssetYears(calc, s.newAssetYears, s.projectLife, "Operating cash inflows for NEW ASSET"))
    return;
  if (!EnterAssetYears(calc, s.oldAssetYears, s.projectLife, "Operating cash inflows for OLD ASSET"))
    return;
  if (!RunInputPage(calc, [&] { EnterTerminal(calc, s); })) return;
  ShowComputing(calc);
  ComputeRelevantCashFlows(s);

  // Ten years or more fill more than one page: they may be shown again.
  if (!ShowResultUntilContinue(calc, [&] { return ShowRelevantCashFlows(calc, s); }, s.projectLife >= 10))
    return;
  NormalColours(calc);
  PrintOnRequestAndClose(calc, InitialInvestmentReport(s) + RelevantCashFlowReport(s));
}

std::string Money12(double v) { return "$" + FormatReal(v, 12, 2); }

}  // namespace

std::string InitialInvestmentReport(const CashFlowState& s) {
  ReportText r;
  r.Line("                          Capital Budgeting Cash Flows", 1);
  r.Line("           Chapter 9                                        Pages 347-353", 1);
  r.Line("                         Determining Initial Investment", 2);
  r.Line("              Cost of new asset:                  " + Money12(s.newAssetCost), 1);
  r.Line("              Installation cost:                  " + Money12(s.installationCost), 1);
  r.Line("              Capital gains tax rate:              " + FormatReal(s.capitalGainsRate, 12, 2) + " %",
         1);
  r.Line("              Ordinary tax rate:                   " + FormatReal(s.ordinaryRate, 12, 2) + " %", 1);
  r.Line("              Change in net working capital:      " + Money12(s.workingCapitalChange), 2);
  r.Line("              Purchase price (old asset):         " + Money12(s.oldPurchasePrice), 1);
  r.Line("              Book value:                         " + Money12(s.oldBookValue), 1);
  r.Line("              Sale price:                         " + Money12(s.oldSalePrice), 1);
  if (s.oldSalePrice < s.oldBookValue)
    r.Line(s.oldDepreciable ? "              Old asset was depreciable"
                            : "              Old asset was not depreciable",
           0);
  r.Empty(4);
  r.Line("              Cost of new asset:                  " + Money12(s.newAssetCost), 1);
  r.Line("            + Installation costs:                 " + Money12(s.installationCost), 1);
  r.Line("            - Proceeds from sale of old asset:    " + Money12(s.oldSalePrice), 1);
  r.Line("            + Taxes on sale of old asset:         " + Money12(s.oldSaleTax), 1);
  r.Line("            + Change in new working capital:      " + Money12(s.workingCapitalChange), 0);
  r.Line("            ______________________________________________________", 1);
  r.Line("              Initial investment:                 " + Money12(s.initialInvestment), 3);
  return r.Text();
}

std::string RelevantCashFlowReport(const CashFlowState& s) {
  ReportText r;
  r.Empty(2);
  r.Line("              Life of project:                     " + FormatReal(s.projectLife, 9, 0) + " years",
         1);
  r.Line(
      "              Recovery period:                     " + FormatReal(s.recoveryPeriod, 9, 0) + " years",
      5);
  auto table = [&](const char* title, const AssetYears& years) {
    r.Line(title, 1);
    r.Line("                                                           Percent", 0);
    r.Line("            Year        Revenue              Expenses    Depreciation", 1);
    for (int y = 1; y <= s.projectLife; ++y)
      r.Line("           " + FormatReal(y, 3, 0) + "     " + Money12(years[y].revenue) + "         " +
                 Money12(years[y].expenses) + "     " + FormatReal(years[y].percent, 6, 2) + " %",
             0);
    r.Empty(3);
  };
  table("                     Operating Cash Inflows for NEW ASSET", s.newAssetYears);
  table("                     Operating Cash Inflows for OLD ASSET", s.oldAssetYears);
  r.Line("                               Terminal Cash Flow", 1);
  r.Line("              Proceeds from sale of NEW asset:    " + Money12(s.newSaleProceeds), 1);
  r.Line("              Proceeds from sale of OLD asset:    " + Money12(s.oldSaleProceeds), 5);
  r.Line("                               Relevant Cash Flow", 1);
  r.Line("             Year            Outflows      |      Inflows  ", 0);
  r.Line("            ______      ___________________|__________________", 0);
  r.Line("                                           |", 0);
  for (int y = 0; y <= s.projectLife; ++y) {
    const double flow = s.relevantCashFlow[y];
    std::string text = "             " + FormatReal(y, 3, 0);
    if (IsOutflow(flow)) text += "            " + Money12(-flow) + "  |";
    else if (IsInflow(flow)) text += "                           |  " + Money12(flow);
    else text += "                           |";
    r.Line(text, 0);
  }
  r.Empty(4);
  return r.Text();
}

void CashFlowForm(Calculator& calc, CashFlows what) {
  CashFlowState state;
  if (!EnterInitialInvestment(calc, state)) return;
  if (what == CashFlows::RelevantCashFlows) {
    RunRelevantCashFlows(calc, state);
    return;
  }
  ShowInitialInvestment(calc, state);
  NormalColours(calc);
  PrintOnRequestAndClose(calc, InitialInvestmentReport(state));
}

}  // namespace calculator
