// The tutor's interest factors, solutions and loan schedules against exact
// arithmetic: factors as ratios of big whole numbers, money in whole cents.
// Nothing here uses floating point to find an expected figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "toolkit/display.h"
#include "toolkit/number_format.h"
#include "tutor/financial_math.h"
#include "tutor/problems/time_value.h"
#include "tutor/tutor.h"
#include "tutor_runs.h"

namespace {

namespace key = platform::key;

// An unsigned whole number of any size, 32 bits a limb, least significant first.
struct Big {
  std::vector<uint64_t> limbs;
  explicit Big(uint64_t v = 0) {
    while (v) {
      limbs.push_back(v & 0xffffffffu);
      v >>= 32;
    }
  }
  Big& operator*=(uint64_t m) {  // m below 2^32
    uint64_t carry = 0;
    for (auto& l : limbs) {
      uint64_t p = l * m + carry;
      l = p & 0xffffffffu;
      carry = p >> 32;
    }
    while (carry) {
      limbs.push_back(carry & 0xffffffffu);
      carry >>= 32;
    }
    return *this;
  }
  Big& operator-=(const Big& b) {  // *this >= b
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs.size(); ++i) {
      int64_t d = static_cast<int64_t>(limbs[i]) - borrow -
                  static_cast<int64_t>(i < b.limbs.size() ? b.limbs[i] : 0);
      borrow = d < 0;
      limbs[i] = static_cast<uint64_t>(d + (borrow << 32));
    }
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    return *this;
  }
};
Big Times(Big a, uint64_t m) { return a *= m; }
// m may reach 2^64: multiplied in two halves.
Big TimesWide(const Big& a, uint64_t m) {
  Big high = Times(Times(a, m >> 32), 1ull << 16);
  high *= 1ull << 16;
  Big low = Times(a, m & 0xffffffffu);
  // low + high
  Big sum;
  uint64_t carry = 0;
  for (size_t i = 0; i < std::max(low.limbs.size(), high.limbs.size()); ++i) {
    uint64_t s = carry + (i < low.limbs.size() ? low.limbs[i] : 0) +
                 (i < high.limbs.size() ? high.limbs[i] : 0);
    sum.limbs.push_back(s & 0xffffffffu);
    carry = s >> 32;
  }
  if (carry) sum.limbs.push_back(carry);
  return sum;
}
int Compare(const Big& a, const Big& b) {
  if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
  for (size_t i = a.limbs.size(); i-- > 0;)
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  return 0;
}
Big Power(uint64_t base, int n) {
  Big r(1);
  for (int k = 0; k < n; ++k) r *= base;
  return r;
}

// True when q / 10^places is num / den rounded half up to `places` places:
// (2q - 1) den <= 2 num 10^places < (2q + 1) den.
bool RoundsTo(uint64_t q, const Big& num, const Big& den, int places) {
  Big scaled = Times(num, 2);
  for (int k = 0; k < places; ++k) scaled *= 10;
  const Big low = TimesWide(den, 2 * q - 1);
  const Big high = TimesWide(den, 2 * q + 1);
  return Compare(low, scaled) <= 0 && Compare(scaled, high) < 0;
}

uint64_t Units(double factor, int places) {
  double scale = places == 5 ? 100000 : 1000;
  return static_cast<uint64_t>(factor * scale + 0.5);
}

// With P = (100 + r)^n and Q = 100^n: FVIF = P/Q, PVIF = Q/P,
// FVIFA = 100 (P - Q) / (r Q), PVIFA = 100 (P - Q) / (r P).
struct ExactFactors {
  Big fvifNum, fvifDen, pvifNum, pvifDen, fvifaNum, fvifaDen, pvifaNum, pvifaDen;
};
ExactFactors Exact(int r, int n) {
  const Big p = Power(100 + r, n), q = Power(100, n);
  Big diff = p;
  diff -= q;
  return {p, q, q, p, Times(diff, 100), Times(q, r), Times(diff, 100), Times(p, r)};
}

