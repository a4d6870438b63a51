#include "problem_run.h"

#include <cctype>
#include <cmath>
#include <string>

#include "toolkit/display.h"
#include "toolkit/field_editor.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

struct PageEntry {
  int problemNumber;
  std::string_view page;
};

constexpr PageEntry kPages[] = {
    {1, "127"},  {2, "134"},  {3, "132"},  {4, "138"},  {6, "109"},  {7, "120"},  {9, "137"},
    {11, "260"}, {12, "261"}, {13, "263"}, {14, "264"}, {15, "265"}, {16, "266"}, {18, "269"},
    {19, "270"}, {20, "270"}, {21, "273"}, {22, "274"}, {23, "274"}, {25, "274"}, {26, "275"},
    {28, "275"}, {29, "276"}, {31, "276"}, {42, "209"}, {45, "222"}, {54, "347"}, {56, "354"},
    {58, "359"}, {59, "383"}, {60, "386"}, {61, "381"}, {62, "411"}, {65, "450"}, {66, "451"},
    {67, "454"}, {68, "453"}, {69, "456"}, {70, "458"}, {97, "223"}, {100, "214"},
};

// Whether the running problem's solution shows as 0.00 in the result panel.
bool SolutionShowsZero(const ProblemState& problem) {
  return std::fabs(problem.calculatorSolution) < 0.005;
}

}  // namespace

void Problem::ShowResultPanel(Tutor& tutor) { ShowResults(tutor, 14); }

void RunProblem(Tutor& tutor, Problem& problem) {
  ProblemState& state = tutor.problem;
  toolkit::KeyState& keys = tutor.tk.keys;
  state.problemNumber = problem.Number();
  state.exactSolution = std::nan("");
  problem.ShowDataLabels(tutor);
  problem.GenerateData(tutor);
  problem.ShowDataValues(tutor);
  problem.ComputeSolution(tutor);
  problem.AskQuestion(tutor);
  if (keys.escapeRequested) {
    keys.escapeRequested = false;
    return;
  }
  problem.ShowResultPanel(tutor);
  if (keys.lastKey == 'Y') problem.ShowSolutionDetail(tutor);
  keys.escapeRequested = false;
}

std::string_view TextbookPage(int problemNumber) {
  for (const auto& e : kPages)
    if (e.problemNumber == problemNumber) return e.page;
  return {};
}

void ShowProblemTitle(Tutor& tutor, std::string_view title) {
  toolkit::ClearScreen(tutor.tk);
  toolkit::WriteCentred(tutor.tk, 2, title);
}

void AskQuestionAt(Tutor& tutor, int questionRow, std::string_view question) {
  tutor.tk.keys.escapeRequested = false;
  toolkit::DrawKeyBar(tutor.tk);
  tutor.problem.questionRow = questionRow;
  toolkit::WriteCentred(tutor.tk, questionRow + 1, question);
  AskForAnswer(tutor);
}

void AskForAnswer(Tutor& tutor) {
  toolkit::Toolkit& tk = tutor.tk;
  const int row = tutor.problem.questionRow;
  std::string page(TextbookPage(tutor.problem.problemNumber));
  toolkit::WriteCentred(tk, row + 2, "(SEE PAGE " + page + " OF TEXTBOOK)");
  toolkit::DrawHorizontalLine(tk, 1, row + 3, tk.display.screenWidth);
  toolkit::WriteAt(tk, 24, row + 4, "ENTER YOUR SOLUTION HERE ");
  NoteQuestionScreen(tutor.practice.record, tk.screen, 3, row + 1);
  tutor.problem.studentAnswer = EnterAnswer(tutor, 49, row + 4);
  for (int r = row; r <= row + 4; ++r) toolkit::ClearRow(tk, r);
}

double EnterAnswer(Tutor& tutor, int column, int row) {
  toolkit::Toolkit& tk = tutor.tk;
  // Set once: after ESC twice the entry starts again with the number it had
  // accepted; after a refused 0 it starts empty.
  double value = 0;
  for (;;) {
    tk.screen.GotoXY(column, row);
    using toolkit::FieldExit;
    const FieldExit exit = toolkit::EditRealField(tk, value, {.width = 9, .decimals = 2});
    if (exit == FieldExit::Escape) {
      tk.keys.escapeRequested = true;
      return value;
    }
    bool finished = exit == FieldExit::Enter || exit == FieldExit::Full || exit == FieldExit::F10;
    if (finished && (value != 0 || SolutionShowsZero(tutor.problem))) return value;
  }
}

void ShowAnswerAndSolution(Tutor& tutor, int row) {
  toolkit::Toolkit& tk = tutor.tk;
  for (int r = row - 1; r <= row + 1; ++r) toolkit::ClearRow(tk, r);
  toolkit::WriteCentred(tk, row - 1,
                        "YOUR ANSWER..........." +
                            toolkit::FormatNumber(tutor.problem.studentAnswer, 9, 2));
  toolkit::WriteCentred(tk, row,
                        "CALCULATOR SOLUTION..." +
                            toolkit::FormatNumber(tutor.problem.calculatorSolution, 9, 2));
  NoteResults(tutor.practice.record, tutor.problem.studentAnswer, tutor.problem.calculatorSolution,
              tutor.problem.exactSolution);
}

void ShowResultsWithTable(Tutor& tutor, int row) {
  ShowAnswerAndSolution(tutor, row);
  toolkit::WriteCentred(tutor.tk, row + 1,
                        "3 PLACE TABLE SOLUTION" +
                            toolkit::FormatNumber(tutor.problem.tableSolution, 9, 2));
  NoteTableSolution(tutor.practice.record, tutor.problem.tableSolution);
  AskSolutionDetail(tutor, row + 3);
}

void ShowResults(Tutor& tutor, int row) {
  ShowAnswerAndSolution(tutor, row);
  AskSolutionDetail(tutor, row + 3);
}

void AskSolutionDetail(Tutor& tutor, int row) {
  toolkit::Toolkit& tk = tutor.tk;
  for (;;) {
    toolkit::WriteCentred(tk, row, "DO YOU WANT TO SEE THE SOLUTION DETAIL?");
    toolkit::WriteCentred(tk, row + 1, "(Y/N)?  ");
    toolkit::ReadKey(tk);
    if (tk.keys.lastKey == 27 && tk.keys.lastScan == 0) tk.keys.lastKey = 'N';
    tk.keys.lastKey = static_cast<uint8_t>(std::toupper(tk.keys.lastKey));
    if (tk.keys.lastKey == 'Y' || tk.keys.lastKey == 'N') return;
  }
}

}  // namespace tutor
