#include "time_value_form.h"

#include <cmath>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

struct Option {
  int column;
  const char* plain;
  const char* selected;
};

const std::vector<Option> kKindOptions = {{26, "single payment", "SINGLE PAYMENT"},
                                          {41, "ordinary annuity", "ORDINARY ANNUITY"},
                                          {58, "annuity due", "ANNUITY DUE"}};
const std::vector<Option> kSingleFindOptions = {{16, "interest", "INTEREST"},
                                                {27, "periods", "PERIODS"},
                                                {37, "future value", "FUTURE VALUE"},
                                                {52, "present value", "PRESENT VALUE"}};
const std::vector<Option> kAnnuityFindOptions = {{11, "interest", "INTEREST"},
                                                 {21, "periods", "PERIODS"},
                                                 {30, "cash flow", "CASH FLOW"},
                                                 {41, "future value", "FUTURE VALUE"},
                                                 {55, "present value", "PRESENT VALUE"}};
const std::vector<Option> kUseOptions = {{20, "future value", "FUTURE VALUE"},
                                         {40, "present value", "PRESENT VALUE"}};

const char* kRateLabel = "              Interest rate per period:";
const char* kPeriodsLabel = "              Number of periods (t):   ";
const char* kFutureLabel = "              Future value (at time t):";
const char* kPresentLabel = "              Present value:           ";
const char* kPaymentLabel = "              Payment per period:      ";
const char* kContinuousLabel = "              Continuous compounding?: ";

// A row of options, the selected one (1-based) in capitals in the inverse pair.
void DrawOptions(Calculator& calc, int row, const std::vector<Option>& options, size_t count,
                 int selected) {
  for (size_t k = 0; k < count; ++k) {
    bool on = static_cast<int>(k) + 1 == selected;
    if (on) InverseColours(calc);
    else NormalColours(calc);
    WriteAt(calc, options[k].column, row, on ? options[k].selected : options[k].plain);
  }
  NormalColours(calc);
}

// How a selector takes its keys.
struct SelectKeys {
  bool escLeaves = false;      // ESC returns false with choiceKey 27
  bool anyKeyToggles = false;  // every extended key moves forward (two options)
};
constexpr SelectKeys kEscLeaves{.escLeaves = true};
constexpr SelectKeys kEscLeavesAnyKeyToggles{.escLeaves = true, .anyKeyToggles = true};
constexpr SelectKeys kAnyKeyToggles{.anyKeyToggles = true};

// A selector over 1..count: extended keys up to Left's scan code (Left, Up,
// function keys) move back, other extended keys forward, with wrap-around;
// Enter confirms.
bool Select(Calculator& calc, int row, const std::vector<Option>& options, int count, int& value,
            SelectKeys keys) {
  for (;;) {
    DrawOptions(calc, row, options, count, value);
    Key key = ReadKey(calc);
    if (key.extended) {
      bool back = !keys.anyKeyToggles && key.value <= platform::scan::Left;
      value = back ? (value == 1 ? count : value - 1) : (value == count ? 1 : value + 1);
    } else if (key.value == platform::ascii::Enter) {
      calc.choices.choiceKey = platform::ascii::Enter;
      return true;
    } else if (key.value == platform::ascii::Esc && keys.escLeaves) {
      calc.choices.choiceKey = platform::ascii::Esc;
      return false;
    }
  }
}

// Field places: (45, row) for the value, "$" at 44 for money.
enum class TimeValueFieldKind { Rate, Periods, Money };

void ShowValue(Calculator& calc, int row, TimeValueFieldKind kind, double value) {
  InverseColours(calc);
  switch (kind) {
    case TimeValueFieldKind::Rate: WriteAt(calc, 45, row, FormatRealToFit(value, 10, 2) + " %"); break;
    case TimeValueFieldKind::Periods:
      WriteAt(calc, 45, row, FormatRealToFit(value, 10, 2) + "  periods");
      break;
    case TimeValueFieldKind::Money:
      WriteAt(calc, 44, row, "$" + FormatRealToFit(value, 10, 2));
      break;
  }
}

double ReadField(Calculator& calc, int row, TimeValueFieldKind kind) {
  InverseColours(calc);
  WriteAt(calc, 45, row, std::string(12, ' '));
  calc.input.inputRow = row;
  double v = ReadNumber(calc);
  if (kind == TimeValueFieldKind::Periods) v = std::trunc(v);
  ShowValue(calc, row, kind, v);
  return v;
}

// Row and kind of the value sought.
int SoughtRow(const TimeValueState& s) {
  static const int kRows[] = {0, 9, 11, 13, 15, 15};
  return kRows[s.findWhat];
}

TimeValueFieldKind SoughtKind(const TimeValueState& s) {
  return s.findWhat == 1   ? TimeValueFieldKind::Rate
         : s.findWhat == 2 ? TimeValueFieldKind::Periods
                           : TimeValueFieldKind::Money;
}

