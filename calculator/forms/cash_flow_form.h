// The capital budgeting cash flow form of the Cash Flows menu: the initial
// investment of a replacement and, in its other mode, all relevant cash
// flows of the project over its life with the terminal cash flow.
#pragma once
#include <string>

#include "calculator/forms/cash_flow_math.h"

namespace calculator {

struct Calculator;

// What the form works out: the Cash Flows menu's two items.
enum class CashFlows { InitialInvestment, RelevantCashFlows };

// Runs the form to its end: the initial investment only, or all relevant
// cash flows. Returns with choiceKey 32 after an ESC.
void CashFlowForm(Calculator& calc, CashFlows what);

// The printed reports without the heading: the initial investment, and what
// the relevant-cash-flows mode prints after it.
std::string InitialInvestmentReport(const CashFlowState& state);
std::string RelevantCashFlowReport(const CashFlowState& state);

}  // namespace calculator
