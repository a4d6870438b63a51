#include "tutor/practice_grade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "practice/record_layout.h"

namespace tutor {
namespace {

// A figure as the result panel shows it, in cents: an optional '-', digits,
// and a point with one or two more digits. None for anything else.
std::optional<int64_t> Cents(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  int64_t whole = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (i >= 15) return std::nullopt;  // far beyond any figure of 9 columns
    whole = whole * 10 + (text[i] - '0');
  }
  if (i == 0) return std::nullopt;
  int64_t cents = 0;
  if (i < text.size()) {
    if (text[i] != '.') return std::nullopt;
    const std::string_view decimals = text.substr(i + 1);
    if (decimals.empty() || decimals.size() > 2) return std::nullopt;
    for (char c : decimals)
      if (c < '0' || c > '9') return std::nullopt;
    cents = (decimals[0] - '0') * 10 + (decimals.size() == 2 ? decimals[1] - '0' : 0);
  }
  const int64_t value = whole * 100 + cents;
  return negative ? -value : value;
}

}  // namespace

std::string_view GradeAnswer(std::string_view answer, std::string_view calculatorSolution,
                             std::string_view tableSolution, double exactSolution,
                             double tolerancePercent) {
  if (answer.empty()) return practice::kResultLeft;
  const std::optional<int64_t> a = Cents(answer);
  if (!a) return practice::kResultNotEqual;
  const std::optional<int64_t> c = Cents(calculatorSolution);
  const std::optional<int64_t> t = Cents(tableSolution);
  if ((c && *a == *c) || (t && *a == *t)) return practice::kResultEqual;

  // The span of the exact solution and the shown ones, in cents, widened by
  // half a cent.
  bool any = false;
  double low = 0, high = 0;
  auto take = [&](double cents) {
    low = any ? std::min(low, cents) : cents;
    high = any ? std::max(high, cents) : cents;
    any = true;
  };
  if (c) take(static_cast<double>(*c));
  if (t) take(static_cast<double>(*t));
  if (std::isfinite(exactSolution) && std::fabs(exactSolution) < 1e15) take(exactSolution * 100);
  const double answerCents = static_cast<double>(*a);
  if (any && answerCents >= low - 0.5 && answerCents <= high + 0.5) return practice::kResultClose;

  // Within the tolerance of the calculator solution: |a - c| <= p % of |c|,
  // compared as |a - c| x 100 <= p x |c| (a hair of slack keeps a figure
  // exactly on the bound inside it).
  if (c && std::isfinite(tolerancePercent) && tolerancePercent > 0) {
    const double difference = std::fabs(answerCents - static_cast<double>(*c)) * 100;
    const double bound = tolerancePercent * std::fabs(static_cast<double>(*c));
    if (difference <= bound * (1 + 1e-12)) return practice::kResultClose;
  }
  return practice::kResultNotEqual;
}

}  // namespace tutor
