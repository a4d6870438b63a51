// Screen pieces the problem kinds share: the separator, the data labels, the
// rules of a fraction, a uniform draw and the first lines of a solution screen.
#pragma once
#include <initializer_list>
#include <string_view>

#include "toolkit/toolkit.h"
#include "tutor/problem_run.h"

namespace tutor {

// A horizontal line across the screen on `row`.
void Separator(Tutor& tutor, int row);

// A horizontal rule of `length` at (column, row), as drawn under a numerator.
void Rule(toolkit::Toolkit& tk, int column, int row, int length);

// A data label and its row.
struct Label {
  int row;
  std::string_view text;
};
// ShowProblemTitle, then every label at labelColumn - offset on its row.
void ShowLabels(Tutor& tutor, std::string_view title, int offset, std::initializer_list<Label> labels);

// A uniform draw between low and high.
double Draw(Tutor& tutor, double low, double high);

// The first lines of a solution screen: the problem as it was shown (its
// labels and values) and the solution title; with a row, a separator there.
void StartDetail(Tutor& tutor, Problem& problem);
void StartDetail(Tutor& tutor, Problem& problem, int separatorRow);

}  // namespace tutor