double SoughtValue(const TimeValueState& s) {
  if (s.findWhat == 1) return s.rate;
  if (s.findWhat == 2) return s.periods;
  if (s.flowKind == 1) return s.findWhat == 3 ? s.futureValue : s.presentValue;
  if (s.findWhat == 3) return s.payment;
  return s.findWhat == 4 ? s.futureValue : s.presentValue;
}

// The note under an annuity's result.
const char* AnnuityNote(const TimeValueState& s) {
  bool future = s.flowKind == 3 || s.knownIsFuture;
  if (s.findWhat == 1) return "Interest/Growth rates on page 140.";
  if (s.findWhat == 3) {
    if (s.periods < 100) return "Amortization on page 138.";
    return future ? "Need present value to compute perpetuity." : "Perpetuities on page 142.";
  }
  if (s.findWhat == 5 && s.periods >= 100) return "Perpetuities on page 142";
  return nullptr;
}

// One pass: choices, inputs, result, print, re-enter. Returns false when the form ends.
bool RunPass(Calculator& calc, TimeValueState& s) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteAt(calc, 1, 4, "Present/Future Value of");
  s.knownIsFuture = true;

  int kind = s.flowKind;
  if (!Select(calc, 4, kKindOptions, 3, kind, kEscLeaves)) return false;
  s.flowKind = static_cast<uint8_t>(kind);

  int find = s.findWhat;
  if (s.flowKind == 1) {
    if (find > 4) find = 1;
    WriteAt(calc, 5, 6, "Find ->");
    if (!Select(calc, 6, kSingleFindOptions, 4, find, kEscLeaves)) return false;
  } else {
    int count = s.flowKind == 2 ? 5 : 4;
    if (find > count) find = count;
    WriteAt(calc, 2, 6, "Find ->");
    if (!Select(calc, 6, kAnnuityFindOptions, count, find, kEscLeaves)) return false;
  }
  s.findWhat = static_cast<uint8_t>(find);

  const bool single = s.flowKind == 1;
  if (s.flowKind == 2 && s.findWhat <= 3) {
    WriteAt(calc, 8, 7, "Use ->");
    int use = 1;
    if (!Select(calc, 7, kUseOptions, 2, use, kEscLeavesAnyKeyToggles)) return false;
    s.knownIsFuture = use == 1;
  }

  // Labels.
  NormalColours(calc);
  WriteAt(calc, 1, 9, kRateLabel);
  WriteAt(calc, 1, 11, kPeriodsLabel);
  if (single) {
    WriteAt(calc, 1, 13, kFutureLabel);
    WriteAt(calc, 1, 15, kPresentLabel);
    WriteAt(calc, 1, 17, kContinuousLabel);
  } else {
    WriteAt(calc, 1, 13, kPaymentLabel);
    bool futureRow = (s.findWhat <= 3 && s.knownIsFuture) || s.findWhat == 4;
    WriteAt(calc, 1, 15, futureRow ? kFutureLabel : kPresentLabel);
  }

  // Inputs, top to bottom, every field but the one sought.
  if (s.findWhat != 1) s.rate = ReadField(calc, 9, TimeValueFieldKind::Rate);
  if (s.findWhat != 2) s.periods = ReadField(calc, 11, TimeValueFieldKind::Periods);
  if (single) {
    if (s.findWhat != 3) s.futureValue = ReadField(calc, 13, TimeValueFieldKind::Money);
    if (s.findWhat != 4) s.presentValue = ReadField(calc, 15, TimeValueFieldKind::Money);
    int yes = s.continuous ? 2 : 1;
    const std::vector<Option> yesNo = {{44, "no", "NO"}, {49, "yes", "YES"}};
    Select(calc, 17, yesNo, 2, yes, kAnyKeyToggles);
    s.continuous = yes == 2;
  } else {
    if (s.findWhat != 3) s.payment = ReadField(calc, 13, TimeValueFieldKind::Money);
    if (s.findWhat <= 3) {
      if (s.knownIsFuture) s.futureValue = ReadField(calc, 15, TimeValueFieldKind::Money);
      else s.presentValue = ReadField(calc, 15, TimeValueFieldKind::Money);
    }
  }

  // Result.
  Outcome outcome = ComputeTimeValue(s);
  const int row = SoughtRow(s);
  NormalColours(calc);
  WriteAt(calc, 1, row, "Calculated ->");
  if (outcome == Outcome::Ok) {
    ShowValue(calc, row, SoughtKind(s), SoughtValue(s));
  } else {
    InverseColours(calc);
    WriteAt(calc, 45, row, RightAlign(OutcomeWord(outcome), 10));
  }
  NormalColours(calc);
  if (!single) {
    if (const char* note = AnnuityNote(s)) WriteAt(calc, 5, 17, note);
  }

  NormalColours(calc);
  calc.choices.repeatMode = true;
  ChoosePrint(calc);
  calc.choices.repeatMode = false;
  if (calc.choices.printChosen) PrintReport(calc, TimeValueReport(s, outcome));

  calc.choices.repeatMode = true;
  ChooseReenter(calc);
  calc.choices.repeatMode = false;
  if (calc.choices.choiceKey == platform::ascii::Esc) {
    calc.choices.choiceKey = platform::ascii::Space;
    return false;
  }
  if (calc.choices.firstChosen) {
    RestoreFormScreen(calc);
    return false;
  }
  return true;
}

