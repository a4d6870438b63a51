#include "menus.h"

#include <functional>
#include <string_view>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/form_table.h"
#include "calculator/title_screens.h"

namespace calculator {

namespace {

// One item of a lower menu's box at its row: the selected one with the box's
// text and background colours swapped.
void DrawBoxItem(Calculator& calc, ColourEntry text, ColourEntry back, int item,
                 std::string_view label, bool selected) {
  TableTextColour(calc, selected ? back : text);
  TableBackground(calc, selected ? text : back);
  WriteAt(calc, 3, item + 2, label);
}

constexpr std::string_view kMainMenuItems[7] = {
    "    Time Value of Money     ", "   Bond & Stock Valuation   ", "      Financial Ratios      ",
    "        Cash Budget         ", "Capital Budgeting Cash Flows", "Capital Budgeting Techniques",
    "      Cost of Capital       "};

// Description panel lines, without their trailing spaces.
const std::vector<std::string_view> kDescriptions[7] = {
    {"", "    Time Value of Money", "", "", "      Use to calculate", "  future and present values",
     "  as described in Chapter 4", "", ""},
    {"", "   Bond & Stock Valuation", "", "", "    Use to determine the",
     "  value of bonds and stocks", "  as described in Chapter 6", "", ""},
    {"", "      Financial Ratios", "", "", "      Use to calculate", "    financial ratios as",
     "   described in Chapter 7", "", ""},
    {"", "        Cash Budget", "", "", "     Use to create cash", "   budgets as described in",
     "          Chapter 8", "", ""},
    {"", "      Capital Budgeting", "         Cash Flows", "", "     Use to determine the",
     "  initial investment or all", "   relevant cash flows for", " capital budgeting projects",
     "   described in Chapter 9"},
    {"", "      Capital Budgeting", "         Techniques", "", "   Use to compare multiple",
     "  projects using techniques", "   described in Chapter 10", "", ""},
    {"", "      Cost of Capital", "", "   Calculate the costs of", "   long-term debt (bonds),",
     "  preferred & common stock,", "  weighted average (WACC) &", "  weighted marginal (WMCC)",
     "     cost of capital as", "   described in Chapter 11"},
};

const char* kIndividualRatioItems[19] = {
    "   Net working capital   ", "      Current ratio      ", " Quick (acid-test) ratio ",
    "    Inventory turnover   ", "Average collection period", "  Average payment period ",
    "   Fixed asset turnover  ", "   Total asset turnover  ", "        Debt ratio       ",
    "    Debt-equity ratio    ", "  Times interest earned  ", " Fixed payment coverage  ",
    "   Gross profit margin   ", " Operating profit margin ", "    Net profit margin    ",
    "Return on investment  ROI", "  Return on equity    ROE", " Earnings per share   EPS",
    "Price/earnings ratio  P/E"};

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// A box written as rows that wrap onto the next window row: the title line,
// `bodyRows` rows of "║", blanks and "║", and the bottom row.
void WriteBox(Calculator& calc, std::string_view titleLine, int innerWidth, int bodyRows) {
  std::string box(titleLine);
  for (int r = 0; r < bodyRows; ++r) box += "║" + std::string(innerWidth, ' ') + "║";
  box += "╚" + Repeat("═", innerWidth) + "╝";
  calc.screen.Write(box);
}

// What one menu level needs besides the common loop.
struct MenuLevel {
  int count = 0;
  std::function<void(int item, bool selected)> drawItem;
  std::function<void(int item)> afterMove;  // MAIN MENU: the description panel
  platform::SavedScreen* buffer = nullptr;
  bool isMain = false;
  std::function<void()> setWindow;
  std::function<void(int item)> run;
};

// The loop all three levels share: arrows move the bar with wrap-around, Enter
// saves the screen, runs the item and puts the screen back, ESC leaves, other
// keys ring the bell.
void MenuLoop(Calculator& calc, const MenuLevel& level) {
  int current = 1;
  uint8_t& choiceKey = calc.choices.choiceKey;
  choiceKey = platform::ascii::Space;
  do {
    Key key = ReadKey(calc);
    choiceKey = key.value;
    switch (choiceKey) {
      case platform::scan::Right:
      case platform::scan::Down:
      case platform::scan::Up:
      case platform::scan::Left: {
        level.drawItem(current, false);
        bool forward = choiceKey == platform::scan::Right || choiceKey == platform::scan::Down;
        if (forward) current = current == level.count ? 1 : current + 1;
        else current = current == 1 ? level.count : current - 1;
        level.drawItem(current, true);
        if (level.afterMove) level.afterMove(current);
        break;
      }
      case platform::ascii::Enter: {
        *level.buffer = calc.screen.Save();
        if (level.isMain) {
          calc.screen.SetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
          TableTextColour(calc, titleText);
          TableBackground(calc, titleBack);
          WriteAt(calc, 7, 25, "for prior menu.  ");
        } else {
          choiceKey = platform::ascii::Space;
        }
        level.run(current);
        calc.screen.Restore(*level.buffer);
        level.setWindow();
        break;
      }
      case platform::ascii::Esc:
      case 0:
        break;
      default:
        Bell(calc);
        break;
    }
  } while (choiceKey != platform::ascii::Esc);
  if (!level.isMain) choiceKey = platform::ascii::Space;
}

void SetMainWindow(Calculator& calc) { calc.screen.SetWindow(6, 7, 35, 21); }
void SetSubWindow(Calculator& calc) { calc.screen.SetWindow(30, 8, 55, 22); }
void SetInnerWindow(Calculator& calc) {
  calc.screen.SetWindow(15, calc.menus.innerMenuTop, 43, calc.menus.innerMenuBottom);
}

// One item of a second-level menu and what it starts.
struct SubItem {
  const char* text;
  Form form;
  int argument;
  void (*innerMenu)(Calculator&);  // a third-level menu instead of a form
};

void RunSubMenu(Calculator& calc, uint8_t id, std::string_view titleLine, int bodyRows,
                const std::vector<SubItem>& items) {
  MenuState& m = calc.menus;
  TableBackground(calc, subMenuBack);
  TableTextColour(calc, subMenuText);
  m.subMenuId = id;
  m.subMenuCount = static_cast<uint8_t>(items.size());
  SetSubWindow(calc);
  WriteBox(calc, titleLine, 24, bodyRows);
  for (size_t i = 0; i < items.size(); ++i) m.subMenuItems[i] = items[i].text;

  MenuLevel level;
  level.count = m.subMenuCount;
  level.drawItem = [&calc](int item, bool selected) {
    DrawBoxItem(calc, subMenuText, subMenuBack, item, calc.menus.subMenuItems[item - 1], selected);
  };
  for (int i = 1; i <= level.count; ++i) level.drawItem(i, false);
  level.drawItem(1, true);
  level.buffer = &m.subMenuScreen;
  level.setWindow = [&calc] { SetSubWindow(calc); };
  level.run = [&calc, &items](int item) {
    const SubItem& it = items[item - 1];
    if (it.innerMenu) it.innerMenu(calc);
    else StartForm(calc, it.form, it.argument);
  };
  MenuLoop(calc, level);
}

void RunInnerMenu(Calculator& calc, uint8_t id, uint8_t top, uint8_t bottom,
                  std::string_view titleLine, int bodyRows, const std::vector<SubItem>& items) {
  MenuState& m = calc.menus;
  TableBackground(calc, innerMenuBack);
  TableTextColour(calc, innerMenuText);
  m.innerMenuId = id;
  m.innerMenuCount = static_cast<uint8_t>(items.size());
  m.innerMenuTop = top;
  m.innerMenuBottom = bottom;
  SetInnerWindow(calc);
  WriteBox(calc, titleLine, 27, bodyRows);
  for (size_t i = 0; i < items.size(); ++i) m.innerMenuItems[i] = items[i].text;

  MenuLevel level;
  level.count = m.innerMenuCount;
  level.drawItem = [&calc](int item, bool selected) {
    DrawBoxItem(calc, innerMenuText, innerMenuBack, item, calc.menus.innerMenuItems[item - 1],
                selected);
  };
  for (int i = 1; i <= level.count; ++i) level.drawItem(i, false);
  level.drawItem(1, true);
  level.buffer = &calc.workArea.savedScreen;
  level.setWindow = [&calc] { SetInnerWindow(calc); };
  level.run = [&calc, &items](int item) {
    const SubItem& it = items[item - 1];
    StartForm(calc, it.form, it.argument);
  };
  MenuLoop(calc, level);
}

void DrawMainItem(Calculator& calc, int item, bool selected) {
  if (selected) InverseColours(calc);
  else NormalColours(calc);
  WriteAt(calc, 2, item + 4, kMainMenuItems[item - 1]);
}

}  // namespace

void ShowMenuDescription(Calculator& calc, int item) {
  calc.screen.SetWindow(45, 8, 72, 19);
  NormalColours(calc);
  calc.screen.ClearWindow();
  calc.screen.GotoXY(2, 2);
  const auto& lines = kDescriptions[item - 1];
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line(lines[i]);
    line.append(27 - line.size(), ' ');
    calc.screen.Write(line);
    // The tenth line is on the panel's last row: a line end there would scroll it.
    if (i < 9) calc.screen.NewLine();
  }
  SetMainWindow(calc);
}

