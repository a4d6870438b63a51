#include "cost_of_capital_forms.h"

#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/cost_of_capital_math.h"
#include "calculator/forms/form_entry.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

enum class FieldKind { Money, Percent, Whole, Plain };

struct Field {
  int row;
  const char* label;
  FieldKind kind;
  const char* reportLabel;
};

// One of the forms that read their fields in order and show one result.
struct SimpleForm {
  const char* subtopic;
  const char* page;
  std::vector<Field> fields;
  int resultRow;
  const char* resultLabel;
  const char* reportTitle;
  const char* reportChapter;
  const char* reportSubtopic;
  const char* reportResultLabel;
  bool blinksWhileComputing;  // the bond's yield is searched for
  Outcome (*compute)(const std::vector<double>& values, double& result);
};

const char* kChapterLine68 = "       Chapter 11                                      Pages 443-466";
const char* kChapterLine69 = "       Chapter 11                                       Pages 443-466";

// A report line's label: 12 spaces, the label, blanks up to column 51.
std::string ReportLabel(const std::string& label) {
  std::string line = std::string(12, ' ') + label;
  line.resize(51, ' ');
  return line;
}

std::string ReportFieldLine(const Field& f, double value) {
  switch (f.kind) {
    case FieldKind::Money: return ReportMoneyLine(f.reportLabel, value);
    case FieldKind::Percent: return ReportPercentLine(f.reportLabel, value);
    case FieldKind::Whole: return ReportLabel(f.reportLabel) + FormatReal(value, 9, 0);
    default: return ReportLabel(f.reportLabel) + FormatReal(value, 12, 2);
  }
}

// A result in percent, or the word that stands in its place.
std::string ReportResultLine(const char* label, Outcome outcome, double value) {
  if (outcome == Outcome::Ok) return ReportPercentLine(label, value);
  return ReportLabel(label) + RightAlign(OutcomeWord(outcome), 12);
}

double ReadField(Calculator& calc, const Field& f) {
  switch (f.kind) {
    case FieldKind::Money: return ReadMoneyField(calc, f.row);
    case FieldKind::Percent: return ReadPercentField(calc, f.row);
    case FieldKind::Whole: return ReadWholeField(calc, f.row);
    default: return ReadPlainField(calc, f.row);
  }
}

// The result on its row, label and value in the inverse pair; a result that
// cannot be computed shows its word over the whole 12-column place.
void ShowResult(Calculator& calc, int row, const char* label, Outcome outcome, double value) {
  InverseColours(calc);
  WriteAt(calc, 5, row, label);
  if (outcome == Outcome::Ok) WriteAt(calc, 45, row, FormatRealToFit(value, 10, 2) + " %");
  else WriteAt(calc, 45, row, RightAlign(OutcomeWord(outcome), 10) + "  ");
}

void ShowSubtopic(Calculator& calc, const char* subtopic, const char* page) {
  NormalColours(calc);
  WriteAt(calc, 10, 4, subtopic);
  WriteAt(calc, 52, 4, page);
}

// The print choice, the report on request, and the menu screen back.
void Finish(Calculator& calc, const ReportText& report) {
  NormalColours(calc);
  PrintOnRequestAndClose(calc, report.Text());
}

void RunSimpleForm(Calculator& calc, const SimpleForm& form) {
  OpenWorkArea(calc);
  ShowCostOfCapitalHeading(calc);
  ShowSubtopic(calc, form.subtopic, form.page);
  for (const Field& f : form.fields) WriteAt(calc, 5, f.row, f.label);
  InverseColours(calc);
  std::vector<double> values;
  for (const Field& f : form.fields) values.push_back(ReadField(calc, f));

  if (form.blinksWhileComputing) {
    InverseColours(calc);
    WriteAt(calc, 5, form.resultRow, form.resultLabel);
    TextColour(calc, calc.colours.colourTable[panelBack] + 16);
    WriteAt(calc, 45, form.resultRow, "Computing...");
    InverseColours(calc);
    calc.platform.Present();
  }
  double result = 0;
  const Outcome outcome = form.compute(values, result);
  ShowResult(calc, form.resultRow, form.resultLabel, outcome, result);

  ReportText report;
  report.Line(form.reportTitle);
  report.Line(form.reportChapter, 2);
  report.Line(form.reportSubtopic, 2);
  for (size_t k = 0; k < form.fields.size(); ++k)
    report.Line(ReportFieldLine(form.fields[k], values[k]), k + 1 == form.fields.size() ? 2 : 1);
  report.Line(ReportResultLine(form.reportResultLabel, outcome, result), 2);
  Finish(calc, report);
}

