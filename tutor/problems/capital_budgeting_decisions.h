// The capital budgeting decision problems: payback period against a hurdle,
// net present value, internal rate of return, and the difference between
// the annualized net present values of two projects of unequal lives. Each
// project comes from the project cash-flow generator.
#pragma once
#include "tutor/project_cash_flows.h"

namespace tutor {

struct Tutor;

// Problem numbers of the four kinds (letters D to G of the submenu).
inline constexpr int kNetPresentValueNumber = 59;
inline constexpr int kInternalRateOfReturnNumber = 60;
inline constexpr int kPaybackPeriodNumber = 61;
inline constexpr int kAnnualizedNetPresentValueNumber = 62;

// One generated project; its flows are in the tutor's cash flow list
// (entries 1..n the operating inflows, n + 1 the terminal flow, 7 + i the
// present value of column i), shifted by 21 entries for the ANPV kind's
// project B.
struct Project {
  double interestRate = 10;  // k, whole percent
  int projectLife = 2;       // n, whole years
  double initialInvestment = 0;
  double npvTarget = 0;
  double terminalCashFlow = 0;
  double costOfCapital = 0;  // the IRR kind's hurdle rate
  double paybackHurdle = 0;  // the payback kind's hurdle in years
};

// The NPV of a project from the generator's stored present values, rounded to
// cents, and the NPV with factors rounded to 3 places. `offset` is 21 for
// the entries of a project moved up the list.
struct ProjectNpv {
  double npv = 0;
  double tableNpv = 0;
  double exactNpv = 0;  // with unrounded factors, not rounded to cents
};
ProjectNpv ComputeProjectNpv(const CashFlowList& cashFlows, const Project& project, int offset = 0);

// -I plus the inflows and the terminal flow discounted at `rate` percent
// with 5-place factors.
double NetPresentValueAt(const CashFlowList& cashFlows, const Project& project, double rate);

// The rate in percent at which the project's NPV with unrounded factors is
// 0 (the flows are rounded to tens, so it lies near the drawn rate); the
// drawn rate itself when no such rate lies within 50 points of it.
double ExactInternalRateOfReturn(const CashFlowList& cashFlows, const Project& project);

// The payback period of the operating inflows: the year in which the
// cumulative inflow passes the investment, the cumulative inflow of the years
// before it, and the years with the fraction of that year.
struct Payback {
  bool reached = false;  // false when the inflows never pass the investment
  int year = 0;
  double previous = 0;
  double years = 0;
};
Payback ComputePayback(const CashFlowList& cashFlows, const Project& project);

// The solution screens, drawn from the tutor's cash flow list and
// calculatorSolution (the NPV, the IRR's rate, the payback years with its
// solutionText).
void ShowNetPresentValueDetail(Tutor& tutor, const Project& project);
void ShowInternalRateOfReturnDetail(Tutor& tutor, const Project& project);
void ShowPaybackDetail(Tutor& tutor, const Project& project, const Payback& payback);
// Project A's flows at entries 1..21, project B's at 22..42; the NPVs are
// those the solution's ANPVs are built on.
void ShowAnnualizedNetPresentValueDetail(Tutor& tutor, const Project& a, double npvA,
                                         const Project& b, double npvB);

// The problem kinds the capital budgeting submenu starts with D to G.
void PaybackPeriod(Tutor& tutor);
void NetPresentValue(Tutor& tutor);
void InternalRateOfReturn(Tutor& tutor);
void AnnualizedNetPresentValue(Tutor& tutor);

}  // namespace tutor
