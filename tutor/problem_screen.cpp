/*
 * Gives the problem kinds thin wrappers over the toolkit's drawing and the tutor's random numbers,
 * taking the screen width and label column from tk.display.
 */
#include "problem_screen.h"

#include "toolkit/display.h"
#include "tutor/random.h"
#include "tutor/tutor.h"

namespace tutor {

void Separator(Tutor& tutor, int row) {
  toolkit::DrawHorizontalLine(tutor.tk, 1, row, tutor.tk.display.screenWidth);
}

void Rule(toolkit::Toolkit& tk, int column, int row, int length) {
  toolkit::DrawHorizontalLine(tk, column, row, length);
}

void ShowLabels(Tutor& tutor, std::string_view title, int offset, std::initializer_list<Label> labels) {
  ShowProblemTitle(tutor, title);
  for (const auto& l : labels)
    toolkit::WriteAt(tutor.tk, tutor.tk.display.labelColumn - offset, l.row, l.text);
}

double Draw(Tutor& tutor, double low, double high) { return RandomUniform(tutor.random, low, high); }

// Labels come before values because a kind's ShowDataLabels normally goes through
// ShowProblemTitle, which clears the screen and would erase values already written.
void StartDetail(Tutor& tutor, Problem& problem) {
  problem.ShowDataLabels(tutor);
  problem.ShowDataValues(tutor);
  toolkit::ShowSolutionTitle(tutor.tk);
}

void StartDetail(Tutor& tutor, Problem& problem, int separatorRow) {
  StartDetail(tutor, problem);
  Separator(tutor, separatorRow);
}

}  // namespace tutor
