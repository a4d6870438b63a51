#include "menus.h"

#include <functional>
#include <utility>
#include <string_view>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/capital_budgeting_form.h"
#include "calculator/forms/cash_budget_form.h"
#include "calculator/forms/cash_flow_form.h"
#include "calculator/forms/cost_of_capital_forms.h"
#include "calculator/forms/mixed_stream_form.h"
#include "calculator/forms/ratio_forms.h"
#include "calculator/forms/time_value_form.h"
#include "calculator/forms/valuation_forms.h"
#include "calculator/forms/wmcc_form.h"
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
  if (selected) MarkAttention(calc, 3, item + 2);
}

// The MAIN MENU's items: the text, what the item starts, and the lines of
// its description panel (without their trailing spaces).
struct MainItem {
  std::string_view text;
  void (*start)(Calculator&);
  std::vector<std::string_view> description;
};

const MainItem kMainMenu[7] = {
    {"    Time Value of Money     ", TimeValueMenu,
     {"", "    Time Value of Money", "", "", "      Use to calculate",
      "  future and present values", "  as described in Chapter 4", "", ""}},
    {"   Bond & Stock Valuation   ", ValuationMenu,
     {"", "   Bond & Stock Valuation", "", "", "    Use to determine the",
      "  value of bonds and stocks", "  as described in Chapter 6", "", ""}},
    {"      Financial Ratios      ", FinancialRatiosMenu,
     {"", "      Financial Ratios", "", "", "      Use to calculate", "    financial ratios as",
      "   described in Chapter 7", "", ""}},
    {"        Cash Budget         ", CashBudgetForm,
     {"", "        Cash Budget", "", "", "     Use to create cash", "   budgets as described in",
      "          Chapter 8", "", ""}},
    {"Capital Budgeting Cash Flows", CashFlowsMenu,
     {"", "      Capital Budgeting", "         Cash Flows", "", "     Use to determine the",
      "  initial investment or all", "   relevant cash flows for", " capital budgeting projects",
      "   described in Chapter 9"}},
    {"Capital Budgeting Techniques", CapitalBudgetingForm,
     {"", "      Capital Budgeting", "         Techniques", "", "   Use to compare multiple",
      "  projects using techniques", "   described in Chapter 10", "", ""}},
    {"      Cost of Capital       ", CostOfCapitalMenu,
     {"", "      Cost of Capital", "", "   Calculate the costs of", "   long-term debt (bonds),",
      "  preferred & common stock,", "  weighted average (WACC) &", "  weighted marginal (WMCC)",
      "     cost of capital as", "   described in Chapter 11"}},
};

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
  // Where item `item` is in the level's window: its column, row and text.
  std::function<std::string_view(int item)> label;
  int labelColumn = 0;
  int labelRowOffset = 0;  // the item's row less its number
};

// Tells the platform where the level's items are (absolute cells), the bar on `current`.
void OfferLevelItems(Calculator& calc, const MenuLevel& level, int current) {
  platform::ItemPlaces places;
  for (int item = 1; item <= level.count && level.label; ++item) {
    int column = calc.screen.windowLeft() + level.labelColumn - 1;
    int length = static_cast<int>(level.label(item).size());
    places.items.push_back({calc.screen.windowTop() + item + level.labelRowOffset - 1, column,
                            column + (length > 0 ? length : 1) - 1});
  }
  places.highlighted = current - 1;
  calc.platform.OfferItems(std::move(places));
}

// The loop all three levels share: arrows move the bar with wrap-around, Enter
// saves the screen, runs the item and puts the screen back, ESC leaves, other
// keys ring the bell.
void MenuLoop(Calculator& calc, const MenuLevel& level) {
  int current = 1;
  uint8_t& choiceKey = calc.choices.choiceKey;
  choiceKey = platform::ascii::Space;
  do {
    OfferLevelItems(calc, level, current);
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
        // Figures typed for the form that has ended go with it.
        DropTypedLine(calc);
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

// One item of a lower menu and what it starts: a form, or a third-level menu.
struct SubItem {
  const char* text;
  std::function<void(Calculator&)> start;
};

// The ratio form of one ratio number (kAllRatios, or one of the Individual
// Ratios menu's ratios, 2 to 20 in its order).
std::function<void(Calculator&)> RatioForm(int ratioNumber) {
  return [ratioNumber](Calculator& calc) { RatioAnalysisForm(calc, ratioNumber); };
}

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
  level.label = [&calc](int item) { return std::string_view(calc.menus.subMenuItems[item - 1]); };
  level.labelColumn = 3;
  level.labelRowOffset = 2;
  level.run = [&calc, &items](int item) { items[item - 1].start(calc); };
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
  level.label = [&calc](int item) { return std::string_view(calc.menus.innerMenuItems[item - 1]); };
  level.labelColumn = 3;
  level.labelRowOffset = 2;
  level.run = [&calc, &items](int item) { items[item - 1].start(calc); };
  MenuLoop(calc, level);
}

void DrawMainItem(Calculator& calc, int item, bool selected) {
  if (selected) InverseColours(calc);
  else NormalColours(calc);
  WriteAt(calc, 2, item + 4, kMainMenu[item - 1].text);
  if (selected) MarkAttention(calc, 2, item + 4);
}

}  // namespace

