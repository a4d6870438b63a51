// The shared state of the running tutor problem.
#pragma once
#include <array>
#include <string>

namespace tutor {

// Shared state of the running problem; each run overwrites it.
struct ProblemState {
  int problemNumber = 0;
  int questionRow = 13;
  double studentAnswer = 0;
  double calculatorSolution = 0;
  double tableSolution = 0;  // with factors rounded to 3 places
  // The same steps with unrounded factors (the calculator solution itself
  // where no factor is rounded); every kind sets it with its solution, and
  // the practice record grades against it. Not a number until then.
  double exactSolution = 0;
  std::string solutionText;  // calculatorSolution for solution screens, 9 characters at most
  // The tutor's one list of cash flows, indexed 1..42 (entry 0 unused).
  std::array<double, 43> cashFlows{};
  // How many entries of cashFlows the running problem uses.
  int cashFlowCount = 0;
  // The row at which ShowCashFlowTable writes its header; moved past the table.
  int cashFlowTableRow = 6;
};

}  // namespace tutor
