#include "cash_budget_form.h"

#include <cmath>
#include <string>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/form_entry.h"
#include "calculator/forms/input_page.h"
#include "calculator/forms/percent_total.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

// A money field: "$" and 10 blanks at (44,row) while typing, then the value.
double ReadDollarField(Calculator& calc, int row) {
  InverseColours(calc);
  WriteAt(calc, 44, row, "$" + std::string(10, ' '));
  calc.input.inputRow = row;
  double v = ReadNumber(calc);
  WriteAt(calc, 44, row, "$" + FormatRealToFit(v, 10, 2));
  return v;
}

// The number of months: the whole part, 0 to kMaxMonths; others are refused
// with "Invalid", as the tables hold no more months.
uint8_t ReadMonthCount(Calculator& calc) {
  InverseColours(calc);
  WriteAt(calc, 45, 8, std::string(10, ' '));
  calc.input.inputRow = 8;
  double whole = 0;
  for (;;) {
    whole = std::trunc(ReadNumber(calc));
    if (whole >= 0 && whole <= kMaxMonths) break;
    NormalColours(calc);
    WriteAt(calc, 60, 8, "Invalid");
    InverseColours(calc);
  }
  WriteAt(calc, 45, 8, FormatRealToFit(whole, 8, 0));
  return static_cast<uint8_t>(whole);
}

void FillFirstPage(Calculator& calc, CashBudgetState& s) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteAt(calc, 13, 8, "Number of months:");
  WriteAt(calc, 13, 11, "Beginning cash balance:");
  WriteAt(calc, 13, 14, "Minimum cash balance:");
  s.monthCount = ReadMonthCount(calc);
  s.beginningCashBalance = ReadDollarField(calc, 11);
  s.minimumCashBalance = ReadDollarField(calc, 14);
}

struct PatternTexts {
  const char* title;
  int titleColumn;
  const char* firstLabel;
  int firstLabelColumn;
  const char* prompt;
};

const PatternTexts kSalesTexts = {"Sales information", 26, "Cash sales percentage (month 1):", 10,
                                  "Input percentage of sales collected in each future month:"};
const PatternTexts kPurchaseTexts = {"Purchase information", 24,
                                     "Cash purchase percentage (month 1):", 8,
                                     "Input percentage of purchases paid in each future month:"};

// The percentage paid in the month itself, then the later months' in a grid
// of 4 columns of 5 rows, until the total reaches 100 or the months run out.
void FillPatternPage(Calculator& calc, const PatternTexts& t, int months, MonthTable& percent) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteAt(calc, t.titleColumn, 4, t.title);
  WriteAt(calc, t.firstLabelColumn, 6, t.firstLabel);
  // Entries not asked for stay 0, so no sum takes a figure from an earlier pass.
  percent.fill(0);
  InverseColours(calc);
  WriteAt(calc, 45, 6, std::string(11, ' ') + "%");
  calc.input.inputRow = 6;
  double first = ReadNumber(calc);
  if (first > 100) first = 100;
  percent[1] = first;
  WriteAt(calc, 45, 6, FormatRealToFit(first, 10, 2) + " %");
  NormalColours(calc);
  if (!PercentTotalComplete(first)) WriteAt(calc, 5, 10, t.prompt);

  double total = first;
  int column = 1;
  int row = 13;
  for (int k = 2; !PercentTotalComplete(total) && k <= months; ++k) {
    NormalColours(calc);
    WriteAt(calc, column, row, RightAlign(std::to_string(k), 3) + ":");
    InverseColours(calc);
    WriteAt(calc, column + 5, row, std::string(9, ' ') + "%");
    calc.input.inputColumn = column + 5;
    calc.input.inputRow = row;
    double entry = ReadNumber(calc);
    if (entry + total > 100) entry = 100 - total;
    percent[k] = entry;
    total += entry;
    WriteAt(calc, column + 5, row, FormatRealToFit(entry, 8, 2) + " %");
    NormalColours(calc);
    if (++row == 18) {
      column += 17;
      row = 13;
      if (column > 60) column = 1;
    }
  }
}

