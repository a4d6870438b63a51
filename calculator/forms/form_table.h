// The calculation forms the menus start.
#pragma once

namespace calculator {

struct Calculator;

enum class Form {
  TimeValue,
  MixedStream,
  BondValuation,
  StockValuation,
  RatioAnalysis,  // argument: ratio number, 1 all ratios, 2-20 one ratio
  CashBudget,
  CashFlows,  // argument: 1 initial investment only, 0 all relevant cash flows
  CapitalBudgetingTechniques,
  CostOfDebt,
  CostOfPreferredStock,
  ConstantGrowth,
  Capm,
  NewIssues,
  Wacc,
  Wmcc,
};

// Runs the form to its end.
void StartForm(Calculator& calc, Form form, int argument = 0);

}  // namespace calculator
