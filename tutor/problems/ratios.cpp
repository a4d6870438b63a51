#include "ratios.h"

#include <string>
#include <string_view>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"
#include "tutor/problem_run.h"
#include "tutor/problem_screen.h"
#include "tutor/statement_display.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using toolkit::Toolkit;

void W(Toolkit& tk, int column, int row, std::string_view text) { toolkit::WriteAt(tk, column, row, text); }

// Stockholders' equity of this topic: preferred stock left out.
double Equity(const FinancialStatements& s) { return s.commonStock + s.retainedEarnings + s.paidInCapital; }
double EarningsPerShareOf(const FinancialStatements& s) { return s.earningsToCommonEquity / s.commonStock; }

enum class Shown { Balance, Income, Both };

struct DuPontFigures {
  double equity, equityMultiplier, totalAssetTurnover, netProfitMargin, returnOnInvestment, returnOnEquity;
};

DuPontFigures DuPontOf(const FinancialStatements& s) {
  DuPontFigures d{};
  d.equity = Equity(s);
  d.equityMultiplier = s.totalLiabilitiesAndEquity / d.equity;
  d.totalAssetTurnover = s.sales / s.totalAssets;
  d.netProfitMargin = s.earningsAfterTax / s.sales;
  d.returnOnInvestment = d.netProfitMargin * d.totalAssetTurnover;
  d.returnOnEquity = d.returnOnInvestment * d.equityMultiplier * 100;
  return d;
}

using Item = double (*)(const FinancialStatements&);

// A fraction of two items: names over each other, values over each other to
// their right, the result on the middle row.
struct SimpleFraction {
  std::string_view label;
  std::string_view numeratorName;
  int numeratorColumn;
  std::string_view denominatorName;
  int denominatorColumn;
  int nameRuleColumn, nameRuleLength;
  int valueColumn, valueWidth;
  int firstJoinerColumn;
  std::string_view firstJoiner;
  int secondJoinerColumn;
  std::string_view secondJoiner;
  int resultColumn, resultWidth;
  bool percent;
  Item numerator, denominator;
};

struct RatioKind {
  int number;
  std::string_view title;
  Shown shown;
  std::string_view question;
  Item solution;
  const SimpleFraction* fraction;  // null: the kind draws its own detail
  void (*detail)(Tutor&, const FinancialStatements&, int q);
};

// The rules are drawn before the texts, so that where the two meet the texts stay whole.
void ShowSimpleFraction(Tutor& tutor, const FinancialStatements& s, const SimpleFraction& f, int q) {
  Toolkit& tk = tutor.tk;
  const double solution = tutor.problem.calculatorSolution;
  Rule(tk, f.nameRuleColumn, q + 1, f.nameRuleLength);
  Rule(tk, f.valueColumn, q + 1, f.valueWidth);
  W(tk, f.numeratorColumn, q, f.numeratorName);
  W(tk, f.valueColumn, q, F(f.numerator(s), f.valueWidth, 2));
  W(tk, 3, q + 1, f.label);
  W(tk, f.firstJoinerColumn, q + 1, f.firstJoiner);
  W(tk, f.secondJoinerColumn, q + 1, f.secondJoiner);
  W(tk, f.resultColumn, q + 1, T(solution, f.resultWidth, 2) + (f.percent ? "%" : ""));
  W(tk, f.denominatorColumn, q + 2, f.denominatorName);
  W(tk, f.valueColumn, q + 2, F(f.denominator(s), f.valueWidth, 2));
}

double Tca(const FinancialStatements& s) { return s.totalCurrentAssets; }
double Cl(const FinancialStatements& s) { return s.currentLiabilities; }
double Cogs(const FinancialStatements& s) { return s.costOfGoodsSold; }
double Inv(const FinancialStatements& s) { return s.inventory; }
double Sales(const FinancialStatements& s) { return s.sales; }
double Nfa(const FinancialStatements& s) { return s.netFixedAssets; }
double Ta(const FinancialStatements& s) { return s.totalAssets; }
double Tl(const FinancialStatements& s) { return s.totalLiabilities; }
double Ltd(const FinancialStatements& s) { return s.longTermLiabilities; }
double Ebit(const FinancialStatements& s) { return s.earningsBeforeInterestAndTaxes; }
double Interest(const FinancialStatements& s) { return s.interestExpense; }