void ShowMenuDescription(Calculator& calc, int item) {
  calc.screen.SetWindow(45, 8, 72, 19);
  NormalColours(calc);
  calc.screen.ClearWindow();
  calc.screen.GotoXY(2, 2);
  const auto& lines = kMainMenu[item - 1].description;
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
  for (int i = 1; i <= 7; ++i) WriteAt(calc, 2, i + 4, kMainMenu[i - 1].text);
  DrawMainItem(calc, 1, true);
  ShowMenuDescription(calc, 1);

  MenuLevel level;
  level.count = 7;
  level.drawItem = [&calc](int item, bool selected) { DrawMainItem(calc, item, selected); };
  level.afterMove = [&calc](int item) { ShowMenuDescription(calc, item); };
  level.buffer = &calc.menus.mainMenuScreen;
  level.isMain = true;
  level.setWindow = [&calc] { SetMainWindow(calc); };
  level.run = [&calc](int item) { kMainMenu[item - 1].start(calc); };
  level.label = [](int item) { return kMainMenu[item - 1].text; };
  level.labelColumn = 2;
  level.labelRowOffset = 4;
  MenuLoop(calc, level);
}

void TimeValueMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"Single Payment/Annuity", TimeValueForm},
      {"     Mixed Stream     ", MixedStreamForm}};
  RunSubMenu(calc, 1, "╔══Time Value of Money═══╗", 4, items);
}

void ValuationMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"         Bonds        ", BondValuationForm},
      {"     Common Stock     ", StockValuationForm}};
  RunSubMenu(calc, 2, "╔══════ Valuation ═══════╗", 4, items);
}

void FinancialRatiosMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"      All Ratios      ", RatioForm(kAllRatios)},
      {"  Individual Ratios   ", IndividualRatiosMenu}};
  RunSubMenu(calc, 3, "╔════Financial Ratios════╗", 5, items);
}

void CashFlowsMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"  Initial Investment  ", [](Calculator& c) { CashFlowForm(c, CashFlows::InitialInvestment); }},
      {" Relevant Cash Flows  ", [](Calculator& c) { CashFlowForm(c, CashFlows::RelevantCashFlows); }}};
  RunSubMenu(calc, 4, "╔══════ Cash Flows ══════╗", 4, items);
}

void CostOfCapitalMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"Long-term debt (bonds)", CostOfDebtForm},
      {"   Preferred Stock    ", CostOfPreferredForm},
      {"    Common Stock      ", CommonStockMenu},
      {"       W A C C        ", WaccForm},
      {"       W M C C        ", WmccForm}};
  RunSubMenu(calc, 5, "╔═══ Cost of Capital ════╗", 7, items);
}

void IndividualRatiosMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"   Net working capital   ", RatioForm(2)},
      {"      Current ratio      ", RatioForm(3)},
      {" Quick (acid-test) ratio ", RatioForm(4)},
      {"    Inventory turnover   ", RatioForm(5)},
      {"Average collection period", RatioForm(6)},
      {"  Average payment period ", RatioForm(7)},
      {"   Fixed asset turnover  ", RatioForm(8)},
      {"   Total asset turnover  ", RatioForm(9)},
      {"        Debt ratio       ", RatioForm(10)},
      {"    Debt-equity ratio    ", RatioForm(11)},
      {"  Times interest earned  ", RatioForm(12)},
      {" Fixed payment coverage  ", RatioForm(13)},
      {"   Gross profit margin   ", RatioForm(14)},
      {" Operating profit margin ", RatioForm(15)},
      {"    Net profit margin    ", RatioForm(16)},
      {"Return on investment  ROI", RatioForm(17)},
      {"  Return on equity    ROE", RatioForm(18)},
      {" Earnings per share   EPS", RatioForm(19)},
      {"Price/earnings ratio  P/E", RatioForm(20)}};
  RunInnerMenu(calc, 1, 3, 25, "╔═════Individual Ratios═════╗", 20, items);
}

void CommonStockMenu(Calculator& calc) {
  static const std::vector<SubItem> items = {
      {"  Constant growth method ", ConstantGrowthForm},
      {"       CAPM method       ", CapmForm},
      {"        New issues       ", NewIssuesForm}};
  RunInnerMenu(calc, 2, 11, 22, "╔══════ Common Stock ═══════╗", 5, items);
}

}  // namespace calculator
