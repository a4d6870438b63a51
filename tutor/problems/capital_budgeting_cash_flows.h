// The relevant cash flows of a replacement decision: the initial investment,
// the incremental operating cash inflow of one year with ACRS depreciation,
// and the terminal cash flow. The tax rate is always 40 percent.
#pragma once
#include <string_view>

namespace tutor {

struct Tutor;

// Problem numbers of the three kinds (the codes of the letters A to C).
inline constexpr int kInitialInvestmentNumber = 54;
inline constexpr int kOperatingCashInflowNumber = 56;
inline constexpr int kTerminalCashFlowNumber = 58;

// The problem kinds the capital budgeting submenu starts with A, B and C.
void InitialInvestment(Tutor& tutor);
void OperatingCashInflow(Tutor& tutor);
void TerminalCashFlow(Tutor& tutor);

// The question of all seven capital budgeting kinds: questionRow and the
// question by the running problem number, then the answer entry. `suffix`
// follows the question after one blank (the indicated year of the operating
// cash inflow kind).
void AskCapitalBudgetingQuestion(Tutor& tutor, std::string_view suffix = {});

// PressAnyKey at the end of a solution screen; false (with escapeRequested
// cleared) when the student pressed ESC to leave the solution.
bool EndSolutionScreen(Tutor& tutor);

}  // namespace tutor