// True when the month ends below the minimum by at least a cent: an ending
// cash equal to the minimum in cents may fall short of it in the last bit of
// its binary sums, and needs no financing.
bool NeedsFinancing(double cashSurplus) {
  return cashSurplus < 0 && FormatReal(-cashSurplus, 1, 2) != "0.00";
}

void WriteMonthHeading(Calculator& calc, int m) {
  WriteAt(calc, 27, 4, "Month number " + RightAlign(std::to_string(m), 2));
}

void FillMonthPage(Calculator& calc, CashBudgetState& s, int m) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteMonthHeading(calc, m);
  WriteAt(calc, 13, 8, "Forecasted sales:");
  WriteAt(calc, 13, 10, "Other cash inflows:");
  WriteAt(calc, 13, 12, "Purchases (total):");
  WriteAt(calc, 13, 14, "Other cash outflows:");
  s.forecastSales[m] = ReadDollarField(calc, 8);
  s.otherInflows[m] = ReadDollarField(calc, 10);
  s.purchaseAmounts[m] = ReadDollarField(calc, 12);
  s.otherOutflows[m] = ReadDollarField(calc, 14);
}

void ShowMonthResult(Calculator& calc, const CashBudgetState& s, int m) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteMonthHeading(calc, m);
  WriteAt(calc, 6, 7, "Total cash receipts:");
  WriteAt(calc, 6, 8, "Less: Total cash disbursements:");
  WriteAt(calc, 6, 10, "Net cash flow:");
  WriteAt(calc, 6, 11, "Add: Beginning cash:");
  WriteAt(calc, 6, 13, "Ending cash:");
  WriteAt(calc, 6, 14, "Less: Minimum cash balance:");
  WriteAt(calc, 6, 16, "Required total financing:");
  WriteAt(calc, 6, 17, "Excess cash balance:");
  for (int row : {9, 12, 15}) WriteAt(calc, 43, row, std::string(13, '_'));
  auto money = [&calc](int row, double v) { WriteAt(calc, 44, row, "$" + FormatRealToFit(v, 10, 2)); };
  money(7, s.totalReceipts[m]);
  money(8, s.totalDisbursements[m]);
  money(10, s.netCashFlow[m]);
  money(11, s.beginningCash[m]);
  money(13, s.endingCash[m]);
  money(14, s.minimumCashBalance);
  if (NeedsFinancing(s.cashSurplus[m])) {
    money(16, -s.cashSurplus[m]);
    WriteAt(calc, 44, 17, "     ---");
  } else {
    WriteAt(calc, 44, 16, "     ---");
    money(17, s.cashSurplus[m]);
  }
  WriteAt(calc, 60, 19, "more");
}

// The month pages, each drawn before the key read at the earlier one counts:
// an ESC at a month's "more" ends the form once the next month is shown.
// Returns false when the form ends.
bool ShowResultPages(Calculator& calc, const CashBudgetState& s) {
  for (int m = 1; m <= s.monthCount; ++m) {
    ShowMonthResult(calc, s, m);
    if (calc.choices.choiceKey == platform::ascii::Esc) {
      calc.choices.choiceKey = platform::ascii::Space;
      return false;
    }
    if (m < s.monthCount)
      calc.choices.choiceKey = WaitForMore(calc) ? platform::ascii::Esc : platform::ascii::Space;
  }
  return true;
}

std::string Value12(double v) { return FormatReal(v, 12, 2); }

}  // namespace