TEST(ExactArithmetic, FactorsAtFiveAndThreePlacesOverEveryDrawnRateAndTerm) {
  // The problems draw whole rates of 2-20 % and terms of up to 20 years.
  for (int r = 1; r <= 30; ++r) {
    for (int n = 0; n <= 40; ++n) {
      SCOPED_TRACE(std::to_string(r) + "% " + std::to_string(n) + " years");
      const ExactFactors e = Exact(r, n);
      EXPECT_TRUE(RoundsTo(Units(tutor::FutureValueFactor(r, n), 5), e.fvifNum, e.fvifDen, 5));
      EXPECT_TRUE(RoundsTo(Units(tutor::PresentValueFactor(r, n), 5), e.pvifNum, e.pvifDen, 5));
      if (n == 0) continue;
      const double fvifa = tutor::AnnuityFutureValueFactor(r, n);
      const double pvifa = tutor::AnnuityPresentValueFactor(r, n);
      EXPECT_TRUE(RoundsTo(Units(fvifa, 5), e.fvifaNum, e.fvifaDen, 5));
      EXPECT_TRUE(RoundsTo(Units(pvifa, 5), e.pvifaNum, e.pvifaDen, 5));
      // The printed table's 3 places are the 5-place figure rounded again, half up.
      EXPECT_EQ(Units(tutor::Round3(fvifa), 3), (Units(fvifa, 5) + 50) / 100);
      EXPECT_EQ(Units(tutor::Round3(pvifa), 3), (Units(pvifa, 5) + 50) / 100);
    }
  }
}