// A report value: 12 columns with 2 places, or the outcome's word in its place.
std::string ReportValue(double value, bool sought, Outcome outcome) {
  if (sought && outcome != Outcome::Ok) return RightAlign(OutcomeWord(outcome), 12);
  return FormatReal(value, 12, 2);
}

// A money line; the "$" goes when a word stands in place of the value.
std::string MoneyLine(const char* label, double value, bool sought, Outcome outcome) {
  std::string line = label;
  if (sought && outcome != Outcome::Ok) line.back() = ' ';
  return line + ReportValue(value, sought, outcome);
}

}  // namespace

std::string TimeValueReport(const TimeValueState& s, Outcome outcome) {
  const bool single = s.flowKind == 1;
  const bool future = s.flowKind == 3 || s.knownIsFuture;
  ReportText r;

  r.Line("                               Time Value of Money");
  r.Empty(1);
  static const char* kKindLines[] = {
      "",
      "           Chapter 4              Single payment            Pages 109-142",
      "           Chapter 4            Ordinary annuity            Pages 120-142",
      "           Chapter 4               Annuity due              Pages 124-142"};
  r.Line(kKindLines[s.flowKind]);
  r.Empty(2);

  if (s.findWhat == 1) {
    std::string value = ReportValue(s.rate, true, outcome);
    r.Line("        Calculated ->  Interest rate per period:   " + value +
           (outcome == Outcome::Ok ? " %" : ""));
    if (!single) r.Line("                    Interest/Growth rates on page 140.");
  } else {
    r.Line("                       Interest rate per period:   " + FormatReal(s.rate, 12, 2) + "%");
  }
  r.Empty(1);

  r.Line(std::string(s.findWhat == 2 ? "        Calculated ->  " : "                       ") +
         "Number of periods (t):      " + ReportValue(s.periods, s.findWhat == 2, outcome));
  r.Empty(1);

  if (!single) {
    const bool paymentSought = s.findWhat == 3;
    r.Line(MoneyLine(paymentSought ? "        Calculated ->  Payment per period:        $"
                                   : "                       Payment per period:        $",
                     s.payment, paymentSought, outcome));
    if (paymentSought && s.periods >= 100) {
      r.Line("                    Perpetuities on page 142.");
      if (future) r.Line("                    Need present value to compute perpetuity.");
    } else if (paymentSought) {
      r.Line("                        Amortization on page 138.");
    }
    r.Empty(1);
    if (s.findWhat <= 3) {
      if (future)
        r.Line("                       Future value (at time t):  $" + FormatReal(s.futureValue, 12, 2));
      else
        r.Line("                       Present value:             $" + FormatReal(s.presentValue, 12, 2));
      r.Empty(1);
    } else if (s.findWhat == 4) {
      r.Line(MoneyLine("        Calculated ->  Future value (at time t):  $", s.futureValue, true, outcome));
      r.Empty(2);
    } else {
      r.Line(MoneyLine("        Calculated ->  Present value:             $", s.presentValue, true, outcome));
      if (s.periods >= 100) r.Line("                        Perpetuities on page 142");
    }
  } else {
    const bool fvSought = s.findWhat == 3;
    const bool pvSought = s.findWhat == 4;
    r.Line(MoneyLine(fvSought ? "        Calculated ->  Future value (at time t):  $"
                              : "                       Future value (at time t):  $",
                     s.futureValue, fvSought, outcome));
    r.Empty(1);
    r.Line(MoneyLine(pvSought ? "        Calculated ->  Present value:             $"
                              : "                       Present value:             $",
                     s.presentValue, pvSought, outcome));
  }

  r.Empty(1);
  if (single && s.continuous) r.Line("                       Continuous compounding used.");
  r.Empty(3);
  return r.Text();
}

void TimeValueForm(Calculator& calc) {
  OpenWorkArea(calc);
  WriteAt(calc, 25, 2, "Time Value of Money");
  WriteAt(calc, 57, 1, "Chapter 4");
  WriteAt(calc, 55, 2, "Pages 109-142");
  TimeValueState state;
  while (RunPass(calc, state)) {
  }
}

}  // namespace calculator
