/*
 * Runs the ratio analysis forms, one for all ratios together and one for each single ratio, from
 * tables that describe their fields, results and report layout. RatioAnalysisForm opens the work
 * area, picks the form and restores the screen afterwards. Typed figures go into one RatioFigures
 * object; ratios are computed from it when a line is shown and computed again for the report, so
 * no result is stored. In the all-ratios form the derived figures must be filled in after the last
 * input page and before the first result.
 */
#include "ratio_forms.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/form_entry.h"
#include "calculator/forms/input_page.h"
#include "calculator/real_format.h"
#include "calculator/report.h"
#include "calculator/title_screens.h"

namespace calculator {

namespace {

// The kind decides both how a figure is read on the screen and how its report line is formatted.
enum class InputKind { Money, Percent, Shares };

// One typed figure: its row and label on the screen, its kind and where it
// goes (shares go to commonShares). A report label or width of its own
// replaces the form's where the printed line differs from the screen.
struct RatioInput {
  int row;
  const char* label;
  InputKind kind;
  // A pointer to member, so one table row can name its target in whichever RatioFigures object the
  // form is filling. It is null for Shares rows, whose code paths do not use it.
  double RatioFigures::*figure;
  // Null means that the screen label is printed as well.
  const char* reportLabel = nullptr;
  // Zero means that the width of the form is used.
  int reportWidth = 0;
};

// A result: its row and label, the mark before its value ('$', a blank, or
// 0 for a value at column 45 with nothing before it), and the computation.
struct RatioResult {
  int row;
  const char* label;
  // Shown beside the value only when the value is finite.
  char marker;
  // The function that computes the ratio, together with the text printed after its value.
  RatioComputation computation;
};

// Each constant pairs a computation with its unit suffix. The screen tables, the single forms and
// the all-ratios report share them, so a changed suffix changes in all three places. They must
// stay above the tables that copy them.
const RatioComputation kNetWorkingCapital{NetWorkingCapital, ""};
const RatioComputation kCurrentRatio{CurrentRatio, ""};
const RatioComputation kQuickRatio{QuickRatio, ""};
const RatioComputation kInventoryTurnover{InventoryTurnover, " X"};
const RatioComputation kAverageCollectionPeriod{AverageCollectionPeriod, " days"};
const RatioComputation kAveragePaymentPeriod{AveragePaymentPeriod, " days"};
const RatioComputation kFixedAssetTurnover{FixedAssetTurnover, " X"};
const RatioComputation kTotalAssetTurnover{TotalAssetTurnover, " X"};
const RatioComputation kDebtRatio{DebtRatio, " %"};
const RatioComputation kDebtEquityRatio{DebtEquityRatio, " %"};
const RatioComputation kTimesInterestEarned{TimesInterestEarned, ""};
const RatioComputation kFixedPaymentCoverage{FixedPaymentCoverage, ""};
const RatioComputation kGrossProfitMargin{GrossProfitMargin, " %"};
const RatioComputation kOperatingProfitMargin{OperatingProfitMargin, " %"};
const RatioComputation kNetProfitMargin{NetProfitMargin, " %"};
const RatioComputation kReturnOnInvestment{ReturnOnInvestment, " %"};
const RatioComputation kReturnOnEquity{ReturnOnEquity, " %"};
const RatioComputation kEarningsPerShare{EarningsPerShare, ""};
const RatioComputation kPriceEarningsRatio{PriceEarningsRatio, ""};

// A value with its mark and suffix. A value that cannot be shown is its word
// alone: no "$" beside it and no suffix after it.
std::string MarkedValue(char marker, double value, const char* suffix) {
  // Infinity and NaN both count as not shown, which covers a ratio whose division gave no finite
  // number.
  bool shown = std::isfinite(value);
  std::string text;
  // A blank replaces the mark instead of leaving it out, so the value keeps its column and the
  // first character is still the mark position that ReportResultLine splits off.
  if (marker != 0) text += shown ? marker : ' ';
  text += FormatRealToFit(value, 10, 2);
  if (shown) text += suffix;
  return text;
}

// Writes a value on `row`: with a mark at column 44, else at column 45.
void ShowValue(Calculator& calc, int row, char marker, double value, const char* suffix) {
  // Either way the value itself starts at column 45: a mark takes column 44, and without one the
  // text begins a column later.
  WriteAt(calc, marker != 0 ? 44 : 45, row, MarkedValue(marker, value, suffix));
}

// Reads one figure in its field convention.
void ReadInput(Calculator& calc, const RatioInput& input, RatioFigures& f) {
  switch (input.kind) {
    case InputKind::Money: f.*input.figure = ReadMoneyField(calc, input.row); break;
    case InputKind::Percent: f.*input.figure = ReadPercentField(calc, input.row); break;
    // Goes straight to commonShares, a 32-bit integer that a pointer to a double member cannot
    // name. The limits passed to the read keep the cast within range.
    case InputKind::Shares:
      // The count is held in 32 bits: a whole part outside them is refused.
      f.commonShares = static_cast<int32_t>(
          ReadWholeFieldInRange(calc, input.row, INT32_MIN, static_cast<double>(INT32_MAX)));
      break;
  }
}

// A report line: blanks, the label, blanks up to `width` characters of which
// the last is the mark, then the value text.
std::string ReportLine(int indent, const char* label, int width, char marker, const std::string& value) {
  // With indent 16, "Tax rate:" makes 25 characters; for width 48 it is padded to 47 and the mark
  // becomes the 48th, so values line up under each other. A label that already reaches width - 1
  // gets no padding, and its mark and value move right.
  std::string line = std::string(indent, ' ') + label;
  // The size is cast to int so that the comparison stays signed.
  if (static_cast<int>(line.size()) < width - 1) line.append(width - 1 - line.size(), ' ');
  line += marker;
  return line + value;
}

// The report line of a typed figure.
std::string ReportInputLine(int indent, const RatioInput& input, int width, const RatioFigures& f) {
  // Applies to the printed line alone; the screen shows input.label.
  const char* label = input.reportLabel ? input.reportLabel : input.label;
  switch (input.kind) {
    case InputKind::Money: return ReportLine(indent, label, width, '$', FormatReal(f.*input.figure, 10, 2));
    case InputKind::Percent:
      return ReportLine(indent, label, width, ' ', FormatReal(f.*input.figure, 10, 2) + " %");
    // Seven columns without decimals: at equal line width the count ends where the whole part of a
    // 10-wide amount with two places ends.
    case InputKind::Shares: return ReportLine(indent, label, width, ' ', FormatReal(f.commonShares, 7, 0));
  }
  // Reached only by a kind outside the enumerators.
  return {};
}

// The report line of a result; its mark stays a blank for a value that cannot be shown.
std::string ReportResultLine(int indent, const char* label, int width, char marker, double value,
                             const char* suffix) {
  // A marker of 0 becomes a blank, so the text has a mark position in each case: 0 and ' ' print
  // alike here, although on the screen they start in different columns.
  std::string text = MarkedValue(marker == 0 ? ' ' : marker, value, suffix);
  // Splits the mark from the value, because ReportLine places the mark itself at the end of the
  // padded label.
  return ReportLine(indent, label, width, text[0], text.substr(1));
}

// ---------------------------------------------------------------------------
// The all-ratios form.

struct InputPage {
  // The row of the page's title line; the inputs carry rows of their own.
  int headingRow;
  std::vector<RatioInput> inputs;
};

// The input pages in the order they are asked. AllRatiosReport prints its typed figures from this
// same table, so moving or adding a row changes the screen and the report together. The last page
// is the one after which the derived figures are computed, so a page added at the end takes over
// that role.
const std::vector<InputPage> kInputPages = {
    {3,
     {{4, "Annual sales:", InputKind::Money, &RatioFigures::annualSales},
      {6, "Cost of goods sold:", InputKind::Money, &RatioFigures::costOfGoodsSold},
      {8, "Annual credit purchases:", InputKind::Money, &RatioFigures::annualCreditPurchases},
      {10, "Lease expense:", InputKind::Money, &RatioFigures::leasePayments},
      {12, "Total operating expense:", InputKind::Money, &RatioFigures::totalOperatingExpense},
      {14, "Interest expense:", InputKind::Money, &RatioFigures::interestExpense},
      {16, "Tax rate:", InputKind::Percent, &RatioFigures::taxRate},
      {18, "Total preferred dividends:", InputKind::Money, &RatioFigures::preferredDividends}}},
    {4,
     {{8, "Accounts receivable:", InputKind::Money, &RatioFigures::accountsReceivable},
      {10, "Inventories:", InputKind::Money, &RatioFigures::inventories},
      {12, "Current assets:", InputKind::Money, &RatioFigures::currentAssets},
      {14, "Net fixed assets:", InputKind::Money, &RatioFigures::netFixedAssets},
      {16, "Total assets:", InputKind::Money, &RatioFigures::totalAssets}}},
    {4,
     {{6, "Accounts payable:", InputKind::Money, &RatioFigures::accountsPayable},
      {8, "Current liabilities:", InputKind::Money, &RatioFigures::currentLiabilities},
      {10, "Principal payment:", InputKind::Money, &RatioFigures::principalPayments, "Principal payments:"},
      {12, "Long-term debt:", InputKind::Money, &RatioFigures::longTermDebt},
      {14, "Total Liabilities:", InputKind::Money, &RatioFigures::totalLiabilities, "Total liabilities:"},
      {16, "No. common shares outstanding:", InputKind::Shares, nullptr},
      {18, "Market price of common:", InputKind::Money, &RatioFigures::marketPrice}}},
};

// One screen of results. The labels share a column, while the values stand at the column ShowValue
// gives them.
struct ResultPage {
  const char* heading;
  const char* pages;
  int labelColumn;
  std::vector<RatioResult> results;
};

// Used for the screen only. The report has its own section table in AllRatiosReport, with some
// labels and marks that differ, so a ratio added here does not appear in print by itself.
const std::vector<ResultPage> kResultPages = {
    {"Measures of Liquidity",
     "Pages 260-262",
     15,
     {{8, "Net working capital:", '$', kNetWorkingCapital},
      {10, "Current ratio:", ' ', kCurrentRatio},
      {12, "Quick (acid-test) ratio:", ' ', kQuickRatio}}},
    {"Measures of Activity",
     "Pages 262-266",
     14,
     {{8, "Inventory turnover:", 0, kInventoryTurnover},
      {10, "Average collection period:", 0, kAverageCollectionPeriod},
      {12, "Average payment period:", 0, kAveragePaymentPeriod},
      {14, "Fixed asset turnover:", 0, kFixedAssetTurnover},
      {16, "Total asset turnover:", 0, kTotalAssetTurnover}}},
    {"Measures of Debt",
     "Pages 267-272",
     15,
     {{8, "Debt ratio:", 0, kDebtRatio},
      {10, "Debt-equity ratio:", 0, kDebtEquityRatio},
      {12, "Times interest earned:", 0, kTimesInterestEarned},
      {14, "Fixed-payment coverage ratio:", 0, kFixedPaymentCoverage}}},
    {"All Ratios",
     "Pages 260-282",
     12,
     {{8, "Gross profit margin:", 0, kGrossProfitMargin},
      {9, "Operating profit margin:", 0, kOperatingProfitMargin},
      {10, "Net profit margin:", 0, kNetProfitMargin},
      {11, "Return on investment (ROI):", 0, kReturnOnInvestment},
      {12, "Return on equity (ROE):", 0, kReturnOnEquity},
      {13, "Earnings per share (EPS):", '$', kEarningsPerShare},
      {14, "Price/earnings ratio (P/E):", 0, kPriceEarningsRatio}}},
};

// One input page until CONTINUE; the last page derives the four figures
// before its bar. Returns false after an ESC at the bar.
bool RunRatioInputPage(Calculator& calc, const InputPage& page, bool derive, RatioFigures& f) {
  // The lambda captures by reference, which is sound because RunInputPage calls it before
  // returning. RE-ENTER VALUES runs it again and overwrites the figures of this page, while those
  // of the earlier pages stay.
  return RunInputPage(calc, [&] {
    ClearFormBody(calc);
    NormalColours(calc);
    WriteAt(calc, 10, page.headingRow, "All Ratios");
    WriteAt(calc, 47, page.headingRow, "Pages 260-283");
    // All labels are drawn before the first field is read, so the user sees the whole page while
    // typing.
    for (const RatioInput& input : page.inputs) WriteAt(calc, 12, input.row, input.label);
    InverseColours(calc);
    for (const RatioInput& input : page.inputs) ReadInput(calc, input, f);
    // Inside the repeated part on purpose: after a re-entry the derived figures are computed again
    // from the new values.
    if (derive) DeriveRatioFigures(f);
  });
}

// Draws a page and computes its ratios on the spot. Nothing is kept, so f must already hold the
// derived figures.
void ShowResultPage(Calculator& calc, const ResultPage& page, const RatioFigures& f) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteAt(calc, 10, 4, page.heading);
  WriteAt(calc, 47, 4, page.pages);
  for (const RatioResult& r : page.results) {
    WriteAt(calc, page.labelColumn, r.row, r.label);
    // A ratio that comes out infinite or NaN needs no check here; MarkedValue handles it.
    ShowValue(calc, r.row, r.marker, r.computation.compute(f), r.computation.suffix);
  }
}

// "more" and one key read as it comes (an extended key's scan code is left
// for whatever reads next). Returns false on ESC, with choiceKey 32.
bool MorePrompt(Calculator& calc) {
  WriteAt(calc, 60, 19, "more");
  if (calc.platform.ReadByte() != platform::ascii::Esc) return true;
  // Replaces ESC so that leaving the results does not close the menu above as well.
  calc.choices.choiceKey = platform::ascii::Space;
  return false;
}

// ---------------------------------------------------------------------------
// The single-ratio forms.

struct SingleRatioForm {
  // Title and page label head the screen; the report prints the page label too, but takes its
  // heading from groupTitle.
  const char* title;
  const char* pageLabel;
  int labelColumn;
  // Read in list order and printed in the same order.
  std::vector<RatioInput> inputs;
  RatioResult result;
  // The report: group title and its indent, the blanks between "Chapter 7"
  // and the page label, the indent and width of the value lines (the
  // result line's width where it differs), and the blank lines after the
  // last input and after the result.
  const char* groupTitle;
  // These numbers lay out the printed page only and do not affect the screen.
  int titleIndent;
  int chapterGap;
  int indent;
  int width;
  // Equal to width in each table entry but Fixed Asset Turnover, which has 51 for its inputs and
  // 50 for its result.
  int resultWidth;
  int blanksAfterInputs;
  int blanksAfterResult;
};

// Shared by the three liquidity forms, which ask for current assets and current liabilities at the
// same rows.
const RatioInput kCurrentAssets{8, "Current assets:", InputKind::Money, &RatioFigures::currentAssets};
const RatioInput kCurrentLiabilities{10, "Current liabilities:", InputKind::Money,
                                     &RatioFigures::currentLiabilities};

// Builds the usual money row, leaving the report label and width at their defaults. Rows that need
// either of them are written out in full in the table.
RatioInput Money(int row, const char* label, double RatioFigures::*figure) {
  return {row, label, InputKind::Money, figure};
}
// No target member is given, because reading and printing a Shares row use commonShares directly.
RatioInput Shares(int row) { return {row, "No. common shares outstanding:", InputKind::Shares, nullptr}; }

// Labels and group titles that several table entries share. They are shown and printed exactly as
// written, blanks included.
const char* const kEbit = "Operating profit (EBIT):";
const char* const kNetProfit = "Net profit after taxes:";
const char* const kEarnings = "Earnings available (Common):";
const char* const kLiquidity = "Liquidity Ratios";
const char* const kActivity = "Activity  Ratios";
const char* const kDebt = "Debt Ratios";
const char* const kProfitability = "Profitability Ratios";

// Ratio numbers 2 to 20 in order.
const std::vector<SingleRatioForm> kSingleRatioForms = {
    {"Net Working Capital", "Page 260", 15, {kCurrentAssets, kCurrentLiabilities},
     {14, "Net working capital:", '$', kNetWorkingCapital}, kLiquidity, 30, 42, 21, 52, 52, 4, 3},
    {"Current Ratio", "Page 260", 15, {kCurrentAssets, kCurrentLiabilities},
     {14, "Current ratio:", ' ', kCurrentRatio}, kLiquidity, 31, 42, 21, 52, 52, 4, 3},
    {"Quick (acid-test) Ratio", "Page 261", 15,
     {kCurrentAssets, kCurrentLiabilities, Money(12, "Total inventory:", &RatioFigures::inventories)},
     {16, "Quick (acid-test) ratio:", ' ', kQuickRatio}, kLiquidity, 32, 42, 21, 52, 52, 3, 2},
    {"Inventory Turnover", "Page 263", 14,
     {Money(8, "Cost of goods sold:", &RatioFigures::costOfGoodsSold),
      Money(10, "Total inventory:", &RatioFigures::inventories)},
     {14, "Inventory turnover:", 0, kInventoryTurnover}, "Activity Ratios", 29, 40, 20, 51, 51, 3, 2},
    {"Average Collection Period", "Page 264", 14,
     {Money(8, "Accounts receivable:", &RatioFigures::accountsReceivable),
      Money(10, "Annual sales:", &RatioFigures::annualSales)},
     {14, "Average collection period:", 0, kAverageCollectionPeriod}, kActivity, 30, 42, 20, 51, 51, 3, 2},
    {"Average Payment Period", "Page 265", 14,
     {Money(8, "Accounts payable:", &RatioFigures::accountsPayable),
      Money(10, "Annual credit purchases:", &RatioFigures::annualCreditPurchases)},
     {14, "Average payment period:", 0, kAveragePaymentPeriod}, kActivity, 30, 42, 20, 51, 51, 3, 2},
    {"Fixed Asset Turnover", "Page 265", 14,
     {{8, "Annual sales::", InputKind::Money, &RatioFigures::annualSales, "Annual sales:"},
      Money(10, "Net fixed assets:", &RatioFigures::netFixedAssets)},
     {14, "Fixed asset turnover:", 0, kFixedAssetTurnover}, kActivity, 30, 41, 20, 51, 50, 3, 2},
    {"Total Asset Turnover", "Page 266", 14,
     {Money(8, "Annual sales:", &RatioFigures::annualSales),
      Money(10, "Total assets:", &RatioFigures::totalAssets)},
     {14, "Total asset turnover:", 0, kTotalAssetTurnover}, kActivity, 30, 41, 20, 51, 51, 3, 2},
    {"Debt Ratio", "Page 269", 15,
     {Money(8, "Total assets:", &RatioFigures::totalAssets),
      Money(10, "Total liabilities:", &RatioFigures::totalLiabilities)},
     {14, "Debt ratio:", 0, kDebtRatio}, kDebt, 33, 42, 21, 52, 52, 3, 2},
    {"Debt-Equity Ratio", "Page 270", 15,
     {Money(8, "Long-term debt:", &RatioFigures::longTermDebt),
      Money(10, "Stockholders' equity:", &RatioFigures::stockholdersEquity)},
     {14, "Debt-equity ratio:", 0, kDebtEquityRatio}, kDebt, 33, 42, 21, 52, 52, 3, 2},
    {"Times Interest Earned", "Page 270", 15,
     {Money(8, kEbit, &RatioFigures::operatingProfit),
      Money(10, "Interest expense:", &RatioFigures::interestExpense)},
     {14, "Times interest earned:", 0, kTimesInterestEarned}, kDebt, 33, 42, 21, 52, 52, 3, 2},
    {"Fixed-Payment Coverage Ratio", "Page 271", 15,
     {Money(6, kEbit, &RatioFigures::operatingProfit),
      Money(8, "Interest expense:", &RatioFigures::interestExpense),
      Money(10, "Principal payments:", &RatioFigures::principalPayments),
      Money(12, "Lease payments:", &RatioFigures::leasePayments),
      Money(14, "Total preferred dividends:", &RatioFigures::preferredDividends),
      {16, "Tax rate:", InputKind::Percent, &RatioFigures::taxRate}},
     {18, "Fixed payment coverage ratio:", 0, kFixedPaymentCoverage}, kDebt, 33, 42, 21, 52, 52, 3, 2},
    {"Gross Profit Margin", "Page 273", 15,
     {Money(8, "Annual sales:", &RatioFigures::annualSales),
      Money(10, "Cost of goods sold:", &RatioFigures::costOfGoodsSold)},
     {14, "Gross profit margin:", 0, kGrossProfitMargin}, kProfitability, 30, 42, 21, 52, 52, 3, 2},
    {"Operating Profit Margin", "Page 274", 15,
     {Money(8, kEbit, &RatioFigures::operatingProfit), Money(10, "Annual sales:", &RatioFigures::annualSales)},
     {14, "Operating profit margin:", 0, kOperatingProfitMargin}, kProfitability, 30, 42, 21, 52, 52, 3, 2},
    {"Net Profit Margin", "Page 274", 15,
     {Money(8, kNetProfit, &RatioFigures::netProfitAfterTaxes),
      Money(10, "Annual sales:", &RatioFigures::annualSales)},
     {14, "Net profit margin:", 0, kNetProfitMargin}, kProfitability, 30, 42, 21, 52, 52, 3, 2},
    {"Return on Investment (ROI)", "Page 274", 15,
     {Money(8, kNetProfit, &RatioFigures::netProfitAfterTaxes),
      Money(10, "Total assets:", &RatioFigures::totalAssets)},
     {14, "Return on investment (ROI):", 0, kReturnOnInvestment}, kProfitability, 30, 42, 21, 52, 52, 3, 2},
    {"Return on Equity (ROE)", "Page 275", 15,
     {Money(8, kNetProfit, &RatioFigures::netProfitAfterTaxes),
      Money(10, "Stockholders' equity:", &RatioFigures::stockholdersEquity)},
     {14, "Return on equity (ROE):", 0, kReturnOnEquity}, kProfitability, 30, 42, 21, 52, 52, 3, 2},
    {"Earnings Per Share (EPS)", "Page 275", 15,
     {Money(8, kEarnings, &RatioFigures::earningsAvailable), Shares(10)},
     {14, "Earnings per share (EPS):", '$', kEarningsPerShare}, kProfitability, 30, 42, 21, 52, 52, 3, 2},
    {"Price/Earnings Ratio", "Page 276", 15,
     {Money(8, kEarnings, &RatioFigures::earningsAvailable), Shares(10),
      {12, "Market price of common:", InputKind::Money, &RatioFigures::marketPrice, nullptr, 53}},
     {16, "Price/earnings ratio:", 0, kPriceEarningsRatio}, kProfitability, 30, 42, 21, 52, 52, 3, 2},
};

// Finds a table entry by position, so the order and number of entries must match the ratio
// numbers: 2 is the first entry, and 5 is index 3, Inventory Turnover. A new ratio in the middle
// shifts the numbers of all that follow.
const SingleRatioForm* FindSingleRatioForm(int ratioNumber) {
  // Also refuses the number of the all-ratios form, which has no entry in this table.
  if (ratioNumber < kFirstSingleRatio || ratioNumber > kLastSingleRatio) return nullptr;
  return &kSingleRatioForms[ratioNumber - kFirstSingleRatio];
}

// The figures, the result at once after the last of them, and the print choice.
void RunSingleRatioForm(Calculator& calc, int ratioNumber) {
  // Dereferenced without a test: the caller must pass a single-ratio number, as RatioAnalysisForm
  // does after its range check.
  const SingleRatioForm& form = *FindSingleRatioForm(ratioNumber);
  // Fresh for each run, so nothing typed in an earlier form carries over.
  RatioFigures f;
  ClearFormBody(calc);
  NormalColours(calc);
  WriteAt(calc, 10, 4, form.title);
  WriteAt(calc, 52, 4, form.pageLabel);
  for (const RatioInput& input : form.inputs) WriteAt(calc, form.labelColumn, input.row, input.label);
  InverseColours(calc);
  // There is no re-enter bar here: the result follows directly after the last field. A form asks
  // for what its ratio uses, even figures that the all-ratios form derives, such as operating
  // profit.
  for (const RatioInput& input : form.inputs) ReadInput(calc, input, f);
  InverseColours(calc);
  const RatioResult& r = form.result;
  WriteAt(calc, form.labelColumn, r.row, r.label);
  ShowValue(calc, r.row, r.marker, r.computation.compute(f), r.computation.suffix);
  // The report is built before the print bar appears, whether or not it is then printed. It
  // computes the ratio again from the same figures, so it agrees with the screen.
  PrintOnRequest(calc, SingleRatioReport(ratioNumber, f));
}

}  // namespace