Outcome ComputeDebt(const std::vector<double>& v, double& result) {
  return AfterTaxCostOfDebt(v[0], v[1], v[2], static_cast<int>(v[3]), v[4], result);
}
Outcome ComputePreferred(const std::vector<double>& v, double& result) {
  return PreferredStockCost(v[0], v[1], result);
}
Outcome ComputeGrowth(const std::vector<double>& v, double& result) {
  return ConstantGrowthCost(v[0], v[1], v[2], result);
}
Outcome ComputeCapm(const std::vector<double>& v, double& result) {
  return CapmCost(v[0], v[1], v[2], result);
}
Outcome ComputeNewIssue(const std::vector<double>& v, double& result) {
  return NewIssueCost(v[0], v[1], v[2], v[3], result);
}

const char* kDividendLabel = "Dividends per share:";
const char* kGrowthLabel = "Growth rate:";

const SimpleForm kDebtForm = {
    "Long-term debt (bonds)",
    "Page 448",
    {{7, "Par value of bond:", FieldKind::Money, "Par value of bond:"},
     {9, "Cash inflow from sale (per bond):", FieldKind::Money, "Cash inflow from sale (per bond):"},
     {11, "Coupon rate of bond:", FieldKind::Percent, "Coupon rate of bond:"},
     {13, "Number of periods to maturity:", FieldKind::Whole, "Number of periods to maturity:"},
     {15, "Tax rate:", FieldKind::Percent, "Tax rate:"}},
    18,
    "After-tax cost of debt:",
    "                               Cost of Capital",
    kChapterLine69,
    "                Long-term debt (bonds)             Page 448",
    "After-tax cost of debt:",
    true,
    ComputeDebt};

const SimpleForm kPreferredForm = {
    "Preferred stock",
    "Page 451",
    {{8, "Annual per share dividend:", FieldKind::Money, "Annual per share dividend:"},
     {10, "Cash inflow from sale (per share):", FieldKind::Money, "Cash inflow from sale (per share):"}},
    14,
    "Cost of preferred stock is:",
    "                                Cost of Capital",
    kChapterLine68,
    "           Preferred stock                           Page 451",
    "Cost of preferred stock is:",
    false,
    ComputePreferred};

const SimpleForm kGrowthForm = {
    "Constant growth method--common stock",
    "Page 453",
    {{8, "Current value of common stock:", FieldKind::Money, "Current value of common stock:"},
     {10, kDividendLabel, FieldKind::Money, kDividendLabel},
     {12, kGrowthLabel, FieldKind::Percent, kGrowthLabel}},
    16,
    "Cost of common stock equity is:",
    "                                Cost of Capital",
    kChapterLine68,
    "          Constant growth method--common stock         Page 453",
    "Cost of common stock equity:",
    false,
    ComputeGrowth};

const SimpleForm kCapmForm = {
    "CAPM method--common stock",
    "Page 454",
    {{8, "Risk-free rate of return:", FieldKind::Percent, "Risk-free rate of return:"},
     {10, "Market rate of return:", FieldKind::Percent, "Market rate of return:"},
     {12, "Relevant risk (beta):", FieldKind::Plain, "Relevant risk (beta):"}},
    16,
    "Cost of new common stock equity:",
    "                              Cost of Capital",
    kChapterLine68,
    "          CAPM method--common stock                   Page 454",
    "Cost of new common stock equity:",
    false,
    ComputeCapm};

