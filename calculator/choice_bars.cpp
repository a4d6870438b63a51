#include "choice_bars.h"

#include <string>
#include <string_view>

#include "calculator/calculator.h"
#include "calculator/console.h"

namespace calculator {

namespace {

// Reads a key into choiceKey; an extended key's scan code replaces it.
// Returns true for an extended key. Only the 0 that starts an extended key
// takes the next byte with it: keys typed ahead stay for the next read.
bool ReadChoiceKey(Calculator& calc) {
  Key key = ReadKey(calc);
  calc.choices.choiceKey = key.value;
  return key.extended;
}

// Tells the platform where a bar's two words are (`first` and `second`
// wide at columns 38 and 53 of the window's row 19), which one chosen.
void OfferBarWords(Calculator& calc, int first, int second, bool firstChosen) {
  int row = calc.screen.windowTop() + 19 - 1;
  int left = calc.screen.windowLeft() - 1;
  calc.platform.OfferItems(
      {{{row, left + 38, left + 38 + first - 1}, {row, left + 53, left + 53 + second - 1}}, firstChosen ? 0 : 1, true});
}

struct BarTexts {
  const char* firstSelected;
  const char* firstPlain;
  const char* secondSelected;
  const char* secondPlain;
  int blank;
};

// The bar of ChooseReenter and ChooseDisplayAgain.
void ChooseFirstOrSecond(Calculator& calc, const BarTexts& t) {
  ChoiceState& ch = calc.choices;
  ch.choiceKey = platform::ascii::Space;
  ch.firstChosen = true;
  while (ch.choiceKey != platform::ascii::Enter) {
    if (ch.firstChosen) {
      InverseColours(calc);
      WriteAt(calc, 38, 19, t.firstSelected);
      NormalColours(calc);
      WriteAt(calc, 53, 19, t.secondPlain);
    } else {
      NormalColours(calc);
      WriteAt(calc, 38, 19, t.firstPlain);
      InverseColours(calc);
      WriteAt(calc, 53, 19, t.secondSelected);
      NormalColours(calc);
    }
    OfferBarWords(calc, static_cast<int>(std::string_view(t.firstSelected).size()),
                  static_cast<int>(std::string_view(t.secondSelected).size()), ch.firstChosen);
    MarkAttention(calc, ch.firstChosen ? 38 : 53, 19);
    const bool extended = ReadChoiceKey(calc);
    if (!extended && ch.choiceKey == platform::ascii::Esc) return;
    if (extended) ch.firstChosen = !ch.firstChosen;
    WriteAt(calc, 38, 19, std::string(t.blank, ' '));
  }
}

}  // namespace

void ChoosePrint(Calculator& calc) {
  ChoiceState& ch = calc.choices;
  ch.choiceKey = platform::ascii::Space;
  bool first = true;
  while (ch.choiceKey != platform::ascii::Enter) {
    if (first) {
      InverseColours(calc);
      if (ch.repeatMode) WriteAt(calc, 38, 19, "CONTINUE");
      else WriteAt(calc, 42, 19, "MENU");
      NormalColours(calc);
      WriteAt(calc, 53, 19, "print");
    } else {
      NormalColours(calc);
      if (ch.repeatMode) WriteAt(calc, 38, 19, "continue");
      else WriteAt(calc, 42, 19, "menu");
      InverseColours(calc);
      WriteAt(calc, 53, 19, "PRINT");
    }
    OfferBarWords(calc, 8, 5, first);
    MarkAttention(calc, first ? (ch.repeatMode ? 38 : 42) : 53, 19);
    if (ReadChoiceKey(calc)) first = !first;
  }
  // Blanked in the colours last used.
  WriteAt(calc, 38, 19, std::string(20, ' '));
  ch.printChosen = !first;
}

void ChooseReenter(Calculator& calc) {
  if (calc.choices.repeatMode)
    ChooseFirstOrSecond(calc, {"    MENU", "    menu", "RE-ENTER VALUES", "re-enter values", 30});
  else
    ChooseFirstOrSecond(calc, {"CONTINUE", "continue", "RE-ENTER VALUES", "re-enter values", 30});
}

void ChooseDisplayAgain(Calculator& calc) {
  ChooseFirstOrSecond(calc, {"CONTINUE", "continue", "DISPLAY AGAIN", "display again", 28});
}

}  // namespace calculator