// Takes the input pages, then shows the result pages, then offers the print bar. An ESC on the way
// returns at once without printing; the screen is put back by RatioAnalysisForm.
void AllRatiosForm(Calculator& calc) {
  RatioFigures f;
  for (size_t page = 0; page < kInputPages.size(); ++page) {
    // The last argument is true for the final page alone, since the derived figures need input
    // from more than one page.
    if (!RunRatioInputPage(calc, kInputPages[page], page + 1 == kInputPages.size(), f)) return;
  }
  for (size_t page = 0; page < kResultPages.size(); ++page) {
    ShowResultPage(calc, kResultPages[page], f);
    // The last result page has no "more" prompt, because the print bar follows it directly.
    if (page + 1 < kResultPages.size() && !MorePrompt(calc)) return;
  }
  PrintOnRequest(calc, AllRatiosReport(f));
}

// Prints the typed figures, the derived ones and then the ratios by section. It expects
// DeriveRatioFigures to have run on f, as it reads the derived members as they stand.
std::string AllRatiosReport(const RatioFigures& f) {
  ReportText r;

  r.Line(std::string(34, ' ') + "All Ratios");
  r.Line("          Chapter 7                                       Pages 260-282");
  r.Empty(2);
  // The screen pages are not visible in print: their rows run on as one list, with a blank line
  // after each.
  for (size_t page = 0; page < kInputPages.size(); ++page) {
    for (const RatioInput& input : kInputPages[page].inputs) {
      r.Line(ReportInputLine(16, input, 48, f));
      r.Empty(1);
    }
  }
  r.Empty(2);
  // Values and labels are matched by index, so both arrays must keep the same order, and the loop
  // below must keep their length.
  const double derived[] = {f.operatingProfit, f.netProfitAfterTaxes, f.stockholdersEquity,
                            f.earningsAvailable};
  const char* derivedLabels[] = {"Operating profit:", "Net profit after tax:", "Stockholders' equity:",
                                 "Earnings available (Common):"};
  for (int i = 0; i < 4; ++i) {
    // Printed as results and not as inputs, so a derived figure that is not finite loses its "$".
    r.Line(ReportResultLine(16, derivedLabels[i], 48, '$', derived[i], ""));
    r.Empty(1);
  }
  r.Empty(2);

  // A local layout type for the printed groups. Headings carry their own spacing and are printed
  // as they stand.
  struct Section {
    const char* heading;
    int indent;
    int width;
    // Each row is given as 0, because lines follow one another in list order.
    std::vector<RatioResult> results;  // rows unused
    int blanksAfter;
  };
  // Indent and width grow together from 17 and 48 to 18 and 49 in the last two sections, which
  // moves their labels and values one column to the right of the first two.
  const std::vector<Section> sections = {
      {"          Liquidity  Ratios                               Pages 260-262", 17, 48,
       {{0, "Net working capital:", '$', kNetWorkingCapital},
        {0, "Current ratio:", 0, kCurrentRatio},
        {0, "Quick (acid-test) ratio:", 0, kQuickRatio}},
       3},
      {"          Activity  Ratios                                Pages 262-266", 17, 48,
       {{0, "Inventory turnover:", 0, kInventoryTurnover},
        {0, "Average collection period:", 0, kAverageCollectionPeriod},
        {0, "Average payment period:", 0, kAveragePaymentPeriod},
        {0, "Fixed asset turnover:", 0, kFixedAssetTurnover},
        {0, "Total asset turnover:", 0, kTotalAssetTurnover}},
       3},
      {"          Debt Ratios                                     Pages 267-272", 18, 49,
       {{0, "Debt ratio:", 0, kDebtRatio},
        {0, "Debt-equity ratio:", 0, kDebtEquityRatio},
        {0, "Times interest earned:", 0, kTimesInterestEarned},
        {0, "Fixed payment coverage ratio:", 0, kFixedPaymentCoverage}},
       3},
      {"          Profitability Ratios                            Pages 272-276", 18, 49,
       {{0, "Gross profit margin:", 0, kGrossProfitMargin},
        {0, "Operating profit margin:", 0, kOperatingProfitMargin},
        {0, "Net profit margin:", 0, kNetProfitMargin},
        {0, "Return on investment (ROI):", 0, kReturnOnInvestment},
        {0, "Return on equity (ROE):", 0, kReturnOnEquity},
        {0, "Earnings per share (EPS):", '$', kEarningsPerShare},
        {0, "Price/earnings ratio (P/E):", 0, kPriceEarningsRatio}},
       2},
  };
  for (const Section& s : sections) {
    r.Line(s.heading);
    r.Empty(2);
    for (size_t i = 0; i < s.results.size(); ++i) {
      const RatioResult& res = s.results[i];
      r.Line(ReportResultLine(s.indent, res.label, s.width, res.marker, res.computation.compute(f),
                              res.computation.suffix));
      // One blank line between ratios; after the last one the section's own count, which separates
      // it from the next heading.
      r.Empty(i + 1 < s.results.size() ? 1 : s.blanksAfter);
    }
  }
  return r.Text();
}

