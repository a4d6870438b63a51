#include "menu_tree.h"

#include <array>
#include <span>
#include <string_view>

#include "toolkit/display.h"
#include "toolkit/menu.h"
#include "tutor/problems/capital_budgeting_cash_flows.h"
#include "tutor/problems/capital_budgeting_decisions.h"
#include "tutor/problems/cost_of_capital.h"
#include "tutor/problems/ratios.h"
#include "tutor/problems/time_value.h"
#include "tutor/problems/valuation.h"

namespace tutor {
namespace {

struct Menu;

// One item of a menu: its title, its description (rows 7 to 14 of the panel;
// an empty line leaves its row blank) and what it starts: a problem kind or
// another menu.
struct Item {
  std::string_view title;
  void (*problem)(Tutor&) = nullptr;
  const Menu* submenu = nullptr;
  std::array<std::string_view, 8> description{};
};

struct Menu {
  std::string_view title;
  int titleOffset;  // added to menuColumn to give the title's column
  std::span<const Item> items;
};

// The ten menus, each after the menus its items open.
constexpr Item kLiquidityItems[] = {
    {.title = "CURRENT RATIO",
     .problem = CurrentRatio,
     .description = {"Tests your ability to compute",
                     "the current ratio given the",
                     "balance sheet of the firm."}},
    {.title = "QUICK (ACID TEST) RATIO",
     .problem = QuickRatio,
     .description = {"Tests your ability to compute",
                     "the quick ratio given the bal-",
                     "ance sheet of the firm."}},
};
constexpr Menu kLiquidityMenu{" ANALYZING LIQUIDITY TERTIARY MENU ", -1, kLiquidityItems};

constexpr Item kActivityItems[] = {
    {.title = "INVENTORY TURNOVER RATIO",
     .problem = InventoryTurnover,
     .description = {"Tests your ability to compute",
                     "the inventory turnover ratio",
                     "given the balance sheet and",
                     "the income statement of the",
                     "firm."}},
    {.title = "AVERAGE COLLECTION PERIOD",
     .problem = AverageCollectionPeriod,
     .description = {"Tests your ability to compute",
                     "the average collection period",
                     "ratio given the balance sheet",
                     "and the income statement of",
                     "the firm."}},
    {.title = "FIXED ASSET TURNOVER RATIO",
     .problem = FixedAssetTurnover,
     .description = {"Tests your ability to compute",
                     "the fixed asset turnover ratio",
                     "given the balance sheet and the",
                     "income statement of the firm."}},
    {.title = "TOTAL ASSET TURNOVER RATIO",
     .problem = TotalAssetTurnover,
     .description = {"Tests your ability to compute",
                     "the total asset turnover ratio",
                     "given the balance sheet and the",
                     "income statement of the firm."}},
};
constexpr Menu kActivityMenu{" ANALYZING ACTIVITY TERTIARY MENU ", -1, kActivityItems};

constexpr Item kDebtItems[] = {
    {.title = "DEBT RATIO",
     .problem = DebtRatio,
     .description = {"Tests your ability to compute",
                     "the debt ratio given the bal-",
                     "ance sheet of the firm."}},
    {.title = "DEBT-EQUITY RATIO",
     .problem = DebtEquityRatio,
     .description = {"Tests your ability to compute",
                     "the debt-equity ratio given",
                     "the balance sheet of the firm."}},
    {.title = "TIMES INTEREST EARNED RATIO",
     .problem = TimesInterestEarned,
     .description = {"Tests your ability to compute",
                     "the times interest earned ratio",
                     "given the income statement of",
                     "the firm."}},
};
constexpr Menu kDebtMenu{" ANALYZING DEBT TERIARY MENU ", 1, kDebtItems};

constexpr Item kProfitabilityItems[] = {
    {.title = "GROSS PROFIT MARGIN",
     .problem = GrossProfitMargin,
     .description = {"Tests your ability to compute",
                     "the gross profit margin given",
                     "the income statement of the",
                     "firm."}},
    {.title = "OPERATING PROFIT MARGIN",
     .problem = OperatingProfitMargin,
     .description = {"Tests your ability to compute",
                     "the operating profit margin",
                     "given the income statement of",
                     "the firm."}},
    {.title = "NET PROFIT MARGIN",
     .problem = NetProfitMargin,
     .description = {"Tests your ability to compute",
                     "the net profit margin given",
                     "the income statement of the",
                     "firm."}},
    {.title = "RETURN ON INVESTMENT",
     .problem = ReturnOnInvestment,
     .description = {"Tests your ability to compute",
                     "the return on investment given",
                     "the balance sheet and the",
                     "income statement of the firm."}},
    {.title = "RETURN ON EQUITY",
     .problem = ReturnOnEquity,
     .description = {"Tests your ability to compute",
                     "the return on equity given the",
                     "balance sheet and the income",
                     "statement of the firm."}},
    {.title = "EARNINGS PER SHARE",
     .problem = EarningsPerShare,
     .description = {"Tests your ability to compute",
                     "the earnings per share given",
                     "the par value of the common",
                     "stock, the balance sheet and",
                     "the income statement of the",
                     "firm."}},
    {.title = "PRICE/EARNINGS RATIO",
     .problem = PriceEarningsRatio,
     .description = {"Tests your ability to compute",
                     "the price-earnings ratio given",
                     "the balance sheet and the",
                     "income statement of the firm",
                     "and the market price per share",
                     "of the common stock."}},
    {.title = "DUPONT SYSTEM OF ANALYSIS",
     .problem = DuPontSystem,
     .description = {"Tests your ability to compute",
                     "the return on equity ratio as",
                     "well as construct the DuPont",
                     "System Ratio Analysis."}},
};
constexpr Menu kProfitabilityMenu{" ANALYZING PROFITABILITY ", 7, kProfitabilityItems};

constexpr Item kAnalysisItems[] = {
    {.title = "ANALYZING LIQUIDITY",
     .submenu = &kLiquidityMenu,
     .description = {"The Analyzing Liquidity Terti-",
                     "ary Menu covers the current",
                     "ratio and the quick (acid test)",
                     "ratio."}},
    {.title = "ANALYZING ACTIVITY",
     .submenu = &kActivityMenu,
     .description = {"The Analyzing Activity Tertiary",
                     "Menu covers the inventory turn-",
                     "over ratio, the average collec-",
                     "tion period, the fixed asset",
                     "turnover ratio and the total",
                     "asset turnover ratio."}},
    {.title = "ANALYZING DEBT",
     .submenu = &kDebtMenu,
     .description = {"The Analyzing Debt Tertiary",
                     "Menu covers the debt ratio,",
                     "debt-equity ratio and the",
                     "times interest earned ratio."}},
    {.title = "ANALYZING PROFITABILITY",
     .submenu = &kProfitabilityMenu,
     .description = {"The Analyzing Profitability",
                     "Tertiary Menu covers the gross,",
                     "operating, and net profit mar-",
                     "gin ratios, the return on in-",
                     "vestment, the return on equity,",
                     "earnings per share, price/earn-",
                     "ings ratio and the DuPont Sys-",
                     "tem of Analysis."}},
};
constexpr Menu kAnalysisMenu{" ANALYSIS OF FINANCIAL STATEMENTS ", -1, kAnalysisItems};

constexpr Item kTimeValueItems[] = {
    {.title = "FUTURE VALUE OF A SINGLE AMOUNT",
     .problem = FutureValueSingleAmount,
     .description = {"Tests your ability to compute",
                     "the future value of a single",
                     "amount given the current amount",
                     "(present value), the number of",
                     "years that will pass and the",
                     "the annual interest rate."}},
    {.title = "FUTURE VALUE OF ORDINARY ANNUITY",
     .problem = FutureValueAnnuity,
     .description = {"Tests your ability to compute",
                     "the future value of an ordinary",
                     "annuity -where all payments are",
                     "made at the end of the year -",
                     "given the annuity payment, the",
                     "number of years for which equal",
                     "annual payments will be made",
                     "and the annual interest rate."}},
    {.title = "PRESENT VALUE OF A SINGLE AMOUNT",
     .problem = PresentValueSingleAmount,
     .description = {"Tests your ability to compute",
                     "the present value of a single",
                     "amount given a future payment,",
                     "the number of years until the",
                     "future payment will be received",
                     "and the annual discount rate."}},
    {.title = "PRESENT VALUE OF A MIXED STREAM",
     .problem = PresentValueMixedStream,
     .description = {"Tests your ability to compute",
                     "the present value of a mixed",
                     "stream, given a stream of un-",
                     "equal payments and an annual",
                     "discount rate."}},
    {.title = "PRESENT VALUE OF AN ANNUITY",
     .problem = PresentValueAnnuity,
     .description = {"Tests your ability to compute",
                     "the present value of an ordin-",
                     "ary annuity, (where payments",
                     "are made at year-end), given",
                     "the annuity payment, the number",
                     "of years for which an equal an-",
                     "nual payment will be received",
                     "and the annual discount rate."}},
    {.title = "DEPOSITS TO ACCUMUL. FUTURE SUM",
     .problem = DepositsToAccumulateSum,
     .description = {"Tests your ability to compute",
                     "the equal annual end-of-year",
                     "deposits needed to accumulate",
                     "a future sum of money, given",
                     "the future amount to be accumu-",
                     "lated, the number of years that",
                     "annual deposits will be made",
                     "and the annual interest rate."}},
    {.title = "LOAN AMORTIZATION",
     .problem = LoanAmortization,
     .description = {"Tests your ability to compute",
                     "the annual loan payment and",
                     "construct the appropriate loan",
                     "amortization schedule, given",
                     "the loan amount, the number of",
                     "years the loan will be paid off",
                     "with equal annual payments",
                     "and the annual discount rate."}},
};
constexpr Menu kTimeValueMenu{"TIME VALUE OF MONEY SUBMENU", 1, kTimeValueItems};

constexpr Item kValuationItems[] = {
    {.title = "BASIC BOND VALUATION",
     .problem = BondValue,
     .description = {"",
                     "Tests your ability to calculate",
                     "the value of a conventional",
                     "bond, given the par value (M),",
                     "the number of years to maturity",
                     "(n) the required rate of return",
                     "(Kd) and the annual interest",
                     "payment (I)."}},
    {.title = "YIELD TO MATURITY (YTM)",
     .problem = ApproximateYieldToMaturity,
     .description = {"Tests your ability to compute",
                     "the yield to maturity (YTM)",
                     "using the approximate yield",
                     "formula."}},
    {.title = "COMMON STOCK VALUATION, CONSTANT",
     .problem = StockValueConstantGrowth,
     .description = {"Tests your ability to compute",
                     "the value of common stock,",
                     "given the next year dividend",
                     "(D1), its required rate of re-",
                     "turn (Ks) and its expected",
                     "rate of growth (g)."}},
    {.title = "COMMON STOCK VALUATION, VARIABLE",
     .problem = StockValueVariableGrowth,
     .description = {"Tests your ability to compute",
                     "the value of common stock,",
                     "given its next year dividend",
                     "(D1), its required rate of",
                     "return, (Ks) and its expected",
                     "rate of growth for two separate",
                     "growth periods, (g1 and g2)."}},
};
constexpr Menu kValuationMenu{" VALUATION SUBMENU ", 6, kValuationItems};

constexpr Item kCapitalBudgetingItems[] = {
    {.title = "INITIAL INVESTMENT",
     .problem = InitialInvestment,
     .description = {"Tests your ability to compute",
                     "initial investment for an asset",
                     "replacement, e.g. you are seek-",
                     "ing to replace your present",
                     "asset with a new asset."}},
    {.title = "OPERATING CASH INFLOWS",
     .problem = OperatingCashInflow,
     .description = {"Tests your ability to compute",
                     "operating cash inflows for an",
                     "asset replacement, e.g. you are",
                     "seeking to replace your present",
                     "asset with a new asset, for the",
                     "indicated year."}},
    {.title = "TERMINAL CASH FLOW",
     .problem = TerminalCashFlow,
     .description = {"Tests your ability to compute",
                     "terminal cash flow for an asset",
                     "replacement, e.g. you are seek-",
                     "ing to replace your present",
                     "asset with a new asset."}},
    {.title = "PAYBACK PERIOD",
     .problem = PaybackPeriod,
     .description = {"Tests your ability to compute",
                     "payback, given an initial in-",
                     "vestment, operating cash",
                     "inflows and a terminal cash",
                     "flow."}},
    {.title = "NET PRESENT VALUE (NPV)",
     .problem = NetPresentValue,
     .description = {"Tests your ability to computer",
                     "net present value, given an",
                     "initial investment, operating",
                     "cash inflows and a terminal",
                     "cash flow."}},
    {.title = "INTERNAL RATE OF RETURN (IRR)",
     .problem = InternalRateOfReturn,
     .description = {"Tests your ability to compute",
                     "internal rate of return (IRR),",
                     "given an initial investment,",
                     "operating cash inflows and a",
                     "terminal cash flow."}},
    {.title = "ANNUAL. NET PRESENT VALUE (ANPV)",
     .problem = AnnualizedNetPresentValue,
     .description = {"Tests your ability to compute",
                     "annualized net present value,",
                     "given an initial investment,",
                     "operating cash inflows and a",
                     "terminal cash flow. Make a",
                     "comparison between projects",
                     "that do not have the same num-",
                     "ber of yearly cash flows."}},
};
constexpr Menu kCapitalBudgetingMenu{" CAPITAL BUDGETING SUBMENU ", 1, kCapitalBudgetingItems};

constexpr Item kCostOfCapitalItems[] = {
    {.title = "AFTER-TAX COST OF DEBT",
     .problem = AfterTaxCostOfDebt,
     .description = {"Tests your ability to compute",
                     "the after-tax cost of debt,",
                     "given the pre-tax cost of debt",
                     "and the firm's tax rate."}},
    {.title = "COST OF PREFERRED STOCK",
     .problem = CostOfPreferredStock,
     .description = {"Tests your ability to compute",
                     "the cost of preferred stock,",
                     "given the annual dollar divid-",
                     "end (Dp) and the net proceeds",
                     "from the sale of the stock (Np)"}},
    {.title = "CONSTANT GROWTH VALUATION MODEL",
     .problem = CostOfCommonStockConstantGrowth,
     .description = {"Tests your ability to compute",
                     "the cost of common stock, given",
                     "the value of the common stock",
                     "(Po), the per-share dividend",
                     "expected at the end of year 1",
                     "(D1) and the constant rate of",
                     "dividend growth (g) using the",
                     "constant growth (Gordon) model."}},
    {.title = "CAPITAL ASSET PRICING MODEL",
     .problem = CostOfCommonStockCapm,
     .description = {"Tests your ability to compute",
                     "the cost of common stock (CAPM)",
                     "given the risk-free rate (Rf),",
                     "the beta of the stock (b) and",
                     "the required return on the mar-",
                     "ket portfolio (Km) using the",
                     "security market line equation",
                     "from CAPM theory."}},
    {.title = "COST OF NEW ISSUES COMMON STOCK",
     .problem = CostOfNewCommonStock,
     .description = {"Tests your ability to compute",
                     "the cost of new common stock,",
                     "given the value of common stock",
                     "(Po), the per-share dividend at",
                     "time 1 (D1), the constant rate",
                     "of dividend growth (g) and the",
                     "flotation and underpricing",
                     "costs."}},
    {.title = "WEIGHTED AVE. COST OF CAPITAL",
     .problem = WeightedAverageCostOfCapital,
     .description = {"Tests your ability to compute",
                     "the weighted average cost of",
                     "capital given the before-tax",
                     "cost of debt (Kd), cost of",
                     "preferred stock (Kp), cost of",
                     "new common stock (Kn), cost of",
                     "retained earnings (Kr) and",
                     "their respective weights."}},
};
constexpr Menu kCostOfCapitalMenu{" COST OF CAPITAL SUBMENU ", 2, kCostOfCapitalItems};

constexpr Item kMasterItems[] = {
    {.title = "THE TIME VALUE OF MONEY",
     .submenu = &kTimeValueMenu,
     .description = {"          Chapter 4.",
                     "The Time Value of Money Submenu",
                     "covers future value and present",
                     "value concepts and applications",
                     "This section calculates by",
                     "rounding to 5 decimal places.",
                     "3 Decimal place values can be",
                     "found in Appendix A."}},
    {.title = "VALUATION",
     .submenu = &kValuationMenu,
     .description = {"         Chapter 6.",
                     "",
                     "The Valuation Submenu covers",
                     "basic bond valuation, yield to",
                     "maturity (YTM), and common",
                     "stock valuation using the con-",
                     "stant growth model and the",
                     "variable growth model."}},
    {.title = "ANALYSIS OF FINANCIAL STATEMENTS",
     .submenu = &kAnalysisMenu,
     .description = {"         Chapter 7.",
                     "",
                     "The Analysis of Financial",
                     "Statements Submenu covers num-",
                     "erous financial ratios catagor-",
                     "ized as either liquidity, acti-",
                     "vity, debt or profitabliity",
                     "ratios."}},
    {.title = "CAPITAL BUDGETING",
     .submenu = &kCapitalBudgetingMenu,
     .description = {"     Chapters 9 and 10.",
                     "",
                     "The Capital Budgeting Submenu",
                     "covers setting up the capital",
                     "budgeting cash flows under re-",
                     "placement and solving capital-",
                     "budgeting problems using pay-",
                     "back, NPV, IRR and ANPV."}},
    {.title = "THE COST OF CAPITAL",
     .submenu = &kCostOfCapitalMenu,
     .description = {"        Chapter 11.",
                     "The Cost of Capital Submenu",
                     "covers after-tax cost of debt,",
                     "cost of preferred stock, cost",
                     "of common stock (CAPM and",
                     "Constant Growth), new issues",
                     "of common stock and weighted",
                     "average cost of capital (WACC)."}},
};
constexpr Menu kMasterMenu{"MASTER  MENU", 9, kMasterItems};
constexpr std::string_view kCreditLines[3] = {
    "Copyright (C) 2026 The TALVOR Courseware Team",
    "Courseware for an introductory course in financial management",
    "Written by the TALVOR Courseware Team",
};

void ShowDescription(toolkit::Toolkit& tk, const Menu& menu, int itemNumber) {
  toolkit::ClearDescription(tk);
  if (itemNumber < 1 || itemNumber > static_cast<int>(menu.items.size())) return;
  const auto& lines = menu.items[itemNumber - 1].description;
  for (int k = 0; k < 8; ++k)
    if (!lines[k].empty()) toolkit::WriteAt(tk, tk.display.menuColumn + 41, 7 + k, lines[k]);
}

toolkit::MenuChoice RunMenu(Tutor& tutor, const Menu& menu, int highlighted) {
  toolkit::MenuScreen screen;
  screen.title = menu.title;
  screen.titleOffset = menu.titleOffset;
  screen.count = static_cast<int>(menu.items.size());
  screen.itemText = [&menu](int item) { return menu.items[item - 1].title; };
  screen.showDescription = [&menu](toolkit::Toolkit& tk, int item) {
    ShowDescription(tk, menu, item);
  };
  screen.creditLines = {kCreditLines[0], kCreditLines[1], kCreditLines[2]};
  screen.masterMenu = &menu == &kMasterMenu;
  return toolkit::RunMenu(tutor.tk, screen, highlighted);
}

void RunSubmenu(Tutor& tutor, const Menu& menu);

// Runs what item `number` (1..) starts.
void StartItem(Tutor& tutor, const Menu& menu, int number) {
  const Item& item = menu.items[number - 1];
  if (item.problem) RunPracticeProblem(tutor, item.title, item.problem);
  else if (item.submenu) RunSubmenu(tutor, *item.submenu);
}

// A menu below the master menu, until ESC.
void RunSubmenu(Tutor& tutor, const Menu& menu) {
  int highlighted = 1;
  for (;;) {
    const toolkit::MenuChoice choice = RunMenu(tutor, menu, highlighted);
    if (choice.Left()) break;
    highlighted = choice.item;
    StartItem(tutor, menu, choice.item);
  }
  tutor.tk.keys.escapeRequested = false;
}

// The leaves below `menu`, depth first, with the items that lead there.
void CollectKinds(const Menu& menu, std::vector<std::string_view>& path,
                  std::vector<ProblemKind>& kinds) {
  for (const Item& item : menu.items) {
    if (item.problem) {
      kinds.push_back({item.title, path, item.problem});
    } else if (item.submenu) {
      path.push_back(item.title);
      CollectKinds(*item.submenu, path, kinds);
      path.pop_back();
    }
  }
}

}  // namespace

std::vector<ProblemKind> ProblemKinds() {
  std::vector<ProblemKind> kinds;
  std::vector<std::string_view> path;
  CollectKinds(kMasterMenu, path, kinds);
  return kinds;
}

void RunMasterMenu(Tutor& tutor) {
  toolkit::Toolkit& tk = tutor.tk;
  int highlighted = 1;
  for (;;) {
    toolkit::ClearScreen(tk);
    tk.keys.escapeRequested = false;
    const toolkit::MenuChoice choice = RunMenu(tutor, kMasterMenu, highlighted);
    if (choice.Left() || tk.keys.escapeRequested) break;
    highlighted = choice.item;
    StartItem(tutor, kMasterMenu, choice.item);
  }
}

}  // namespace tutor