// A whole number of cents as FormatNumber(value, width, 2) shows it; a
// negative value that rounds to 0 keeps its sign, as the formatting rules say.
std::string Cents(int64_t cents, int width, bool negative = false) {
  negative = negative || cents < 0;
  const int64_t a = negative ? -cents : cents;
  std::string fraction = std::to_string(a % 100);
  if (fraction.size() < 2) fraction = "0" + fraction;
  std::string text = (negative ? "-" : "") + std::to_string(a / 100) + "." + fraction;
  if (static_cast<int>(text.size()) > width)
    return std::string(width - 3, '*') + ".**";
  return std::string(width - text.size(), ' ') + text;
}
// num / den rounded half away from zero, den > 0.
int64_t RoundDiv(int64_t num, int64_t den) {
  return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

struct Session : tutor_test::TutorSession {
  using TutorSession::TutorSession;
  int64_t Whole(int column, int row, int length) const {
    return std::stoll(hp.Text(column, row, length));
  }
  int RowWith(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (hp.Row(row).find(text) != std::string::npos) return row;
    return 0;
  }
  std::string After(const std::string& label) const {
    const std::string row = hp.Row(RowWith(label));
    return row.substr(row.find(label) + label.size(), 9);
  }
};

TEST(ExactArithmetic, SolutionsShownInCents) {
  struct Kind {
    void (*run)(tutor::Tutor&);
    int number;
    bool divides;  // amount / factor, else amount x factor
  };
  const Kind kinds[] = {
      {tutor::FutureValueSingleAmount, tutor::kFutureValueSingleAmountNumber, false},
      {tutor::PresentValueSingleAmount, tutor::kPresentValueSingleAmountNumber, false},
      {tutor::FutureValueAnnuity, tutor::kFutureValueAnnuityNumber, false},
      {tutor::PresentValueAnnuity, tutor::kPresentValueAnnuityNumber, false},
      {tutor::DepositsToAccumulateSum, tutor::kDepositsToAccumulateSumNumber, true},
      {tutor::LoanAmortization, tutor::kLoanAmortizationNumber, true},
  };
  for (const Kind& k : kinds) {
    for (int seed = 1; seed <= 4000; seed += 37) {
      SCOPED_TRACE("kind " + std::to_string(k.number) + " seed " + std::to_string(seed));
      Session s(seed);
      s.hp.Type("1");
      s.hp.Press(key::Enter);
      EXPECT_THROW(k.run(s.tutor), platform::ScriptExhausted);  // at the detail question
      const int64_t amount = s.Whole(48, 4, 9);
      const int years = static_cast<int>(s.Whole(48, 5, 9));
      const int rate = static_cast<int>(s.Whole(48, 6, 9));
      const ExactFactors e = Exact(rate, years);
      const bool annuity = k.number == tutor::kFutureValueAnnuityNumber ||
                           k.number == tutor::kPresentValueAnnuityNumber ||
                           k.number == tutor::kDepositsToAccumulateSumNumber ||
                           k.number == tutor::kLoanAmortizationNumber;
      const bool future = k.number == tutor::kFutureValueSingleAmountNumber ||
                          k.number == tutor::kFutureValueAnnuityNumber ||
                          k.number == tutor::kDepositsToAccumulateSumNumber;
      const Big& num = annuity ? (future ? e.fvifaNum : e.pvifaNum) : (future ? e.fvifNum : e.pvifNum);
      const Big& den = annuity ? (future ? e.fvifaDen : e.pvifaDen) : (future ? e.fvifDen : e.pvifDen);
      // The 5-place factor, found exactly: the q that rounds, searched near
      // the program's own figure and checked by the inequality.
      const double f = annuity ? (future ? tutor::AnnuityFutureValueFactor(rate, years)
                                         : tutor::AnnuityPresentValueFactor(rate, years))
                               : (future ? tutor::FutureValueFactor(rate, years)
                                         : tutor::PresentValueFactor(rate, years));
      int64_t f5 = -1;
      for (int64_t q = static_cast<int64_t>(f * 100000) - 2; q <= static_cast<int64_t>(f * 100000) + 3; ++q)
        if (q > 0 && RoundsTo(static_cast<uint64_t>(q), num, den, 5)) f5 = q;
      ASSERT_GT(f5, 0);
      const int64_t f3 = (f5 + 50) / 100;
      // amount x q / 10^p dollars = amount x q x 100 / 10^p cents.
      const int64_t solution = k.divides ? RoundDiv(amount * 10000000, f5) : RoundDiv(amount * f5, 1000);
      const int64_t table = k.divides ? RoundDiv(amount * 100000, f3) : amount * f3 / 10;
      EXPECT_EQ(s.After("CALCULATOR SOLUTION..."), Cents(solution, 9));
      EXPECT_EQ(s.After("3 PLACE TABLE SOLUTION"), Cents(table, 9));
    }
  }
}

// The loan schedule: the payment is the loan over the 5-place PVIFA, not a
// whole number of cents; each year's interest is the balance times the rate
// rounded to the cent, the principal the rest of the payment. Kept exact in
// units of 1 / (100 q) cents, q the PVIFA in 1/100000.
TEST(ExactArithmetic, LoanSchedulesInExactUnits) {
  int checked = 0;
  for (int seed = 3; seed <= 6000 && checked < 60; seed += 101) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Session s(seed);
    s.hp.Type("1");
    s.hp.Press(key::Enter);
    s.hp.Press(key::Char('y'));
    s.hp.Press(key::Char(' '));
    EXPECT_THROW(tutor::LoanAmortization(s.tutor), platform::ScriptExhausted);
    const std::string heading = toolkit::TrimLeadingSpaces(s.hp.Row(4));
    ASSERT_EQ(heading[0], '$');
    const int64_t amount = std::stoll(heading.substr(1));
    const int rate = std::stoi(heading.substr(heading.find("; ") + 2));
    const int n = std::stoi(heading.substr(heading.rfind("; ") + 2));
    const ExactFactors e = Exact(rate, n);
    int64_t q = -1;
    for (int64_t c = static_cast<int64_t>(tutor::AnnuityPresentValueFactor(rate, n) * 100000) - 2;
         c < 100000000 && q < 0; ++c)
      if (c > 0 && RoundsTo(static_cast<uint64_t>(c), e.pvifaNum, e.pvifaDen, 5)) q = c;
    ASSERT_GT(q, 0);
    // Units of 1 / q cent: the payment amount x 10^7 / q cents is whole in them.
    const int64_t payment = amount * 10000000;
    int64_t balance = amount * 100 * q;
    int64_t totalInterest = 0, totalPrincipal = 0;
    for (int year = 1; year <= n; ++year) {
      // The interest in cents: balance x rate / 100, rounded half up.
      const int64_t interestCents = RoundDiv(balance * rate, 100 * q);
      const int64_t interest = interestCents * q;
      const int64_t principal = payment - interest;
      const int64_t end = balance - principal;
      const std::string row = s.hp.Row(9 + year);
      EXPECT_EQ(row.substr(10, 2), (year < 10 ? " " : "") + std::to_string(year));
      EXPECT_EQ(row.substr(12, 18), Cents(RoundDiv(payment, q), 18)) << year;
      EXPECT_EQ(row.substr(30, 12), Cents(RoundDiv(balance, q), 12)) << year;
      EXPECT_EQ(row.substr(42, 12), Cents(interestCents, 12)) << year;
      EXPECT_EQ(row.substr(54, 10), Cents(RoundDiv(principal, q), 10)) << year;
      EXPECT_EQ(row.substr(64, 12), Cents(RoundDiv(end, q), 12, end < 0)) << year;
      totalInterest += interest;
      totalPrincipal += principal;
      balance = end;
    }
    const std::string totals = s.hp.Row(11 + n);
    EXPECT_EQ(totals.substr(44, 10), Cents(RoundDiv(totalInterest, q), 10));
    EXPECT_EQ(totals.substr(54, 10), Cents(RoundDiv(totalPrincipal, q), 10));
    ++checked;
  }
  EXPECT_GE(checked, 50);
}

}  // namespace
