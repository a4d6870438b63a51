// The common frame of a tutor problem run (its shared state is in problem_state.h).
//
// How a problem kind plugs in:
//  1. Derive a class from `Problem`, keep the kind's drawn inputs as members,
//     and override ShowDataLabels, GenerateData, ShowDataValues, AskQuestion,
//     ComputeSolution and ShowSolutionDetail. Number() gives the kind's
//     problemNumber; ShowResultPanel defaults to ShowResults(14) and can be
//     overridden to call ShowResultsWithTable or another row.
//  2. Write the kind's entry point `void Kind(Tutor&)` that makes an object of
//     that class and calls RunProblem(tutor, object); name it in its menu
//     item's row (menu_tree.cpp).
//  3. AskQuestion usually ends in AskForAnswer (page line, separator, answer
//     entry); AskQuestionAt does the common form of it.
// The solution comes with its exact value (exactSolution: the same steps
// with unrounded factors, the calculator solution itself where no factor is
// rounded), which the practice record grades against.
// RunProblem computes the solution before the answer is asked for, so that
// the answer entry can accept 0 exactly when this problem's solution is 0:
// ComputeSolution must only compute (no drawing, no random draws), and a
// kind whose GenerateData already found the solution leaves it empty.
// A kind whose run differs from the frame writes its own driver out of the
// same operations.
#pragma once
#include <string>
#include <string_view>

#include "toolkit/number_format.h"

namespace tutor {

struct Tutor;

// What a problem kind supplies to the frame.
class Problem {
 public:
  virtual ~Problem() = default;
  virtual int Number() const = 0;
  // ShowProblemTitle and the data labels.
  virtual void ShowDataLabels(Tutor& tutor) = 0;
  // The random inputs, redrawn until the kind's validity rule holds.
  virtual void GenerateData(Tutor& tutor) = 0;
  // The input values beside their labels.
  virtual void ShowDataValues(Tutor& tutor) = 0;
  // escapeRequested := false, DrawKeyBar, questionRow, the question, AskForAnswer.
  virtual void AskQuestion(Tutor& tutor) = 0;
  // calculatorSolution (and tableSolution) and exactSolution from the
  // generated data.
  virtual void ComputeSolution(Tutor&) {}
  // The answer beside the solution and the detail question.
  virtual void ShowResultPanel(Tutor& tutor);
  // One or more solution screens, each ending with PressAnyKey.
  virtual void ShowSolutionDetail(Tutor& tutor) = 0;
};

// The frame: number, labels, data, values, solution, question; ESC at the
// answer ends the run; the result panel; the detail on 'Y'.
void RunProblem(Tutor& tutor, Problem& problem);

// The page text shown between "(SEE PAGE " and " OF TEXTBOOK)"; empty for
// numbers without a page.
std::string_view TextbookPage(int problemNumber);

// Clears the screen and writes the title centred on row 2.
void ShowProblemTitle(Tutor& tutor, std::string_view title);
// The common AskQuestion: escapeRequested := false, DrawKeyBar,
// questionRow := row, the question centred on row + 1, AskForAnswer.
void AskQuestionAt(Tutor& tutor, int questionRow, std::string_view question);
// Page line, separator, "ENTER YOUR SOLUTION HERE " and the answer entry
// below questionRow; afterwards rows questionRow..questionRow + 4 are cleared.
void AskForAnswer(Tutor& tutor);
// The answer entry at (column, row): a real of width 9 with 2 decimals. ESC
// sets escapeRequested. A 0 is refused silently unless the running problem's
// solution shows as 0.00.
double EnterAnswer(Tutor& tutor, int column, int row);
// "YOUR ANSWER..........." on row - 1 and "CALCULATOR SOLUTION..." on row.
void ShowAnswerAndSolution(Tutor& tutor, int row);
// ShowAnswerAndSolution, "3 PLACE TABLE SOLUTION" on row + 1, AskSolutionDetail(row + 3).
void ShowResultsWithTable(Tutor& tutor, int row);
// ShowAnswerAndSolution, AskSolutionDetail(row + 3).
void ShowResults(Tutor& tutor, int row);
// "DO YOU WANT TO SEE THE SOLUTION DETAIL?" until 'Y' or 'N' (a lone ESC is
// 'N'); the answer is left in lastKey.
void AskSolutionDetail(Tutor& tutor, int row);

// F(x, w, d) and T(x, w, d) of the solution screens: x with d decimals
// right-aligned in w columns, and the same without its leading blanks.
inline std::string F(double x, int width, int decimals) { return toolkit::FormatNumber(x, width, decimals); }
inline std::string T(double x, int width, int decimals) {
  return toolkit::FormatNumberTrimmed(x, width, decimals);
}

}  // namespace tutor
