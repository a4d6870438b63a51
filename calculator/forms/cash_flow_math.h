// The computations of the capital budgeting cash flow form: the tax on selling
// an asset, the initial investment of a replacement, the operating cash
// inflows of the new and the old asset year by year, the terminal cash flow
// and the project's relevant (incremental) cash flows.
#pragma once
#include <array>
#include <cstdint>

#include "calculator/forms/percent_total.h"

namespace calculator {

// Longest project life the tables hold: years 1..99, year 0 being the
// initial investment.
inline constexpr int kMaxProjectLife = 99;

// One year of an asset: its operating cash inflow, revenue, expenses and
// depreciation percentage (30 means 30 % of the depreciable base).
struct AssetYear {
  double inflow = 0;
  double revenue = 0;
  double expenses = 0;
  double percent = 0;
};
using AssetYears = std::array<AssetYear, kMaxProjectLife + 1>;  // indexed by year, 1..99

// The form's figures (rates in percent, amounts in dollars).
struct CashFlowState {
  double newAssetCost = 0;
  double installationCost = 0;
  double capitalGainsRate = 0;
  double ordinaryRate = 0;
  double workingCapitalChange = 0;
  double oldPurchasePrice = 0;
  double oldBookValue = 0;
  double oldSalePrice = 0;
  bool oldDepreciable = false;
  double oldSaleTax = 0;  // negative: a tax saving
  double initialInvestment = 0;

  uint8_t projectLife = 0;  // 1..kMaxProjectLife
  uint8_t recoveryPeriod = 0;  // 3, 5, 7 or 10
  AssetYears newAssetYears{};
  AssetYears oldAssetYears{};
  double newSaleProceeds = 0;
  double oldSaleProceeds = 0;
  std::array<double, kMaxProjectLife + 1> relevantCashFlow{};

  // Figures of the terminal cash flow, kept for inspection.
  double newFinalBookValue = 0;
  double oldFinalBookValue = 0;
  double newSaleTax = 0;
  double oldFinalSaleTax = 0;
  double terminalCashFlow = 0;
};

// Tax on selling an asset for `sale` at book value `book`, bought for `price`
// (rates as fractions): nothing at book value; below it the loss times
// `belowBookRate` (a negative tax, a saving); above the price the capital
// gain at `capitalGainsRate` and the recaptured depreciation at
// `ordinaryRate`; in between the recaptured depreciation only.
double SaleTax(double sale, double book, double price, double belowBookRate,
               double capitalGainsRate, double ordinaryRate);

// oldSaleTax and initialInvestment from the new and the old asset's figures.
void ComputeInitialInvestment(CashFlowState& state);

// Each year's operating cash inflows of both assets, the final book values,
// the taxes on the final sales and the terminal cash flow, and the relevant
// cash flows of years 0..projectLife. Selling the new asset below its final
// book value is taxed at the ordinary rate, as the old asset's final sale is:
// the new asset is depreciated by the form's own percentages.
void ComputeRelevantCashFlows(CashFlowState& state);

}  // namespace calculator
