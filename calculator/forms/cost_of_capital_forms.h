// The cost of capital forms: the after-tax cost of long-term debt (bonds),
// the cost of preferred stock, of common stock by the constant growth method
// and by the CAPM, of new common stock (new issues), and the weighted average
// cost of capital. Each reads its figures once, shows one result, offers to
// print it and returns to the menu.
#pragma once

namespace calculator {

struct Calculator;

void CostOfDebtForm(Calculator& calc);
void CostOfPreferredForm(Calculator& calc);
void ConstantGrowthForm(Calculator& calc);
void CapmForm(Calculator& calc);
void NewIssuesForm(Calculator& calc);
void WaccForm(Calculator& calc);

// Shared with the weighted marginal cost of capital form.

// "Cost of Capital", "Chapter 11" and "Pages 443-466" on the form's heading rows.
void ShowCostOfCapitalHeading(Calculator& calc);

// The proportions of long-term debt, preferred stock and common stock in
// percent, on rows 8-10: debt and preferred are typed, common stock takes
// the rest. A proportion below 0, or debt and preferred above 100 together,
// is refused with "Invalid" and asked again, so that the three are never
// negative and add up to 100.
void ReadCapitalProportions(Calculator& calc, double weights[3]);

}  // namespace calculator
