#include "screen_calculator.h"

#include <cmath>

#include "toolkit/display.h"
#include "toolkit/number_format.h"

namespace toolkit {
namespace {

constexpr const char* kPicture[18] = {
    "╔══════════════════╗", "║                  ║", "╠══════════════════╣",
    "║ ┌─┐┌─┐┌─┐ ┌─┐┌─┐ ║", "║ │7││8││9│ │+││C│ ║", "║ └─┘└─┘└─┘ └─┘└─┘ ║",
    "║ ┌─┐┌─┐┌─┐ ┌─┐┌─┐ ║", "║ │4││5││6│ │-││P│ ║", "║ └─┘└─┘└─┘ └─┘└─┘ ║",
    "║ ┌─┐┌─┐┌─┐ ┌─┐┌─┐ ║", "║ │1││2││3│ │*││S│ ║", "║ └─┘└─┘└─┘ └─┘└─┘ ║",
    "║ ┌─┐┌─┐┌─┐ ┌─┐┌─┐ ║", "║ │0││.││=│ │/││R│ ║", "║ └─┘└─┘└─┘ └─┘└─┘ ║",
    "╠══════════════════╣", "║PRESS ESC TO EXIT ║", "╚══════════════════╝"};

constexpr size_t kMaxDisplay = 18;
constexpr double kLimit = 99999999999.0;
// Shown in place of a result the arithmetic cannot give (division by zero,
// a negative base with a fractional exponent); it reads as 0 afterwards.
constexpr const char* kErrorText = "Error";

struct Opening {
  bool operandPending = true;
  bool clearOnEntry = false;
};

double DisplayNumber(const std::string& text) {
  DecimalReading r = ReadDecimal(text);
  return r.errorPosition == 0 ? r.value : 0;
}

void ClearCalcDisplay(Toolkit& tk) { WriteAt(tk, 3, 8, std::string(17, ' ')); }

void ShowCalcDisplay(Toolkit& tk) {
  ClearCalcDisplay(tk);
  const std::string& d = tk.calculator.calcDisplay;
  if (!d.empty()) WriteAt(tk, 20 - static_cast<int>(d.size()), 8, d);
  tk.screen.SetAttention(d.empty() ? 19 : 20 - static_cast<int>(d.size()), 8);
}

void StartNewEntry(Toolkit& tk, Opening& o) {
  if (o.clearOnEntry) {
    ClearCalcDisplay(tk);
    o.clearOnEntry = false;
    tk.calculator.calcDisplay.clear();
  }
}

void Equals(Toolkit& tk, Opening& o) {
  CalculatorState& c = tk.calculator;
  o.clearOnEntry = true;
  double operand = DisplayNumber(c.calcDisplay);
  double result;
  bool failed = false;
  switch (c.calcOperator) {
    case '+': result = c.calcAccumulator + operand; break;
    case '-': result = c.calcAccumulator - operand; break;
    case '*': result = c.calcAccumulator * operand; break;
    case '/':
      failed = operand == 0;
      result = failed ? 0 : c.calcAccumulator / operand;
      break;
    case 'P':
    case 'p':
      failed = c.calcAccumulator == 0 && operand < 0;
      result = failed ? 0 : Power(c.calcAccumulator, operand);
      break;
    default:
      result = operand;  // no operator pending: '=' shows the number itself
      break;
  }
  if (failed || std::isnan(result)) {
    c.calcDisplay = kErrorText;
    ShowCalcDisplay(tk);
    c.calcAccumulator = 0;
    o.operandPending = true;
    return;
  }
  if (result > kLimit) result = kLimit;
  if (result < -kLimit) result = -kLimit;
  if (result >= 0) result = std::trunc((result + 0.00000005) * 10000000) / 10000000;
  else result = std::trunc((result - 0.00000005) * 10000000) / 10000000;
  c.calcDisplay = FormatCalcResult(result);
  ShowCalcDisplay(tk);
  c.calcAccumulator = result;
  o.operandPending = true;
}

}  // namespace

void ResetCalculator(CalculatorState& state) { state = CalculatorState{}; }

std::string FormatCalcResult(double result) {
  std::string t = FormatNumberTrimmed(result, 20, 7);
  if (!t.empty()) t.pop_back();
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (t.size() > kMaxDisplay) t.resize(kMaxDisplay);
  return t;
}

void DrawCalculator(Toolkit& tk) {
  for (int k = 0; k < 18; ++k) WriteAt(tk, 1, k + 7, kPicture[k]);
}

void RunScreenCalculator(Toolkit& tk) {
  CalculatorState& c = tk.calculator;
  Opening o;
  if (!c.calcMemory.empty()) WriteHighlighted(tk, 2, 8, "M");
  ShowCalcDisplay(tk);
  for (;;) {
    uint8_t ch = tk.platform.ReadByte();
    if (tk.platform.KeyWaiting()) {
      tk.platform.ReadByte();  // an extended key or two keys at once: both are lost
      continue;
    }
    if (ch == platform::ascii::Esc) break;
    if (ch >= '0' && ch <= '9') {
      StartNewEntry(tk, o);
      if (c.calcDisplay.size() < kMaxDisplay) c.calcDisplay += static_cast<char>(ch);
      ShowCalcDisplay(tk);
      o.operandPending = false;
    } else if (ch == '.') {
      StartNewEntry(tk, o);
      if (c.calcDisplay.empty()) c.calcDisplay = "0";
      if (c.calcDisplay.size() < kMaxDisplay) c.calcDisplay += '.';
      ShowCalcDisplay(tk);
    } else if (ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == 'P' || ch == 'p') {
      double old = c.calcAccumulator;
      c.calcAccumulator = DisplayNumber(c.calcDisplay);
      if (o.operandPending) c.calcAccumulator = old;
      c.calcDisplay.clear();
      c.calcOperator = static_cast<char>(ch);
    } else if (ch == '=') {
      Equals(tk, o);
    } else if (ch == 'C' || ch == 'c') {
      c.calcDisplay.clear();
      c.calcOperator = ' ';
      ShowCalcDisplay(tk);
      c.calcAccumulator = 0;
      o.operandPending = true;
    } else if (ch == 'S' || ch == 's') {
      c.calcMemory = c.calcDisplay;
      WriteHighlighted(tk, 2, 8, "M");
      ShowCalcDisplay(tk);
    } else if (ch == 'R' || ch == 'r') {
      c.calcDisplay = c.calcMemory;
      ShowCalcDisplay(tk);
      if (o.operandPending) c.calcAccumulator = DisplayNumber(c.calcDisplay);
    }
  }
  if (tk.keys.escapeRequested) tk.keys.escapeRequested = false;
  tk.platform.DiscardWaitingKeys();
}

}  // namespace toolkit
