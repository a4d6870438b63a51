#include "tutor/problem_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "tutor/tutor.h"
#include "tutor_runs.h"

namespace {

using platform::HeadlessPlatform;
using screen_text::CentredRow;
namespace key = platform::key;

// A problem kind for the frame alone: fixed data, a given solution, and a
// record of which operations ran.
class FixedProblem : public tutor::Problem {
 public:
  FixedProblem(int number, double solution, bool withTable)
      : number_(number), solution_(solution), withTable_(withTable) {}
  int Number() const override { return number_; }
  void ShowDataLabels(tutor::Tutor& t) override {
    calls.push_back("labels");
    tutor::ShowProblemTitle(t, "FIXED PROBLEM");
    toolkit::WriteAt(t.tk, 23, 4, "AMOUNT..");
  }
  void GenerateData(tutor::Tutor&) override { calls.push_back("data"); }
  void ShowDataValues(tutor::Tutor& t) override {
    calls.push_back("values");
    toolkit::WriteAt(t.tk, 48, 4, "   100.00");
  }
  void AskQuestion(tutor::Tutor& t) override {
    calls.push_back("question");
    tutor::AskQuestionAt(t, 13, "CALCULATE IT");
  }
  void ComputeSolution(tutor::Tutor& t) override {
    calls.push_back("solution");
    t.problem.calculatorSolution = solution_;
    t.problem.tableSolution = solution_ + 1;
  }
  void ShowResultPanel(tutor::Tutor& t) override {
    if (withTable_) tutor::ShowResultsWithTable(t, 10);
    else tutor::ShowResults(t, 14);
  }
  void ShowSolutionDetail(tutor::Tutor& t) override {
    calls.push_back("detail");
    toolkit::ClearScreen(t.tk);
    toolkit::ShowSolutionTitle(t.tk);
    toolkit::PressAnyKey(t.tk);
  }
  std::vector<std::string> calls;