void MainMenu(Calculator& calc) {
  ShowTitleScreen(calc);
  WriteAt(calc, 1, 25, "  ESC to exit program.    Arrow keys to change selection.");
  calc.screen.Write("     ENTER to execute.");
  TableBackground(calc, screenBack);
  calc.screen.SetWindow(2, 6, 79, 24);
  calc.screen.ClearWindow();

  NormalColours(calc);
  calc.screen.SetWindow(44, 7, 73, 21);
  WriteBox(calc, "╔" + Repeat("═", 7) + " Description " + Repeat("═", 8) + "╗", 28, 12);
  SetMainWindow(calc);
  WriteBox(calc, "╔" + Repeat("═", 7) + "  MAIN  MENU  " + Repeat("═", 7) + "╗", 28, 12);
  TableTextColour(calc, panelText);
  for (int i = 1; i <= 7; ++i) WriteAt(calc, 2, i + 4, kMainMenuItems[i - 1]);
  DrawMainItem(calc, 1, true);
  ShowMenuDescription(calc, 1);

  MenuLevel level;
  level.count = 7;
  level.drawItem = [&calc](int item, bool selected) { DrawMainItem(calc, item, selected); };
  level.afterMove = [&calc](int item) { ShowMenuDescription(calc, item); };
  level.buffer = &calc.menus.mainMenuScreen;
  level.isMain = true;
  level.setWindow = [&calc] { SetMainWindow(calc); };
  level.run = [&calc](int item) {
    switch (item) {
      case 1: TimeValueMenu(calc); break;
      case 2: ValuationMenu(calc); break;
      case 3: FinancialRatiosMenu(calc); break;
      case 4: StartForm(calc, Form::CashBudget); break;
      case 5: CashFlowsMenu(calc); break;
      case 6: StartForm(calc, Form::CapitalBudgetingTechniques); break;
      case 7: CostOfCapitalMenu(calc); break;
      default: break;
    }
  };
  MenuLoop(calc, level);
}

void TimeValueMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"Single Payment/Annuity", Form::TimeValue, 0, nullptr},
      {"     Mixed Stream     ", Form::MixedStream, 0, nullptr}};
  RunSubMenu(calc, 1, "╔══Time Value of Money═══╗", 4, items);
}

void ValuationMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"         Bonds        ", Form::BondValuation, 0, nullptr},
      {"     Common Stock     ", Form::StockValuation, 0, nullptr}};
  RunSubMenu(calc, 2, "╔══════ Valuation ═══════╗", 4, items);
}

void FinancialRatiosMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"      All Ratios      ", Form::RatioAnalysis, 1, nullptr},
      {"  Individual Ratios   ", Form::RatioAnalysis, 0, &IndividualRatiosMenu}};
  RunSubMenu(calc, 3, "╔════Financial Ratios════╗", 5, items);
}

void CashFlowsMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"  Initial Investment  ", Form::CashFlows, 1, nullptr},
      {" Relevant Cash Flows  ", Form::CashFlows, 0, nullptr}};
  RunSubMenu(calc, 4, "╔══════ Cash Flows ══════╗", 4, items);
}

void CostOfCapitalMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"Long-term debt (bonds)", Form::CostOfDebt, 0, nullptr},
      {"   Preferred Stock    ", Form::CostOfPreferredStock, 0, nullptr},
      {"    Common Stock      ", Form::CostOfDebt, 0, &CommonStockMenu},
      {"       W A C C        ", Form::Wacc, 0, nullptr},
      {"       W M C C        ", Form::Wmcc, 0, nullptr}};
  RunSubMenu(calc, 5, "╔═══ Cost of Capital ════╗", 7, items);
}

void IndividualRatiosMenu(Calculator& calc) {
  static const std::vector<SubItem> items = [] {
    std::vector<SubItem> v;
    for (int i = 0; i < 19; ++i) v.push_back({kIndividualRatioItems[i], Form::RatioAnalysis, i + 2, nullptr});
    return v;
  }();
  RunInnerMenu(calc, 1, 3, 25, "╔═════Individual Ratios═════╗", 20, items);
}

void CommonStockMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"  Constant growth method ", Form::ConstantGrowth, 0, nullptr},
      {"       CAPM method       ", Form::Capm, 0, nullptr},
      {"        New issues       ", Form::NewIssues, 0, nullptr}};
  RunInnerMenu(calc, 2, 11, 22, "╔══════ Common Stock ═══════╗", 5, items);
}

}  // namespace calculator