constexpr SimpleFraction kCurrent{"CURRENT RATIO = ", "CURRENT ASSETS", 21, "CURRENT LIABILITIES", 19, 19, 19,
                                  41, 10, 38, " = ", 51, " = ", 54, 8, false, Tca, Cl};
constexpr SimpleFraction kInventoryTurn{"INVENTORY TURNOVER = ", "COST OF GOODS SOLD", 24, "INVENTORY", 28, 24,
                                        18, 45, 9, 42, " = ", 54, " = ", 57, 8, false, Cogs, Inv};
constexpr SimpleFraction kFixedTurn{"FIXED ASSET TURNOVER = ", "SALES", 31, "NET FIXED ASSETS", 26, 26, 16,
                                    45, 9, 42, " = ", 54, " = ", 57, 8, false, Sales, Nfa};
constexpr SimpleFraction kTotalTurn{"TOTAL ASSET TURNOVER = ", "SALES", 29, "TOTAL ASSETS", 26, 26, 12,
                                    41, 9, 38, " = ", 50, " = ", 53, 8, false, Sales, Ta};
constexpr SimpleFraction kDebt{"DEBT RATIO = ", "TOTAL LIABILITIES", 16, "TOTAL ASSETS", 18, 16, 17,
                               42, 9, 33, " * 100 = ", 51, " * 100 = ", 60, 8, true, Tl, Ta};
constexpr SimpleFraction kDebtEquity{"DEBT-EQUITY RATIO = ", "LONG-TERM DEBT", 26, "STOCKHOLDERS' EQUITY", 23,
                                     23, 20, 52, 9, 43, " * 100 = ", 61, " * 100 = ", 70, 8, true, Ltd,
                                     Equity};
constexpr SimpleFraction kTimesInterest{"TIMES INTEREST EARNED = ", "EARNINGS BEFORE INTEREST & TAXES", 27,
                                        "INTEREST", 40, 27, 32, 62, 9, 59, " = ", 71, " = ", 74, 7, false,
                                        Ebit, Interest};
// The result follows the second joiner directly.
constexpr SimpleFraction kOperatingMargin{"OPERATING PROFIT MARGIN = ", "OPERATING PROFIT", 29, "SALES", 34, 29,
                                          16, 54, 9, 45, " * 100 = ", 63, " * 100 = ", 72, 8, true, Ebit,
                                          Sales};

void QuickDetail(Tutor& tutor, const FinancialStatements& s, int q) {
  Toolkit& tk = tutor.tk;
  Rule(tk, 17, q + 1, 26);
  Rule(tk, 46, q + 1, 21);
  W(tk, 17, q, "CURRENT ASSETS - INVENTORY");
  W(tk, 46, q, F(s.totalCurrentAssets, 9, 2));
  W(tk, 55, q, " - ");
  W(tk, 58, q, F(s.inventory, 9, 2));
  W(tk, 3, q + 1, "QUICK RATIO = ");
  W(tk, 43, q + 1, " = ");
  W(tk, 67, q + 1, " = ");
  W(tk, 70, q + 1, T(tutor.problem.calculatorSolution, 8, 2));
  W(tk, 20, q + 2, "CURRENT LIABILITIES");
  W(tk, 52, q + 2, F(s.currentLiabilities, 10, 2));
}

// Receivables over the sales per day, the values a fraction over a fraction.
void CollectionDetail(Tutor& tutor, const FinancialStatements& s, int q) {
  Toolkit& tk = tutor.tk;
  Rule(tk, 31, q + 1, 21);
  Rule(tk, 55, q + 1, 9);
  Rule(tk, 55, q + 3, 9);
  W(tk, 32, q, "ACCOUNTS RECEIVABLE");
  W(tk, 55, q, F(s.accountsReceivable, 9, 2));
  W(tk, 3, q + 1, "AVERAGE COLLECTION PERIOD = ");
  W(tk, 52, q + 1, " = ");
  W(tk, 64, q + 1, " = ");
  W(tk, 67, q + 1, T(tutor.problem.calculatorSolution, 8, 2));
  W(tk, 55, q + 2, F(s.sales, 9, 2));
  W(tk, 31, q + 3, "AVERAGE SALES PER DAY");
  W(tk, 58, q + 4, "360");
}