// Builds the report from the table entry of the ratio. A number without an entry, the all-ratios
// number included, gives an empty string.
std::string SingleRatioReport(int ratioNumber, const RatioFigures& f) {
  const SingleRatioForm* form = FindSingleRatioForm(ratioNumber);
  if (!form) return {};
  ReportText r;

  r.Line(std::string(form->titleIndent, ' ') + form->groupTitle);
  r.Line(std::string(10, ' ') + "Chapter 7" + std::string(form->chapterGap, ' ') + form->pageLabel);
  r.Empty(2);
  for (size_t i = 0; i < form->inputs.size(); ++i) {
    const RatioInput& input = form->inputs[i];
    // The market price row of the Price/Earnings form sets 53 where its form has 52.
    int width = input.reportWidth ? input.reportWidth : form->width;
    // A share count stands one column further right than the form's width. In the Price/Earnings
    // form this gives 52 + 1 = 53, the same as the market price line below it.
    if (input.kind == InputKind::Shares) ++width;
    r.Line(ReportInputLine(form->indent, input, width, f));
    // The form's larger gap sets the result apart from the inputs.
    r.Empty(i + 1 < form->inputs.size() ? 1 : form->blanksAfterInputs);
  }
  const RatioResult& res = form->result;
  r.Line(ReportResultLine(form->indent, res.label, form->resultWidth, res.marker, res.computation.compute(f),
                          res.computation.suffix));
  r.Empty(form->blanksAfterResult);
  return r.Text();
}