const SimpleForm kNewIssuesForm = {
    "New issues--common stock",
    "Page 456",
    {{8, "Current share value of common stock:", FieldKind::Money, "Current share value of stock:"},
     {10, kDividendLabel, FieldKind::Money, kDividendLabel},
     {12, kGrowthLabel, FieldKind::Percent, kGrowthLabel},
     {14, "Flotation cost per share:", FieldKind::Money, "Flotation cost per share:"}},
    17,
    "Cost of new common stock equity:",
    "                               Cost of Capital",
    kChapterLine69,
    "            New issues--common stock                   Page 456",
    "Cost of new common stock equity:",
    false,
    ComputeNewIssue};

// A percent field whose value must lie within [low, high]; anything else is
// refused with "Invalid" beside the field and asked again.
double ReadPercentWithin(Calculator& calc, int row, double low, double high) {
  for (;;) {
    double v = ReadPercentField(calc, row);
    if (v >= low && v <= high) return v;
    NormalColours(calc);
    WriteAt(calc, 60, row, "Invalid");
    InverseColours(calc);
    WriteAt(calc, 45, row, std::string(12, ' '));  // the refused value goes
  }
}

const char* kSourceNames[3] = {"Long-term debt", "Preferred stock", "Common stock"};

}  // namespace

void ShowCostOfCapitalHeading(Calculator& calc) {
  NormalColours(calc);
  WriteAt(calc, 28, 2, "Cost of Capital");
  WriteAt(calc, 57, 1, "Chapter 11");
  WriteAt(calc, 55, 2, "Pages 443-466");
}

void ReadCapitalProportions(Calculator& calc, double weights[3]) {
  NormalColours(calc);
  for (int k = 0; k < 3; ++k)
    WriteAt(calc, 5, 8 + k, std::string(kSourceNames[k]) + " proportion:");
  InverseColours(calc);
  weights[0] = ReadPercentWithin(calc, 8, 0, 100);
  // A margin far below the places shown lets typed proportions such as 60.1
  // and 39.9 add up to 100 although their binary sum lies a hair above it.
  constexpr double kMargin = 1e-9;
  weights[1] = ReadPercentWithin(calc, 9, 0, 100 - weights[0] + kMargin);
  WriteAt(calc, 45, 10, "         %");
  double rest = 100 - (weights[0] + weights[1]);
  weights[2] = rest > 0 ? rest : 0;
  WriteAt(calc, 45, 10, FormatRealToFit(weights[2], 10, 2) + " %");
}

void CostOfDebtForm(Calculator& calc) { RunSimpleForm(calc, kDebtForm); }
void CostOfPreferredForm(Calculator& calc) { RunSimpleForm(calc, kPreferredForm); }
void ConstantGrowthForm(Calculator& calc) { RunSimpleForm(calc, kGrowthForm); }
void CapmForm(Calculator& calc) { RunSimpleForm(calc, kCapmForm); }
void NewIssuesForm(Calculator& calc) { RunSimpleForm(calc, kNewIssuesForm); }

void WaccForm(Calculator& calc) {
  OpenWorkArea(calc);
  ShowCostOfCapitalHeading(calc);
  ShowSubtopic(calc, "Weighted average cost of capital", "Page 458");
  double weights[3];
  ReadCapitalProportions(calc, weights);

  NormalColours(calc);
  for (int k = 0; k < 3; ++k)
    if (weights[k] > 0) WriteAt(calc, 5, 12 + k, std::string(kSourceNames[k]) + " cost:");
  InverseColours(calc);
  double costs[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k)
    if (weights[k] > 0) costs[k] = ReadPercentField(calc, 12 + k);

  double result = 0;
  const Outcome outcome = WeightedAverageCost(weights, costs, result);
  const char* label = "Weighted average cost of capital:";
  ShowResult(calc, 16, label, outcome, result);

  ReportText report;
  report.Line("                              Cost of Capital");
  report.Line(kChapterLine68, 2);
  report.Line("          Weighted average cost of capital            Page 458", 2);
  for (int k = 0; k < 3; ++k)
    report.Line(ReportPercentLine(std::string(kSourceNames[k]) + " proportion:", weights[k]), k == 2 ? 2 : 1);
  for (int k = 0; k < 3; ++k)
    report.Line(ReportPercentLine(std::string(kSourceNames[k]) + " cost:", costs[k]), k == 2 ? 2 : 1);
  report.Line(ReportResultLine(label, outcome, result), 2);
  Finish(calc, report);
}

}  // namespace calculator