void GrossMarginDetail(Tutor& tutor, const FinancialStatements& s, int q) {
  Toolkit& tk = tutor.tk;
  Rule(tk, 25, q + 1, 26);
  Rule(tk, 25, q + 5, 21);
  W(tk, 25, q, "SALES - COST OF GOODS SOLD");
  W(tk, 3, q + 1, "GROSS PROFIT MARGIN = ");
  W(tk, 51, q + 1, " * 100");
  W(tk, 35, q + 2, "SALES");
  W(tk, 25, q + 4, F(s.sales, 9, 2));
  W(tk, 34, q + 4, " - ");
  W(tk, 37, q + 4, F(s.costOfGoodsSold, 9, 2));
  W(tk, 22, q + 5, " = ");
  W(tk, 51, q + 5, " * 100");
  W(tk, 58, q + 5, "= " + T(tutor.problem.calculatorSolution, 8, 2) + "%");
  W(tk, 31, q + 6, F(s.sales, 10, 2));
}

// Net profits after taxes over an item, in percent, the result lower down.
struct ProfitFraction {
  std::string_view label;
  int numeratorColumn;
  std::string_view denominatorName;
  int denominatorColumn;
  int ruleColumn, ruleLength;
  int valueColumn;
  int firstJoinerColumn, secondJoinerColumn;
  int resultOffset, resultColumn, equalsColumn;
  Item denominator;
};

constexpr ProfitFraction kNetMargin{"NET PROFIT MARGIN = ", 23, "SALES", 32, 23, 23, 55, 46, 64, 5, 55, 52, Sales};
constexpr ProfitFraction kInvestmentReturn{"RETURN ON INVESTMENT = ", 26, "TOTAL ASSETS", 31, 26, 23, 58, 49, 67, 4,
                                           58, 55, Ta};
constexpr ProfitFraction kEquityReturn{"RETURN ON EQUITY = ", 22, "STOCKHOLDERS' EQUITY", 23, 22, 23, 54, 45, 63,
                                       4, 54, 51, Equity};

void ShowProfitFraction(Tutor& tutor, const FinancialStatements& s, const ProfitFraction& f, int q) {
  Toolkit& tk = tutor.tk;
  Rule(tk, f.ruleColumn, q + 1, f.ruleLength);
  Rule(tk, f.valueColumn, q + 1, 9);
  W(tk, f.numeratorColumn, q, "NET PROFITS AFTER TAXES");
  W(tk, f.valueColumn, q, F(s.earningsToCommonEquity, 9, 2));
  W(tk, 3, q + 1, f.label);
  W(tk, f.firstJoinerColumn, q + 1, " * 100 = ");
  W(tk, f.secondJoinerColumn, q + 1, " * 100");
  W(tk, f.denominatorColumn, q + 2, f.denominatorName);
  W(tk, f.valueColumn, q + 2, F(f.denominator(s), 9, 2));
  W(tk, f.equalsColumn, q + f.resultOffset, " = ");
  W(tk, f.resultColumn, q + f.resultOffset, T(tutor.problem.calculatorSolution, 8, 2) + "%");
}

void NetMarginDetail(Tutor& t, const FinancialStatements& s, int q) { ShowProfitFraction(t, s, kNetMargin, q); }
void InvestmentReturnDetail(Tutor& t, const FinancialStatements& s, int q) {
  ShowProfitFraction(t, s, kInvestmentReturn, q);
}
void EquityReturnDetail(Tutor& t, const FinancialStatements& s, int q) { ShowProfitFraction(t, s, kEquityReturn, q); }

// A wide fraction of names and, below it, the fraction of the values with
// the result beside it.
struct WideFraction {
  std::string_view label;
  std::string_view numeratorName;
  int numeratorColumn;
  int ruleLength;
  std::string_view denominatorName;
  int denominatorColumn;
  Item top, bottom;
  int firstEqualsColumn, secondEqualsColumn, resultColumn;
};