// Entry point of the ratio forms. Each path ends in the single restore at the bottom, and for that
// reason the forms below it use PrintOnRequest and not PrintOnRequestAndClose, which would restore
// the screen a first time.
void RatioAnalysisForm(Calculator& calc, int ratioNumber) {
  // Taken before anything is drawn, while the menu is still on the screen.
  const platform::SavedScreen menuScreen = calc.screen.Save();
  // An unknown number still opens the work area and closes it again, without running a form.
  const bool known = ratioNumber >= kAllRatios && ratioNumber <= kLastSingleRatio;
  // From the sixth ratio number on, the title screen is drawn afresh under the work area.
  if (known && ratioNumber > 5) ShowTitleScreen(calc);
  OpenWorkArea(calc);
  // Has to follow OpenWorkArea and use the copy taken on entry: for ratio 6 and above the title
  // screen has replaced the menu by then, and the menu is what must come back at the end.
  calc.workArea.savedScreen = menuScreen;
  if (known) {
    WriteAt(calc, 28, 2, "Ratio Analysis");
    WriteAt(calc, 57, 1, "Chapter 7");
    WriteAt(calc, 55, 2, "Pages 252-283");
    if (ratioNumber == kAllRatios) AllRatiosForm(calc);
    else RunSingleRatioForm(calc, ratioNumber);
  }
  RestoreFormScreen(calc);
}

}  // namespace calculator
