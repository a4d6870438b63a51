#include "menu_tree.h"

#include <string_view>

#include "toolkit/display.h"
#include "tutor/problem_catalog.h"

namespace tutor {
namespace {

using toolkit::MenuDefinition;

struct DescriptionLine {
  int item;
  int row;
  std::string_view text;
};

struct Leaf {
  bool opensMenu;
  int target;  // menu id or problem number
};

constexpr MenuDefinition kMenus[10] = {
    {0, "MASTER  MENU", 9, 1, 5},
    {1, "TIME VALUE OF MONEY SUBMENU", 1, 6, 7},
    {2, " VALUATION SUBMENU ", 6, 13, 4},
    {3, " ANALYSIS OF FINANCIAL STATEMENTS ", -1, 17, 4},
    {4, " ANALYZING LIQUIDITY TERTIARY MENU ", -1, 21, 2},
    {5, " ANALYZING ACTIVITY TERTIARY MENU ", -1, 23, 4},
    {6, " ANALYZING DEBT TERIARY MENU ", 1, 27, 3},
    {7, " ANALYZING PROFITABILITY ", 7, 30, 8},
    {8, " CAPITAL BUDGETING SUBMENU ", 1, 38, 7},
    {9, " COST OF CAPITAL SUBMENU ", 2, 45, 6},
};

constexpr std::string_view kItemTitles[50] = {
    "THE TIME VALUE OF MONEY",
    "VALUATION",
    "ANALYSIS OF FINANCIAL STATEMENTS",
    "CAPITAL BUDGETING",
    "THE COST OF CAPITAL",
    "FUTURE VALUE OF A SINGLE AMOUNT",
    "FUTURE VALUE OF ORDINARY ANNUITY",
    "PRESENT VALUE OF A SINGLE AMOUNT",
    "PRESENT VALUE OF A MIXED STREAM",
    "PRESENT VALUE OF AN ANNUITY",
    "DEPOSITS TO ACCUMUL. FUTURE SUM",
    "LOAN AMORTIZATION",
    "BASIC BOND VALUATION",
    "YIELD TO MATURITY (YTM)",
    "COMMON STOCK VALUATION, CONSTANT",
    "COMMON STOCK VALUATION, VARIABLE",
    "ANALYZING LIQUIDITY",
    "ANALYZING ACTIVITY",
    "ANALYZING DEBT",
    "ANALYZING PROFITABILITY",
    "CURRENT RATIO",
    "QUICK (ACID TEST) RATIO",
    "INVENTORY TURNOVER RATIO",
    "AVERAGE COLLECTION PERIOD",
    "FIXED ASSET TURNOVER RATIO",
    "TOTAL ASSET TURNOVER RATIO",
    "DEBT RATIO",
    "DEBT-EQUITY RATIO",
    "TIMES INTEREST EARNED RATIO",
    "GROSS PROFIT MARGIN",
    "OPERATING PROFIT MARGIN",
    "NET PROFIT MARGIN",
    "RETURN ON INVESTMENT",
    "RETURN ON EQUITY",
    "EARNINGS PER SHARE",
    "PRICE/EARNINGS RATIO",
    "DUPONT SYSTEM OF ANALYSIS",
    "INITIAL INVESTMENT",
    "OPERATING CASH INFLOWS",
    "TERMINAL CASH FLOW",
    "PAYBACK PERIOD",
    "NET PRESENT VALUE (NPV)",
    "INTERNAL RATE OF RETURN (IRR)",
    "ANNUAL. NET PRESENT VALUE (ANPV)",
    "AFTER-TAX COST OF DEBT",
    "COST OF PREFERRED STOCK",
    "CONSTANT GROWTH VALUATION MODEL",
    "CAPITAL ASSET PRICING MODEL",
    "COST OF NEW ISSUES COMMON STOCK",
    "WEIGHTED AVE. COST OF CAPITAL",
};

// Description lines of each item, by item index.
constexpr DescriptionLine kDescriptions[] = {
    {1, 7, "          Chapter 4."},
    {1, 8, "The Time Value of Money Submenu"},
    {1, 9, "covers future value and present"},
    {1, 10, "value concepts and applications"},
    {1, 11, "This section calculates by"},
    {1, 12, "rounding to 5 decimal places."},
    {1, 13, "3 Decimal place values can be"},
    {1, 14, "found in Appendix A."},
    {2, 7, "         Chapter 6."},
    {2, 9, "The Valuation Submenu covers"},
    {2, 10, "basic bond valuation, yield to"},
    {2, 11, "maturity (YTM), and common"},
    {2, 12, "stock valuation using the con-"},
    {2, 13, "stant growth model and the"},
    {2, 14, "variable growth model."},
    {3, 7, "         Chapter 7."},
    {3, 9, "The Analysis of Financial"},
    {3, 10, "Statements Submenu covers num-"},
    {3, 11, "erous financial ratios catagor-"},
    {3, 12, "ized as either liquidity, acti-"},
    {3, 13, "vity, debt or profitabliity"},
    {3, 14, "ratios."},
    {4, 7, "     Chapters 9 and 10."},
    {4, 9, "The Capital Budgeting Submenu"},
    {4, 10, "covers setting up the capital"},
    {4, 11, "budgeting cash flows under re-"},
    {4, 12, "placement and solving capital-"},
    {4, 13, "budgeting problems using pay-"},
    {4, 14, "back, NPV, IRR and ANPV."},
    {5, 7, "        Chapter 11."},
    {5, 8, "The Cost of Capital Submenu"},
    {5, 9, "covers after-tax cost of debt,"},
    {5, 10, "cost of preferred stock, cost"},
    {5, 11, "of common stock (CAPM and"},
    {5, 12, "Constant Growth), new issues"},
    {5, 13, "of common stock and weighted"},
    {5, 14, "average cost of capital (WACC)."},
    {6, 7, "Tests your ability to compute"},
    {6, 8, "the future value of a single"},
    {6, 9, "amount given the current amount"},
    {6, 10, "(present value), the number of"},
    {6, 11, "years that will pass and the"},
    {6, 12, "the annual interest rate."},
    {7, 7, "Tests your ability to compute"},
    {7, 8, "the future value of an ordinary"},
    {7, 9, "annuity -where all payments are"},
    {7, 10, "made at the end of the year -"},
    {7, 11, "given the annuity payment, the"},
    {7, 12, "number of years for which equal"},
    {7, 13, "annual payments will be made"},
    {7, 14, "and the annual interest rate."},
    {8, 7, "Tests your ability to compute"},
    {8, 8, "the present value of a single"},
    {8, 9, "amount given a future payment,"},
    {8, 10, "the number of years until the"},
    {8, 11, "future payment will be received"},
    {8, 12, "and the annual discount rate."},
    {9, 7, "Tests your ability to compute"},
    {9, 8, "the present value of a mixed"},
    {9, 9, "stream, given a stream of un-"},
    {9, 10, "equal payments and an annual"},
    {9, 11, "discount rate."},
    {10, 7, "Tests your ability to compute"},
    {10, 8, "the present value of an ordin-"},
    {10, 9, "ary annuity, (where payments"},
    {10, 10, "are made at year-end), given"},
    {10, 11, "the annuity payment, the number"},
    {10, 12, "of years for which an equal an-"},
    {10, 13, "nual payment will be received"},
    {10, 14, "and the annual discount rate."},
    {11, 7, "Tests your ability to compute"},
    {11, 8, "the equal annual end-of-year"},
    {11, 9, "deposits needed to accumulate"},
    {11, 10, "a future sum of money, given"},
    {11, 11, "the future amount to be accumu-"},
    {11, 12, "lated, the number of years that"},
    {11, 13, "annual deposits will be made"},
    {11, 14, "and the annual interest rate."},
    {12, 7, "Tests your ability to compute"},
    {12, 8, "the annual loan payment and"},
    {12, 9, "construct the appropriate loan"},
    {12, 10, "amortization schedule, given"},
    {12, 11, "the loan amount, the number of"},
    {12, 12, "years the loan will be paid off"},
    {12, 13, "with equal annual payments"},
    {12, 14, "and the annual discount rate."},
    {13, 8, "Tests your ability to calculate"},
    {13, 9, "the value of a conventional"},
    {13, 10, "bond, given the par value (M),"},
    {13, 11, "the number of years to maturity"},
    {13, 12, "(n) the required rate of return"},
    {13, 13, "(Kd) and the annual interest"},
    {13, 14, "payment (I)."},
    {14, 7, "Tests your ability to compute"},
    {14, 8, "the yield to maturity (YTM)"},
    {14, 9, "using the approximate yield"},
    {14, 10, "formula."},
    {15, 7, "Tests your ability to compute"},
    {15, 8, "the value of common stock,"},
    {15, 9, "given the next year dividend"},
    {15, 10, "(D1), its required rate of re-"},
    {15, 11, "turn (Ks) and its expected"},
    {15, 12, "rate of growth (g)."},
    {16, 7, "Tests your ability to compute"},
    {16, 8, "the value of common stock,"},
    {16, 9, "given its next year dividend"},
    {16, 10, "(D1), its required rate of"},
    {16, 11, "return, (Ks) and its expected"},
    {16, 12, "rate of growth for two separate"},
    {16, 13, "growth periods, (g1 and g2)."},
    {17, 7, "The Analyzing Liquidity Terti-"},
    {17, 8, "ary Menu covers the current"},
    {17, 9, "ratio and the quick (acid test)"},
    {17, 10, "ratio."},
    {18, 7, "The Analyzing Activity Tertiary"},
    {18, 8, "Menu covers the inventory turn-"},
    {18, 9, "over ratio, the average collec-"},
    {18, 10, "tion period, the fixed asset"},
    {18, 11, "turnover ratio and the total"},
    {18, 12, "asset turnover ratio."},
    {19, 7, "The Analyzing Debt Tertiary"},
    {19, 8, "Menu covers the debt ratio,"},
    {19, 9, "debt-equity ratio and the"},
    {19, 10, "times interest earned ratio."},
    {20, 7, "The Analyzing Profitability"},
    {20, 8, "Tertiary Menu covers the gross,"},
    {20, 9, "operating, and net profit mar-"},
    {20, 10, "gin ratios, the return on in-"},
    {20, 11, "vestment, the return on equity,"},
    {20, 12, "earnings per share, price/earn-"},
    {20, 13, "ings ratio and the DuPont Sys-"},
    {20, 14, "tem of Analysis."},
    {21, 7, "Tests your ability to compute"},
    {21, 8, "the current ratio given the"},
    {21, 9, "balance sheet of the firm."},
    {22, 7, "Tests your ability to compute"},
    {22, 8, "the quick ratio given the bal-"},
    {22, 9, "ance sheet of the firm."},
    {23, 7, "Tests your ability to compute"},
    {23, 8, "the inventory turnover ratio"},
    {23, 9, "given the balance sheet and"},
    {23, 10, "the income statement of the"},
    {23, 11, "firm."},
    {24, 7, "Tests your ability to compute"},
    {24, 8, "the average collection period"},
    {24, 9, "ratio given the balance sheet"},
    {24, 10, "and the income statement of"},
    {24, 11, "the firm."},
    {25, 7, "Tests your ability to compute"},
    {25, 8, "the fixed asset turnover ratio"},
    {25, 9, "given the balance sheet and the"},
    {25, 10, "income statement of the firm."},
    {26, 7, "Tests your ability to compute"},
    {26, 8, "the total asset turnover ratio"},
    {26, 9, "given the balance sheet and the"},
    {26, 10, "income statement of the firm."},
    {27, 7, "Tests your ability to compute"},
    {27, 8, "the debt ratio given the bal-"},
    {27, 9, "ance sheet of the firm."},
    {28, 7, "Tests your ability to compute"},
    {28, 8, "the debt-equity ratio given"},
    {28, 9, "the balance sheet of the firm."},
    {29, 7, "Tests your ability to compute"},
    {29, 8, "the times interest earned ratio"},
    {29, 9, "given the income statement of"},
    {29, 10, "the firm."},
    {30, 7, "Tests your ability to compute"},
    {30, 8, "the gross profit margin given"},
    {30, 9, "the income statement of the"},
    {30, 10, "firm."},
    {31, 7, "Tests your ability to compute"},
    {31, 8, "the operating profit margin"},
    {31, 9, "given the income statement of"},
    {31, 10, "the firm."},
    {32, 7, "Tests your ability to compute"},
    {32, 8, "the net profit margin given"},
    {32, 9, "the income statement of the"},
    {32, 10, "firm."},
    {33, 7, "Tests your ability to compute"},
    {33, 8, "the return on investment given"},
    {33, 9, "the balance sheet and the"},
    {33, 10, "income statement of the firm."},
    {34, 7, "Tests your ability to compute"},
    {34, 8, "the return on equity given the"},
    {34, 9, "balance sheet and the income"},
    {34, 10, "statement of the firm."},
    {35, 7, "Tests your ability to compute"},
    {35, 8, "the earnings per share given"},
    {35, 9, "the par value of the common"},
    {35, 10, "stock, the balance sheet and"},
    {35, 11, "the income statement of the"},
    {35, 12, "firm."},
    {36, 7, "Tests your ability to compute"},
    {36, 8, "the price-earnings ratio given"},
    {36, 9, "the balance sheet and the"},
    {36, 10, "income statement of the firm"},
    {36, 11, "and the market price per share"},
    {36, 12, "of the common stock."},
    {37, 7, "Tests your ability to compute"},
    {37, 8, "the return on equity ratio as"},
    {37, 9, "well as construct the DuPont"},
    {37, 10, "System Ratio Analysis."},
    {38, 7, "Tests your ability to compute"},
    {38, 8, "initial investment for an asset"},
    {38, 9, "replacement, e.g. you are seek-"},
    {38, 10, "ing to replace your present"},
    {38, 11, "asset with a new asset."},
    {39, 7, "Tests your ability to compute"},
    {39, 8, "operating cash inflows for an"},
    {39, 9, "asset replacement, e.g. you are"},
    {39, 10, "seeking to replace your present"},
    {39, 11, "asset with a new asset, for the"},
    {39, 12, "indicated year."},
    {40, 7, "Tests your ability to compute"},
    {40, 8, "terminal cash flow for an asset"},
    {40, 9, "replacement, e.g. you are seek-"},
    {40, 10, "ing to replace your present"},
    {40, 11, "asset with a new asset."},
    {41, 7, "Tests your ability to compute"},
    {41, 8, "payback, given an initial in-"},
    {41, 9, "vestment, operating cash"},
    {41, 10, "inflows and a terminal cash"},
    {41, 11, "flow."},
    {42, 7, "Tests your ability to computer"},
    {42, 8, "net present value, given an"},
    {42, 9, "initial investment, operating"},
    {42, 10, "cash inflows and a terminal"},
    {42, 11, "cash flow."},
    {43, 7, "Tests your ability to compute"},
    {43, 8, "internal rate of return (IRR),"},
    {43, 9, "given an initial investment,"},
    {43, 10, "operating cash inflows and a"},
    {43, 11, "terminal cash flow."},
    {44, 7, "Tests your ability to compute"},
    {44, 8, "annualized net present value,"},
    {44, 9, "given an initial investment,"},
    {44, 10, "operating cash inflows and a"},
    {44, 11, "terminal cash flow. Make a"},
    {44, 12, "comparison between projects"},
    {44, 13, "that do not have the same num-"},
    {44, 14, "ber of yearly cash flows."},
    {45, 7, "Tests your ability to compute"},
    {45, 8, "the after-tax cost of debt,"},
    {45, 9, "given the pre-tax cost of debt"},
    {45, 10, "and the firm's tax rate."},
    {46, 7, "Tests your ability to compute"},
    {46, 8, "the cost of preferred stock,"},
    {46, 9, "given the annual dollar divid-"},
    {46, 10, "end (Dp) and the net proceeds"},
    {46, 11, "from the sale of the stock (Np)"},
    {47, 7, "Tests your ability to compute"},
    {47, 8, "the cost of common stock, given"},
    {47, 9, "the value of the common stock"},
    {47, 10, "(Po), the per-share dividend"},
    {47, 11, "expected at the end of year 1"},
    {47, 12, "(D1) and the constant rate of"},
    {47, 13, "dividend growth (g) using the"},
    {47, 14, "constant growth (Gordon) model."},
    {48, 7, "Tests your ability to compute"},
    {48, 8, "the cost of common stock (CAPM)"},
    {48, 9, "given the risk-free rate (Rf),"},
    {48, 10, "the beta of the stock (b) and"},
    {48, 11, "the required return on the mar-"},
    {48, 12, "ket portfolio (Km) using the"},
    {48, 13, "security market line equation"},
    {48, 14, "from CAPM theory."},
    {49, 7, "Tests your ability to compute"},
    {49, 8, "the cost of new common stock,"},
    {49, 9, "given the value of common stock"},
    {49, 10, "(Po), the per-share dividend at"},
    {49, 11, "time 1 (D1), the constant rate"},
    {49, 12, "of dividend growth (g) and the"},
    {49, 13, "flotation and underpricing"},
    {49, 14, "costs."},
    {50, 7, "Tests your ability to compute"},
    {50, 8, "the weighted average cost of"},
    {50, 9, "capital given the before-tax"},
    {50, 10, "cost of debt (Kd), cost of"},
    {50, 11, "preferred stock (Kp), cost of"},
    {50, 12, "new common stock (Kn), cost of"},
    {50, 13, "retained earnings (Kr) and"},
    {50, 14, "their respective weights."},
};

// What each item leads to, by item index: a menu or a problem number.
constexpr Leaf kLeaves[50] = {
    {true, 1},  // 1 THE TIME VALUE OF MONEY
    {true, 2},  // 2 VALUATION
    {true, 3},  // 3 ANALYSIS OF FINANCIAL STATEMENTS
    {true, 8},  // 4 CAPITAL BUDGETING
    {true, 9},  // 5 THE COST OF CAPITAL
    {false, 6},  // 6 FUTURE VALUE OF A SINGLE AMOUNT
    {false, 7},  // 7 FUTURE VALUE OF ORDINARY ANNUITY
    {false, 1},  // 8 PRESENT VALUE OF A SINGLE AMOUNT
    {false, 3},  // 9 PRESENT VALUE OF A MIXED STREAM
    {false, 2},  // 10 PRESENT VALUE OF AN ANNUITY
    {false, 9},  // 11 DEPOSITS TO ACCUMUL. FUTURE SUM
    {false, 4},  // 12 LOAN AMORTIZATION
    {false, 42},  // 13 BASIC BOND VALUATION
    {false, 100},  // 14 YIELD TO MATURITY (YTM)
    {false, 45},  // 15 COMMON STOCK VALUATION, CONSTANT
    {false, 97},  // 16 COMMON STOCK VALUATION, VARIABLE
    {true, 4},  // 17 ANALYZING LIQUIDITY
    {true, 5},  // 18 ANALYZING ACTIVITY
    {true, 6},  // 19 ANALYZING DEBT
    {true, 7},  // 20 ANALYZING PROFITABILITY
    {false, 11},  // 21 CURRENT RATIO
    {false, 12},  // 22 QUICK (ACID TEST) RATIO
    {false, 13},  // 23 INVENTORY TURNOVER RATIO
    {false, 14},  // 24 AVERAGE COLLECTION PERIOD
    {false, 15},  // 25 FIXED ASSET TURNOVER RATIO
    {false, 16},  // 26 TOTAL ASSET TURNOVER RATIO
    {false, 18},  // 27 DEBT RATIO
    {false, 19},  // 28 DEBT-EQUITY RATIO
    {false, 20},  // 29 TIMES INTEREST EARNED RATIO
    {false, 21},  // 30 GROSS PROFIT MARGIN
    {false, 22},  // 31 OPERATING PROFIT MARGIN
    {false, 23},  // 32 NET PROFIT MARGIN
    {false, 25},  // 33 RETURN ON INVESTMENT
    {false, 26},  // 34 RETURN ON EQUITY
    {false, 28},  // 35 EARNINGS PER SHARE
    {false, 29},  // 36 PRICE/EARNINGS RATIO
    {false, 31},  // 37 DUPONT SYSTEM OF ANALYSIS
    {false, 54},  // 38 INITIAL INVESTMENT
    {false, 56},  // 39 OPERATING CASH INFLOWS
    {false, 58},  // 40 TERMINAL CASH FLOW
    {false, 61},  // 41 PAYBACK PERIOD
    {false, 59},  // 42 NET PRESENT VALUE (NPV)
    {false, 60},  // 43 INTERNAL RATE OF RETURN (IRR)
    {false, 62},  // 44 ANNUAL. NET PRESENT VALUE (ANPV)
    {false, 65},  // 45 AFTER-TAX COST OF DEBT
    {false, 66},  // 46 COST OF PREFERRED STOCK
    {false, 68},  // 47 CONSTANT GROWTH VALUATION MODEL
    {false, 67},  // 48 CAPITAL ASSET PRICING MODEL
    {false, 69},  // 49 COST OF NEW ISSUES COMMON STOCK
    {false, 70},  // 50 WEIGHTED AVE. COST OF CAPITAL
};

constexpr std::string_view kCreditLines[3] = {
    "Copyright (C) 2026 The TALVOR Courseware Team",
    "Courseware for an introductory course in financial management",
    "Written by the TALVOR Courseware Team",
};

// Runs the problem of a leaf; a leaf whose problem kind is not built yet
// returns to its menu at once.
void StartLeaf(Tutor& tutor, int itemIndex) {
  const Leaf& leaf = kLeaves[itemIndex - 1];
  if (leaf.opensMenu) return;
  if (ProblemKind run = FindProblemKind(leaf.target))
    RunPracticeProblem(tutor, leaf.target, kItemTitles[itemIndex - 1], run);
}

int ItemIndex(int menuId, char letter) { return kMenus[menuId].firstItem + (letter - 'A'); }

// A menu whose items are all leaves: submenus 1, 2, 8, 9 and the tertiary menus.
void RunLeafMenu(Tutor& tutor, int menuId) {
  char selection = 'A';
  do {
    toolkit::RunMenu(tutor.tk, TutorMenuTree(), menuId, selection);
    if (selection != 'Z') StartLeaf(tutor, ItemIndex(menuId, selection));
  } while (selection != 'Z');
  tutor.tk.keys.escapeRequested = false;
}

void RunAnalysisMenu(Tutor& tutor) {
  char selection = 'A';
  do {
    toolkit::RunMenu(tutor.tk, TutorMenuTree(), 3, selection);
    if (selection >= 'A' && selection <= 'D') RunLeafMenu(tutor, 4 + (selection - 'A'));
  } while (selection != 'Z');
  tutor.tk.keys.escapeRequested = false;
}

}  // namespace

const toolkit::MenuTree& TutorMenuTree() {
  static const toolkit::MenuTree tree{kMenus, kItemTitles, ShowDescription,
                                      {kCreditLines[0], kCreditLines[1], kCreditLines[2]}};
  return tree;
}

void ShowDescription(toolkit::Toolkit& tk, int menuId, int itemNumber) {
  toolkit::ClearDescription(tk);
  if (menuId < 0 || menuId > 9 || itemNumber < 1 || itemNumber > kMenus[menuId].count) return;
  int index = kMenus[menuId].firstItem + itemNumber - 1;
  for (const auto& line : kDescriptions)
    if (line.item == index) toolkit::WriteAt(tk, tk.display.menuColumn + 41, line.row, line.text);
}

void RunMasterMenu(Tutor& tutor) {
  toolkit::Toolkit& tk = tutor.tk;
  char selection = 'A';
  do {
    toolkit::ClearScreen(tk);
    tk.keys.escapeRequested = false;
    toolkit::RunMenu(tk, TutorMenuTree(), 0, selection);
    if (tk.keys.escapeRequested) selection = 'Z';
    switch (selection) {
      case 'A': RunLeafMenu(tutor, 1); break;
      case 'B': RunLeafMenu(tutor, 2); break;
      case 'C': RunAnalysisMenu(tutor); break;
      case 'D': RunLeafMenu(tutor, 8); break;
      case 'E': RunLeafMenu(tutor, 9); break;
      default: break;
    }
  } while (selection != 'Z');
}

}  // namespace tutor