double Etce(const FinancialStatements& s) { return s.earningsToCommonEquity; }
double Shares(const FinancialStatements& s) { return s.commonStock; }
double Price(const FinancialStatements& s) { return s.commonStockPrice; }

constexpr WideFraction kPerShare{"EARNINGS PER SHARE = ", "EARNINGS AVAILABLE FOR COMMON STOCKHOLDERS", 25, 44,
                                 "NUMBER OF SHARES OF COMMON STOCK OUTSTANDING", 24, Etce, Shares, 21, 33, 36};
constexpr WideFraction kPriceEarnings{"PRICE/EARNINGS RATIO = ", "MARKET PRICE PER SHARE OF COMMON STOCK", 26, 40,
                                      "EARNINGS PER SHARE", 36, Price, EarningsPerShareOf, 23, 35, 38};

void ShowWideFraction(Tutor& tutor, const FinancialStatements& s, const WideFraction& f, int q) {
  Toolkit& tk = tutor.tk;
  Rule(tk, 24, q + 1, f.ruleLength);
  Rule(tk, 24, q + 5, 9);
  W(tk, f.numeratorColumn, q, f.numeratorName);
  W(tk, 3, q + 1, f.label);
  W(tk, f.denominatorColumn, q + 2, f.denominatorName);
  W(tk, 24, q + 4, F(f.top(s), 9, 2));
  W(tk, f.firstEqualsColumn, q + 5, " = ");
  W(tk, f.secondEqualsColumn, q + 5, " = ");
  W(tk, f.resultColumn, q + 5, T(tutor.problem.calculatorSolution, 8, 2));
  W(tk, 24, q + 6, F(f.bottom(s), 9, 2));
}

void PerShareDetail(Tutor& t, const FinancialStatements& s, int q) { ShowWideFraction(t, s, kPerShare, q); }
void PriceEarningsDetail(Tutor& t, const FinancialStatements& s, int q) { ShowWideFraction(t, s, kPriceEarnings, q); }

constexpr std::string_view kDuPontDiagram[23] = {
    "                         THE DUPONT SYSTEM OF ANALYSIS",
    "",
    " ╔══════════════╗  ╔═══════╗   ╔═══════╗  ╔══════╗",
    " ║ NET  PROFITS ║  ║ SALES ║   ║ SALES ║  ║TOTAL ║",
    " ║ AFTER  TAXES ║  ║       ║   ║       ║  ║ASSETS║",
    " ║              ║  ║       ║   ║       ║  ║      ║",
    " ╚═══════╤══════╝  ╚═══╤═══╝   ╚═══╤═══╝  ╚══╤═══╝",
    "         └───────┬─────┘           └────┬────┘",
    "          ╔══════╧═══╗           ╔══════╧════╗    ╔══════════╗         ╔══════╗",
    "          ║NET PROFIT║           ║TOTAL ASSET║    ║TOTAL LIA.║         ║EQUITY║",
    "          ║  MARGIN  ║           ║  TURNOVER ║    ║AND EQUITY║         ║      ║",
    "          ║          ║           ║           ║    ║          ║         ║      ║",
    "          ╚═════╤════╝           ╚═════╤═════╝    ╚════╤═════╝         ╚═══╤══╝",
    "                └───────────┬──────────┘               └─────────┬─────────┘",
    "                 ╔══════════╧═════════╗                 ╔════════╧════════╗",
    "                 ║RETURN ON INVESTMENT║                 ║EQUITY MULTIPLIER║",
    "                 ║                    ║                 ║                 ║",
    "                 ╚═════════╤══════════╝                 ╚═════════╤═══════╝",
    "                           └──────────────────┬───────────────────┘",
    "                                    ╔═════════╧═════════╗",
    "                                    ║RETURN ON EQUITY   ║",
    "                                    ║                   ║",
    "                                    ╚═══════════════════╝",
};