std::string CashBudgetReport(const CashBudgetState& s) {
  ReportText r;
  r.Line("                               Cash Budget", 1);
  r.Line("           Chapter 8                                Pages 301-310", 2);
  r.Line("          Number of months:                          " + FormatReal(s.monthCount, 9, 0), 1);
  r.Line("          Beginning cash balance:                   $" + Value12(s.beginningCashBalance), 1);
  r.Line("          Minimum cash balance:                     $" + Value12(s.minimumCashBalance), 2);

  r.Line("          Cash sale percentage:                      " + Value12(s.collectionPercent[1]) + " %", 1);
  double total = s.collectionPercent[1];
  for (int k = 2; !PercentTotalComplete(total) && k <= s.monthCount; ++k) {
    r.Line("          Percentage of sales collected in month " + RightAlign(std::to_string(k), 2) + ": " +
               Value12(s.collectionPercent[k]) + " %",
           1);
    total += s.collectionPercent[k];
  }
  r.Empty(2);
  r.Line("          Cash purchase percentage:                  " + Value12(s.paymentPercent[1]) + " %", 1);
  total = s.paymentPercent[1];
  for (int k = 2; !PercentTotalComplete(total) && k <= s.monthCount; ++k) {
    r.Line("          Percentage of purchases paid in month " + RightAlign(std::to_string(k), 2) + ":  " +
               Value12(s.paymentPercent[k]) + " %",
           1);
    total += s.paymentPercent[k];
  }
  r.Empty(3);

  const std::string monthLine = "                                Month number ";
  for (int m = 1; m <= s.monthCount; ++m) {
    r.Line(monthLine + RightAlign(std::to_string(m), 2), 1);
    r.Line("                Forecasted sales:              $" + Value12(s.forecastSales[m]), 1);
    r.Line("                Other cash inflows:            $" + Value12(s.otherInflows[m]), 1);
    r.Line("                Purchases (total):             $" + Value12(s.purchaseAmounts[m]), 1);
    r.Line("                Other cash outflows:           $" + Value12(s.otherOutflows[m]), 3);
  }
  r.Empty(3);

  const std::string underline = std::string(49, ' ') + std::string(15, '_');
  for (int m = 1; m <= s.monthCount; ++m) {
    r.Line(monthLine + RightAlign(std::to_string(m), 2), 1);
    r.Line("              Total cash receipts:                $" + Value12(s.totalReceipts[m]), 0);
    r.Line("              Less: Total cash disbursements:     $" + Value12(s.totalDisbursements[m]), 0);
    r.Line(underline, 0);
    r.Line("              Net cash flow:                      $" + Value12(s.netCashFlow[m]), 0);
    r.Line("              Add: Beginning cash:                $" + Value12(s.beginningCash[m]), 0);
    r.Line(underline, 0);
    r.Line("              Ending cash:                        $" + Value12(s.endingCash[m]), 0);
    r.Line("              Less: Minimum cash balance:         $" + Value12(s.minimumCashBalance), 0);
    r.Line(underline, 0);
    if (NeedsFinancing(s.cashSurplus[m])) {
      r.Line("              Required total financing:           $" + Value12(-s.cashSurplus[m]), 0);
      r.Line("              Excess cash balance:                $        ---", 3);
    } else {
      r.Line("              Required total financing:           $        ---", 0);
      r.Line("              Excess cash balance:                $" + Value12(s.cashSurplus[m]), 3);
    }
  }
  r.Empty(3);
  return r.Text();
}

void CashBudgetForm(Calculator& calc) {
  OpenWorkArea(calc);
  NormalColours(calc);
  WriteAt(calc, 29, 2, "Cash Budget");
  WriteAt(calc, 57, 1, "Chapter 8");
  WriteAt(calc, 55, 2, "Pages 301-310");

  CashBudgetState s;
  if (!RunInputPage(calc, [&] { FillFirstPage(calc, s); })) return;
  if (!RunInputPage(calc, [&] { FillPatternPage(calc, kSalesTexts, s.monthCount, s.collectionPercent); }))
    return;
  if (!RunInputPage(calc, [&] { FillPatternPage(calc, kPurchaseTexts, s.monthCount, s.paymentPercent); }))
    return;
  for (int m = 1; m <= s.monthCount; ++m)
    if (!RunInputPage(calc, [&] { FillMonthPage(calc, s, m); })) return;
  ComputeCashBudget(s);

  if (!ShowResultUntilContinue(calc, [&] { return ShowResultPages(calc, s); })) return;
  NormalColours(calc);
  PrintOnRequestAndClose(calc, CashBudgetReport(s));
}

}  // namespace calculator