 private:
  int number_;
  double solution_;
  bool withTable_;
};

struct ProblemRun : testing::Test {
  HeadlessPlatform hp;
  tutor::Tutor tutor{hp};
  void SetUp() override { toolkit::InitDisplay(tutor.tk); }
  std::string Row(int r) const { return hp.Row(r); }
};

TEST_F(ProblemRun, QuestionScreenThenResultPanel) {
  FixedProblem p(65, 6, false);
  hp.Type("6");
  hp.Press(key::Enter);
  EXPECT_THROW(tutor::RunProblem(tutor, p), platform::ScriptExhausted);  // waits at Y/N
  EXPECT_EQ(Row(2), CentredRow("FIXED PROBLEM"));
  EXPECT_EQ(hp.Text(23, 4, 34), "AMOUNT.." + std::string(17, ' ') + "   100.00");
  // The question block is cleared; the result panel is written into it.
  EXPECT_EQ(Row(13), CentredRow("YOUR ANSWER...........     6.00"));
  EXPECT_EQ(Row(14), CentredRow("CALCULATOR SOLUTION...     6.00"));
  EXPECT_EQ(Row(15), std::string(80, ' '));
  EXPECT_EQ(Row(17), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
  EXPECT_EQ(hp.Text(37, 18, 8), "(Y/N)?  ");
  EXPECT_EQ(tutor.problem.problemNumber, 65);
  EXPECT_EQ(tutor.problem.studentAnswer, 6);
  EXPECT_EQ(p.calls, (std::vector<std::string>{"labels", "data", "values", "solution", "question"}));
}

TEST_F(ProblemRun, QuestionBlockBeforeTheAnswer) {
  FixedProblem p(65, 6, false);
  hp.Type("1");
  EXPECT_THROW(tutor::RunProblem(tutor, p), platform::ScriptExhausted);
  EXPECT_EQ(Row(14), CentredRow("CALCULATE IT"));
  EXPECT_EQ(Row(15), CentredRow("(SEE PAGE 450 OF TEXTBOOK)"));
  EXPECT_EQ(hp.Text(1, 16, 3), "───");
  EXPECT_EQ(hp.Text(80, 16, 1), "─");
  EXPECT_EQ(hp.Text(24, 17, 34), "ENTER YOUR SOLUTION HERE 1········");
  EXPECT_EQ(hp.Text(3, 25, 3), "ESC");  // the key bar
  EXPECT_EQ(hp.screen().At(3, 25).attribute, toolkit::ComposeAttribute(tutor.tk, 1, 7, 3, 0, 0));
}

TEST_F(ProblemRun, PageTable) {
  EXPECT_EQ(tutor::TextbookPage(70), "458");
  EXPECT_EQ(tutor::TextbookPage(100), "214");
  EXPECT_EQ(tutor::TextbookPage(5), "");
  FixedProblem p(5, 1, false);
  hp.Type("1");
  EXPECT_THROW(tutor::RunProblem(tutor, p), platform::ScriptExhausted);
  EXPECT_EQ(Row(15), CentredRow("(SEE PAGE  OF TEXTBOOK)"));
}

TEST_F(ProblemRun, EscapeAtTheAnswerAbandonsTheProblem) {
  FixedProblem p(66, 7.5, false);
  hp.Type("12");
  hp.Press(key::Esc);
  tutor::RunProblem(tutor, p);
  EXPECT_FALSE(tutor.tk.keys.escapeRequested);
  EXPECT_EQ(p.calls.back(), "question");
  for (int r = 13; r <= 17; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
}

TEST_F(ProblemRun, DetailQuestionKeys) {
  struct Case { std::vector<platform::KeyEvent> keys; bool detail; int asked; };
  const Case cases[] = {
      {{key::Char('y'), key::Char('x')}, true, 1},
      {{key::Char('Y'), key::Esc}, true, 1},
      {{key::Char('n')}, false, 1},
      {{key::Char('N')}, false, 1},
      {{key::Esc}, false, 1},
      {{key::Char('x'), key::Up, key::Char('n')}, false, 3},
      {{key::F1, key::Char('a'), key::Char('b'), key::Char('y'), key::Char('z')}, true, 1},
  };
  for (const auto& c : cases) {
    HeadlessPlatform p;
    tutor::Tutor t{p};
    toolkit::InitDisplay(t.tk);
    FixedProblem problem(65, 6, false);
    p.Type("6");
    p.Press(key::Enter);
    for (auto k : c.keys) p.Press(k);
    tutor::RunProblem(t, problem);
    EXPECT_TRUE(p.ScriptEmpty());
    EXPECT_EQ(problem.calls.back() == "detail", c.detail);
    EXPECT_FALSE(t.tk.keys.escapeRequested);  // ESC at the detail's prompt is not carried up
    if (!c.detail) EXPECT_EQ(p.Row(17), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
    else EXPECT_EQ(p.Row(1), CentredRow("SOLUTION FOR"));
  }
}

TEST_F(ProblemRun, ZeroAnswerRefusedSilentlyUnlessTheSolutionIsZero) {
  FixedProblem p(65, 6, false);
  hp.Type("0");
  hp.Press(key::Enter);  // refused: the field starts empty again
  EXPECT_THROW(tutor::RunProblem(tutor, p), platform::ScriptExhausted);
  EXPECT_TRUE(hp.tones.empty());
  EXPECT_EQ(hp.Text(49, 17, 9), "·········");

  // The previous run's solution does not decide: this run's solution of 0 does.
  HeadlessPlatform hp2;
  tutor::Tutor t2{hp2};
  t2.problem.calculatorSolution = 12.5;
  FixedProblem zero(65, 0.004, false);
  hp2.Type("0");
  hp2.Press(key::Enter);
  hp2.Press(key::Char('n'));
  tutor::RunProblem(t2, zero);
  EXPECT_EQ(hp2.Row(13), CentredRow("YOUR ANSWER...........     0.00"));
}

TEST_F(ProblemRun, DoubleEscapeStartsTheEntryAgainWithItsNumber) {
  FixedProblem p(65, 6, false);
  hp.Type("3");
  hp.Queue({key::Esc, key::Esc});
  EXPECT_THROW(tutor::RunProblem(tutor, p), platform::ScriptExhausted);
  EXPECT_EQ(hp.Text(49, 17, 9), "3.00·····");
  EXPECT_EQ(hp.screen().cursorColumn(), 49);

  HeadlessPlatform hp2;
  tutor::Tutor t2{hp2};
  FixedProblem again(65, 6, false);
  hp2.Type("3");
  hp2.Queue({key::Esc, key::Esc});
  hp2.Press(key::Enter);
  hp2.Press(key::Char('n'));
  tutor::RunProblem(t2, again);
  EXPECT_EQ(hp2.Row(13), CentredRow("YOUR ANSWER...........     3.00"));
}

TEST_F(ProblemRun, TableSolutionPanel) {
  FixedProblem p(1, 1234.5, true);
  hp.Type("1234.5");
  hp.Press(key::F10);
  hp.Press(key::Char('n'));
  tutor::RunProblem(tutor, p);
  EXPECT_EQ(Row(9), CentredRow("YOUR ANSWER...........  1234.50"));
  EXPECT_EQ(Row(10), CentredRow("CALCULATOR SOLUTION...  1234.50"));
  EXPECT_EQ(Row(11), CentredRow("3 PLACE TABLE SOLUTION  1235.50"));
  EXPECT_EQ(Row(13), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
}

}  // namespace