void DuPontDetail(Tutor& tutor, const FinancialStatements& s, int) {
  Toolkit& tk = tutor.tk;
  toolkit::ClearScreen(tk);
  for (int row = 1; row <= 23; ++row)
    if (!kDuPontDiagram[row - 1].empty()) W(tk, 1, row, kDuPontDiagram[row - 1]);
  const DuPontFigures d = DuPontOf(s);
  W(tk, 7, 6, F(s.earningsToCommonEquity, 5, 0));
  W(tk, 22, 6, F(s.sales, 5, 0));
  W(tk, 34, 6, F(s.sales, 5, 0));
  W(tk, 45, 6, F(s.totalAssets, 4, 0));
  W(tk, 14, 12, F(d.netProfitMargin * 100, 5, 2) + "%");
  W(tk, 38, 12, F(d.totalAssetTurnover, 5, 2));
  W(tk, 55, 12, F(s.totalLiabilitiesAndEquity, 4, 0));
  W(tk, 74, 12, F(d.equity, 4, 0));
  W(tk, 26, 17, F(d.returnOnInvestment * 100, 5, 2) + "%");
  W(tk, 64, 17, F(d.equityMultiplier, 5, 2));
  W(tk, 44, 22, F(tutor.problem.calculatorSolution, 5, 2) + "%");
}

double CurrentSolution(const FinancialStatements& s) { return s.totalCurrentAssets / s.currentLiabilities; }
double QuickSolution(const FinancialStatements& s) {
  return (s.totalCurrentAssets - s.inventory) / s.currentLiabilities;
}
double InventoryTurnSolution(const FinancialStatements& s) { return s.costOfGoodsSold / s.inventory; }
double CollectionSolution(const FinancialStatements& s) { return s.accountsReceivable * 360 / s.sales; }
double FixedTurnSolution(const FinancialStatements& s) { return s.sales / s.netFixedAssets; }
double TotalTurnSolution(const FinancialStatements& s) { return s.sales / s.totalAssets; }
double DebtSolution(const FinancialStatements& s) { return s.totalLiabilities / s.totalAssets * 100; }
double DebtEquitySolution(const FinancialStatements& s) { return s.longTermLiabilities / Equity(s) * 100; }
double TimesInterestSolution(const FinancialStatements& s) {
  return s.earningsBeforeInterestAndTaxes / s.interestExpense;
}
double GrossMarginSolution(const FinancialStatements& s) { return s.grossProfit / s.sales * 100; }
double OperatingMarginSolution(const FinancialStatements& s) {
  return s.earningsBeforeInterestAndTaxes / s.sales * 100;
}
double NetMarginSolution(const FinancialStatements& s) { return s.earningsToCommonEquity / s.sales * 100; }
double InvestmentReturnSolution(const FinancialStatements& s) {
  return s.earningsToCommonEquity / s.totalAssets * 100;
}
double EquityReturnSolution(const FinancialStatements& s) { return s.earningsToCommonEquity / Equity(s) * 100; }
double PerShareSolution(const FinancialStatements& s) { return EarningsPerShareOf(s); }
double PriceEarningsSolution(const FinancialStatements& s) { return s.commonStockPrice / EarningsPerShareOf(s); }
double DuPontSolution(const FinancialStatements& s) { return DuPontOf(s).returnOnEquity; }

