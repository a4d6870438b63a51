#include "tutor_run.h"

#include "toolkit/display.h"
#include "toolkit/screen_calculator.h"
#include "tutor/menu_tree.h"

namespace tutor {

void StartTutor(Tutor& tutor) {
  toolkit::Toolkit& tk = tutor.tk;
  tk.platform.SetExtendedPrefix(27);  // extended keys arrive as 27 and the scan code
  tk.display.screenWidth = 80;
  toolkit::SetUpDisplay(tk);
  toolkit::ResetCalculator(tk.calculator);
  TakeClockSeed(tutor.random, tk.platform.Now());
  InitialiseRandom(tutor.random);
}

int RunTutor(Tutor& tutor) {
  StartTutor(tutor);
  if (AskForStudent(tutor)) RunMasterMenu(tutor);
  toolkit::EndDisplay(tutor.tk);
  return 0;
}

}  // namespace tutor
