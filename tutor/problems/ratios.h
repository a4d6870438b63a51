// The seventeen ratio problem kinds of the analysis of financial statements
// topic, in four groups (liquidity, activity, debt, profitability), the last
// of which is the DuPont system. Every run builds a new firm's statements,
// shows them and asks for one ratio of their items.
#pragma once
#include "tutor/financial_statements.h"

namespace tutor {

struct Tutor;

inline constexpr int kCurrentRatioNumber = 11;
inline constexpr int kQuickRatioNumber = 12;
inline constexpr int kInventoryTurnoverNumber = 13;
inline constexpr int kAverageCollectionPeriodNumber = 14;
inline constexpr int kFixedAssetTurnoverNumber = 15;
inline constexpr int kTotalAssetTurnoverNumber = 16;
inline constexpr int kDebtRatioNumber = 18;
inline constexpr int kDebtEquityRatioNumber = 19;
inline constexpr int kTimesInterestEarnedNumber = 20;
inline constexpr int kGrossProfitMarginNumber = 21;
inline constexpr int kOperatingProfitMarginNumber = 22;
inline constexpr int kNetProfitMarginNumber = 23;
inline constexpr int kReturnOnInvestmentNumber = 25;
inline constexpr int kReturnOnEquityNumber = 26;
inline constexpr int kEarningsPerShareNumber = 28;
inline constexpr int kPriceEarningsRatioNumber = 29;
inline constexpr int kDuPontSystemNumber = 31;

// The problem kinds the four tertiary menus start.
void CurrentRatio(Tutor& tutor);
void QuickRatio(Tutor& tutor);
void InventoryTurnover(Tutor& tutor);
void AverageCollectionPeriod(Tutor& tutor);
void FixedAssetTurnover(Tutor& tutor);
void TotalAssetTurnover(Tutor& tutor);
void DebtRatio(Tutor& tutor);
void DebtEquityRatio(Tutor& tutor);
void TimesInterestEarned(Tutor& tutor);
void GrossProfitMargin(Tutor& tutor);
void OperatingProfitMargin(Tutor& tutor);
void NetProfitMargin(Tutor& tutor);
void ReturnOnInvestment(Tutor& tutor);
void ReturnOnEquity(Tutor& tutor);
void EarningsPerShare(Tutor& tutor);
void PriceEarningsRatio(Tutor& tutor);
void DuPontSystem(Tutor& tutor);

// The statements of one run of a ratio kind: BuildStatements, repeated for
// the times interest earned kind until the interest expense is not 0, so that
// its ratio never divides by zero.
void BuildRatioStatements(RandomState& random, int problemNumber, StatementSet& set);

}  // namespace tutor
