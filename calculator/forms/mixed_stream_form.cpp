#include "mixed_stream_form.h"

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/stream_math.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

// The result on the window's last row; two line ends then scroll the window
// up by two rows, so that the print bar fits below it.
void ShowResult(Calculator& calc, const MixedStreamState& s, Outcome outcome) {
  const bool ok = outcome == Outcome::Ok;
  NormalColours(calc);
  if (s.findPresentValue) {
    WriteAt(calc, 1, 19,
            std::string("              Present value:          ") + (ok ? "$ " : "  ") +
                FieldValueOrWord(outcome, s.presentValue, 10) + std::string(17, ' '));
    calc.screen.NewLine();
    calc.screen.NewLine();
  } else {
    WriteAt(calc, 1, 19,
            "              Interest rate per period: " + FieldValueOrWord(outcome, s.rate, 10) +
                (ok ? " %               " : std::string(17, ' ')));
    calc.screen.NewLine();
    calc.screen.Write("  Interest/Growth rate (page 140)");
    calc.screen.NewLine();
  }
}

// One pass of the inputs. Returns false when the form ends (ESC), true on
// CONTINUE; RE-ENTER VALUES runs the next pass.
bool ReadInputs(Calculator& calc, MixedStreamState& s) {
  for (;;) {
    NormalColours(calc);
    WriteAt(calc, 1, 19, std::string(67, ' '));
    WriteAt(calc, 15, 6, "Find ->");
    bool pv = s.findPresentValue;
    if (!ChooseBetween(calc, 6, {31, "present value", "PRESENT VALUE", 50, "interest", "INTEREST"}, pv))
      return false;
    s.findPresentValue = pv;

    NormalColours(calc);
    WriteAt(calc, 1, 9, pv ? "              Interest rate per period:" : "              Present value:           ");
    WriteAt(calc, 1, 11, "              Number of periods (t):   ");
    // The "$" of a present value typed in the pass before stands just
    // before the field.
    WriteAt(calc, 44, 9, " ");
    InverseColours(calc);
    WriteAt(calc, 45, 9, std::string(12, ' '));
    if (pv) {
      s.rate = ReadAcceptedNumber(calc, 45, 9, RateAboveMinus100);
      WriteAt(calc, 45, 9, FormatRealToFit(s.rate, 10, 2) + " %");
    } else {
      calc.input.inputRow = 9;
      s.presentValue = ReadNumber(calc);
      WriteAt(calc, 44, 9, "$" + FormatRealToFit(s.presentValue, 10, 2) + "  ");
    }
    s.periodCount = ReadPeriodCount(calc, 11, 12, 8);

    NormalColours(calc);
    // The flows of an earlier pass with more periods would stay beside the
    // result although they take no part in it.
    ClearFormRows(calc, 13, 17);
    WriteAt(calc, 5, 12, "Cash flow in period:");
    ReadFlowGrid(calc, s.periodCount, s.cashFlow.data());

    ChooseReenter(calc);
    if (calc.choices.choiceKey == platform::ascii::Esc) {
      calc.choices.choiceKey = platform::ascii::Space;
      RestoreFormScreen(calc);
      return false;
    }
    if (calc.choices.firstChosen) return true;
  }
}

}  // namespace

std::string MixedStreamReport(const MixedStreamState& s, Outcome outcome) {
  const bool ok = outcome == Outcome::Ok;
  ReportText r;

  r.Line("                               Time Value of Money");
  r.Empty(1);
  r.Line("           Chapter 4    Present Value of a Mixed Stream     Pages 132-134");
  r.Empty(2);
  if (s.findPresentValue)
    r.Line("                           Interest rate per period:   " + FormatReal(s.rate, 12, 2) + "%");
  else
    r.Line("            Calculated ->  Interest rate per period:   " + ValueOrWord(outcome, s.rate, 12) +
           (ok ? " %" : ""));
  if (!s.rateNotice.empty()) r.Notice("                           ", s.rateNotice);
  r.Empty(1);
  r.Line("                           Number of periods (t):      " + FormatReal(s.periodCount, 9, 0));
  r.Empty(2);
  for (int p = 1; p <= s.periodCount; ++p)
    r.Line("                           Cash flow in period " + FormatReal(p, 3, 0) + ":   $" +
           FormatReal(s.cashFlow[p - 1], 12, 2));
  r.Empty(2);
  if (s.findPresentValue)
    r.Line(
        MoneyLineOrWord("            Calculated ->  Present value:             $", outcome, s.presentValue));
  else
    r.Line("                           Present value:             $" + FormatReal(s.presentValue, 12, 2));
  r.Empty(2);
  return r.Text();
}

void MixedStreamForm(Calculator& calc) {
  OpenWorkArea(calc);
  WriteTexts(calc, {{25, 2, "Time Value of Money"},
                    {57, 1, "Chapter 4"},
                    {55, 2, "Pages 132-134"},
                    {19, 4, "Present value of a mixed stream"}});

  MixedStreamState s;
  if (!ReadInputs(calc, s)) return;

  Outcome outcome;
  if (s.findPresentValue) {
    outcome = StreamPresentValue(s.cashFlow.data(), s.periodCount, s.rate, s.presentValue);
  } else {
    StreamRate found = SolveStreamRate(s.cashFlow.data(), s.periodCount, s.presentValue);
    outcome = found.outcome;
    if (outcome == Outcome::Ok) s.rate = found.ratePercent;
    s.rateNotice = SeveralRatesLine(found.ratesPercent);
    if (outcome == Outcome::NotFound) s.rateNotice = found.everyRate ? kEveryStreamRate : kNoStreamRate;
  }
  ShowResult(calc, s, outcome);
  // On the bar's row until a key, which only ends it.
  if (!s.rateNotice.empty()) ShowNotice(calc, s.rateNotice, -1);

  PrintOnRequestAndClose(calc, MixedStreamReport(s, outcome));
}

}  // namespace calculator