constexpr RatioKind kKinds[] = {
    {kCurrentRatioNumber, "CALCULATION OF CURRENT RATIO", Shown::Balance, "CALCULATE THE CURRENT RATIO",
     CurrentSolution, &kCurrent, nullptr},
    {kQuickRatioNumber, "CALCULATION OF QUICK RATIO", Shown::Balance, "CALCULATE THE QUICK RATIO", QuickSolution,
     nullptr, QuickDetail},
    {kInventoryTurnoverNumber, "CALCULATION OF INVENTORY TURN RATIO", Shown::Both,
     "CALCULATE THE INVENTORY TURNOVER RATIO", InventoryTurnSolution, &kInventoryTurn, nullptr},
    {kAverageCollectionPeriodNumber, "CALCULATION OF AVE. COLLECTION PERIOD", Shown::Both,
     "CALCULATE THE AVERAGE COLLECTION PERIOD", CollectionSolution, nullptr, CollectionDetail},
    {kFixedAssetTurnoverNumber, "CALCULATION OF FIXED ASSET TURNOVER RATIO", Shown::Both,
     "CALCULATE THE FIXED ASSET TURNOVER RATIO", FixedTurnSolution, &kFixedTurn, nullptr},
    {kTotalAssetTurnoverNumber, "CALCULATION OF TOTAL ASSET TURNOVER RATIO", Shown::Both,
     "CALCULATE THE TOTAL ASSET TURNOVER RATIO", TotalTurnSolution, &kTotalTurn, nullptr},
    {kDebtRatioNumber, "CALCULATION OF DEBT RATIO", Shown::Balance, "CALCULATE THE DEBT RATIO (%)", DebtSolution,
     &kDebt, nullptr},
    {kDebtEquityRatioNumber, "CALCULATION OF DEBT-EQUITY RATIO", Shown::Balance,
     "CALCULATE THE DEBT-EQUITY RATIO (%)", DebtEquitySolution, &kDebtEquity, nullptr},
    {kTimesInterestEarnedNumber, "CALCULATION OF TIMES INTEREST EARNED", Shown::Income,
     "CALCULATE THE TIMES INTEREST EARNED", TimesInterestSolution, &kTimesInterest, nullptr},
    {kGrossProfitMarginNumber, "CALCULATION OF GROSS PROFIT MARGIN", Shown::Income,
     "CALCULATE THE GROSS PROFIT MARGIN (%)", GrossMarginSolution, nullptr, GrossMarginDetail},
    {kOperatingProfitMarginNumber, "CALCULATION OF OPERATING PROFIT MARGIN", Shown::Income,
     "CALC. THE OPERATING PROFIT MARGIN (%)", OperatingMarginSolution, &kOperatingMargin, nullptr},
    {kNetProfitMarginNumber, "CALCULATION OF NET PROFIT MARGIN", Shown::Income,
     "CALCULATE THE NET PROFIT MARGIN (%)", NetMarginSolution, nullptr, NetMarginDetail},
    {kReturnOnInvestmentNumber, "CALCULATION OF RETURN ON INVESTMENT (ROI)", Shown::Both,
     "CALCULATE THE RETURN ON INVESTMENT (ROI)", InvestmentReturnSolution, nullptr, InvestmentReturnDetail},
    {kReturnOnEquityNumber, "CALCULATION OF RETURN ON EQUITY", Shown::Both, "CALCULATE THE RETURN ON EQUITY (%)",
     EquityReturnSolution, nullptr, EquityReturnDetail},
    {kEarningsPerShareNumber, "CALCULATION OF EARNINGS PER SHARE (EPS)", Shown::Both,
     "CALCULATE THE EARNINGS PER SHARE (EPS)", PerShareSolution, nullptr, PerShareDetail},
    {kPriceEarningsRatioNumber, "CALCULATION OF PRICE-EARNINGS (P/E) RATIO", Shown::Both,
     "CALCULATE THE PRICE-EARNINGS (P/E) RATIO", PriceEarningsSolution, nullptr, PriceEarningsDetail},
    {kDuPontSystemNumber, "CALCULATION OF DUPONT SYSTEM", Shown::Both,
     "CALCULATE THE RETURN ON COMMON EQUITY USING THE DUPONT SYSTEM (%)", DuPontSolution, nullptr, DuPontDetail},
};

const RatioKind* FindKind(int number) {
  for (const auto& k : kKinds)
    if (k.number == number) return &k;
  return nullptr;
}

// The title and the statements the kind shows.
void ShowRatioDataLabels(Tutor& tutor, const RatioKind& kind, const FinancialStatements& s) {
  Toolkit& tk = tutor.tk;
  const int column = tk.display.labelColumn - 5;
  switch (kind.shown) {
    case Shown::Balance:
      ShowProblemTitle(tutor, kind.title);
      ShowBalanceSheet(tk, s, column, 3);
      break;
    case Shown::Income:
      ShowProblemTitle(tutor, kind.title);
      ShowIncomeStatement(tk, s, column, 3);
      break;
    case Shown::Both:
      toolkit::InitDisplay(tk);
      ShowProblemTitle(tutor, kind.title);
      ShowBalanceSheet(tk, s, 0, 3);
      ShowIncomeStatement(tk, s, 40, 3);
      break;
  }
}

