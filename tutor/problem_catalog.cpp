#include "problem_catalog.h"

#include <utility>

#include "tutor/problems/capital_budgeting_cash_flows.h"
#include "tutor/problems/capital_budgeting_decisions.h"
#include "tutor/problems/cost_of_capital.h"
#include "tutor/problems/ratios.h"
#include "tutor/problems/time_value.h"
#include "tutor/problems/valuation.h"

namespace tutor {
namespace {

struct Entry {
  int problemNumber;
  ProblemKind run;
};

// One row per problem kind that exists.
constexpr Entry kCatalog[] = {
    {0, nullptr},
    {kFutureValueSingleAmountNumber, FutureValueSingleAmount},
    {kFutureValueAnnuityNumber, FutureValueAnnuity},
    {kPresentValueSingleAmountNumber, PresentValueSingleAmount},
    {kPresentValueMixedStreamNumber, PresentValueMixedStream},
    {kPresentValueAnnuityNumber, PresentValueAnnuity},
    {kDepositsToAccumulateSumNumber, DepositsToAccumulateSum},
    {kLoanAmortizationNumber, LoanAmortization},
    {kCurrentRatioNumber, CurrentRatio},
    {kQuickRatioNumber, QuickRatio},
    {kInventoryTurnoverNumber, InventoryTurnover},
    {kAverageCollectionPeriodNumber, AverageCollectionPeriod},
    {kFixedAssetTurnoverNumber, FixedAssetTurnover},
    {kTotalAssetTurnoverNumber, TotalAssetTurnover},
    {kDebtRatioNumber, DebtRatio},
    {kDebtEquityRatioNumber, DebtEquityRatio},
    {kTimesInterestEarnedNumber, TimesInterestEarned},
    {kGrossProfitMarginNumber, GrossProfitMargin},
    {kOperatingProfitMarginNumber, OperatingProfitMargin},
    {kNetProfitMarginNumber, NetProfitMargin},
    {kReturnOnInvestmentNumber, ReturnOnInvestment},
    {kReturnOnEquityNumber, ReturnOnEquity},
    {kEarningsPerShareNumber, EarningsPerShare},
    {kPriceEarningsRatioNumber, PriceEarningsRatio},
    {kDuPontSystemNumber, DuPontSystem},
    {kInitialInvestmentNumber, InitialInvestment},
    {kOperatingCashInflowNumber, OperatingCashInflow},
    {kTerminalCashFlowNumber, TerminalCashFlow},
    {kPaybackPeriodNumber, PaybackPeriod},
    {kNetPresentValueNumber, NetPresentValue},
    {kInternalRateOfReturnNumber, InternalRateOfReturn},
    {kAnnualizedNetPresentValueNumber, AnnualizedNetPresentValue},
    {kAfterTaxCostOfDebtNumber, AfterTaxCostOfDebt},
    {kCostOfPreferredStockNumber, CostOfPreferredStock},
    {kCostOfCommonStockCapmNumber, CostOfCommonStockCapm},
    {kCostOfCommonStockConstantGrowthNumber, CostOfCommonStockConstantGrowth},
    {kCostOfNewCommonStockNumber, CostOfNewCommonStock},
    {kWeightedAverageCostOfCapitalNumber, WeightedAverageCostOfCapital},
    {kBondValueNumber, BondValue},
    {kApproximateYieldToMaturityNumber, ApproximateYieldToMaturity},
    {kStockValueConstantGrowthNumber, StockValueConstantGrowth},
    {kStockValueVariableGrowthNumber, StockValueVariableGrowth},
};

}  // namespace

ProblemKind FindProblemKind(int problemNumber) {
  for (const auto& e : kCatalog)
    if (e.problemNumber == problemNumber && e.run != nullptr) return e.run;
  return nullptr;
}

}  // namespace tutor