void ShowRatioSolutionDetail(Tutor& tutor, const RatioKind& kind, const FinancialStatements& s) {
  Toolkit& tk = tutor.tk;
  if (kind.number != kDuPontSystemNumber) {
    ShowRatioDataLabels(tutor, kind, s);
    toolkit::ShowSolutionTitle(tk);
    toolkit::DrawHorizontalLine(tk, 1, 15, 80);
    tutor.problem.questionRow = 17;
  }
  const int q = tutor.problem.questionRow;
  if (kind.fraction != nullptr) ShowSimpleFraction(tutor, s, *kind.fraction, q);
  else kind.detail(tutor, s, q);
  toolkit::PressAnyKey(tk);
}

void RunRatioKind(Tutor& tutor, int number) {
  const RatioKind* kind = FindKind(number);
  if (kind == nullptr) return;
  toolkit::KeyState& keys = tutor.tk.keys;
  tutor.problem.problemNumber = number;
  toolkit::ShowBuildingStatements(tutor.tk);
  StatementSet set;
  BuildRatioStatements(tutor.random, number, set);
  ShowRatioDataLabels(tutor, *kind, set.statements);
  // The solution is known before the answer is asked for, so that the answer
  // entry takes a 0 only when the solution shows as 0.
  tutor.problem.calculatorSolution = kind->solution(set.statements);
  tutor.problem.exactSolution = tutor.problem.calculatorSolution;  // no factors
  AskQuestionAt(tutor, 17, kind->question);
  if (keys.escapeRequested) {
    keys.escapeRequested = false;
    return;
  }
  ShowResults(tutor, 17);
  if (keys.lastKey == 'Y') ShowRatioSolutionDetail(tutor, *kind, set.statements);
  keys.escapeRequested = false;
}

}  // namespace

void BuildRatioStatements(RandomState& random, int problemNumber, StatementSet& set) {
  do {
    BuildStatements(random, set);
  } while (problemNumber == kTimesInterestEarnedNumber && set.statements.interestExpense == 0);
}

void CurrentRatio(Tutor& tutor) { RunRatioKind(tutor, kCurrentRatioNumber); }
void QuickRatio(Tutor& tutor) { RunRatioKind(tutor, kQuickRatioNumber); }
void InventoryTurnover(Tutor& tutor) { RunRatioKind(tutor, kInventoryTurnoverNumber); }
void AverageCollectionPeriod(Tutor& tutor) { RunRatioKind(tutor, kAverageCollectionPeriodNumber); }
void FixedAssetTurnover(Tutor& tutor) { RunRatioKind(tutor, kFixedAssetTurnoverNumber); }
void TotalAssetTurnover(Tutor& tutor) { RunRatioKind(tutor, kTotalAssetTurnoverNumber); }
void DebtRatio(Tutor& tutor) { RunRatioKind(tutor, kDebtRatioNumber); }
void DebtEquityRatio(Tutor& tutor) { RunRatioKind(tutor, kDebtEquityRatioNumber); }
void TimesInterestEarned(Tutor& tutor) { RunRatioKind(tutor, kTimesInterestEarnedNumber); }
void GrossProfitMargin(Tutor& tutor) { RunRatioKind(tutor, kGrossProfitMarginNumber); }
void OperatingProfitMargin(Tutor& tutor) { RunRatioKind(tutor, kOperatingProfitMarginNumber); }
void NetProfitMargin(Tutor& tutor) { RunRatioKind(tutor, kNetProfitMarginNumber); }
void ReturnOnInvestment(Tutor& tutor) { RunRatioKind(tutor, kReturnOnInvestmentNumber); }
void ReturnOnEquity(Tutor& tutor) { RunRatioKind(tutor, kReturnOnEquityNumber); }
void EarningsPerShare(Tutor& tutor) { RunRatioKind(tutor, kEarningsPerShareNumber); }
void PriceEarningsRatio(Tutor& tutor) { RunRatioKind(tutor, kPriceEarningsRatioNumber); }
void DuPontSystem(Tutor& tutor) { RunRatioKind(tutor, kDuPontSystemNumber); }

}  // namespace tutor
