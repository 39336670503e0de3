// Hodges and Lehmann (1963), Ann. Math. Statist. 34; the order statistics of the m n
// differences, the estimate's and the interval's, selected together.
#include "stats/hodges_lehmann.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "stats/rank_sum_normal.h"
#include "stats/shift_algorithm.h"
#include "stats/sorted_differences.h"

namespace torva {
namespace {

constexpr double kAlpha = 0.05;
constexpr double kZ975 = 1.959963984540054;  // R: qnorm(0.975)
constexpr double kZ95 = 1.6448536269514722;  // R: qnorm(0.95)
constexpr int kExactBelow = 50;             // R's default: exact for both sizes below 50

// The ranks of its ends, 0 for the open end of a one-sided bound.
using Interval = std::optional<std::array<std::int64_t, 2>>;

// The chance left out on each bounded side.
double TailShare(Alternative alternative) { return alternative == Alternative::TwoSided ? kAlpha / 2 : kAlpha; }

// Sum of t^3 - t over the runs of equal values of a sorted sample.
double TieSum(std::span<const double> v) {
  double sum = 0;
  for (std::size_t i = 0; i < v.size();) {
    std::size_t j = i;
    while (j < v.size() && v[j] == v[i]) ++j;
    const double t = static_cast<double>(j - i);
    sum += t * t * t - t;
    i = j;
  }
  return sum;
}

// Whether two of the values of both sorted samples are equal.
bool PooledTies(std::span<const double> x, std::span<const double> y) {
  if (std::adjacent_find(x.begin(), x.end()) != x.end() || std::adjacent_find(y.begin(), y.end()) != y.end()) {
    return true;
  }
  std::size_t j = 0;
  for (const double v : x) {
    while (j < y.size() && y[j] < v) ++j;
    if (j < y.size() && y[j] == v) return true;
  }
  return false;
}

// R's exact interval: qu = qwilcox(alpha / 2, m, n) (at least 1), the qu-th and the
// (m n - qu + 1)-th difference; for a one-sided bound qu = qwilcox(alpha, m, n) and the
// qu-th (greater) or the (m n - qu + 1)-th (less); none where R warns that 95 % is not
// achievable.
Interval ExactInterval(std::size_t xSize, std::size_t ySize, Alternative alternative) {
  const int m = static_cast<int>(xSize);
  const int N = m + static_cast<int>(ySize);
  std::vector<std::int64_t> ranks(N);
  for (int r = 1; r <= N; ++r) ranks[r - 1] = r;
  SumDistribution U;  // count[u] of U = u, as the rank sums start at m (m + 1) / 2
  if (!ShiftAlgorithm(ranks, m, U)) return std::nullopt;
  std::int64_t qu = 0;
  double cumulative = U.count[0] / U.total;  // P(U <= qu)
  // P(U <= qu) passes alpha / 2 long before the last count; the bound keeps a sum that
  // rounding left short from reading past it.
  const auto last = static_cast<std::int64_t>(U.count.size()) - 1;
  const double share = TailShare(alternative);
  while (qu < last && cumulative < share - 10 * DBL_EPSILON) cumulative += U.count[++qu] / U.total;
  if (qu == 0) qu = 1;
  double below = 0;  // P(U < qu)
  for (std::int64_t u = 0; u < qu; ++u) below += U.count[u] / U.total;
  const double achieved = alternative == Alternative::TwoSided ? 2 * below : below;
  if (achieved - kAlpha > kAlpha / 2) return std::nullopt;
  const std::int64_t mn = static_cast<std::int64_t>(m) * static_cast<std::int64_t>(ySize);
  return std::array<std::int64_t, 2>{alternative == Alternative::Less ? 0 : qu,
                                     alternative == Alternative::Greater ? 0 : mn - qu + 1};
}

// R solves (W(d) - m n / 2 -+ 1/2) / sigma = +-z for d with uniroot. W(d) is a step
// function that jumps at the differences, m n - k between the k-th and the next, and
// sigma there has only the ties within each sample; so the root R approaches (to its
// tolerance 1e-4) is the k-th difference, k the first at which the left side falls to z.
// A one-sided bound solves it for z = qnorm(0.95) (greater) or -qnorm(0.95) (less) with
// the correction of that side.
Interval NormalInterval(std::span<const double> x, std::span<const double> y, Alternative alternative) {
  const double m = static_cast<double>(x.size());
  const double n = static_cast<double>(y.size());
  const double sigma = RankSumSigma(m, n, TieSum(x) + TieSum(y));
  const auto mn = static_cast<std::int64_t>(m * n);
  auto reached = [&](std::int64_t k, double zq) {
    const double dz = (m * n - static_cast<double>(k)) - m * n / 2;
    return ContinuityCorrectedZ(dz, sigma, alternative) - zq <= 0;
  };
  auto firstReached = [&](double zq) {
    std::int64_t k = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(std::ceil(m * n / 2 - zq * sigma - 0.5)), 1, mn);
    while (k > 1 && reached(k - 1, zq)) --k;
    while (k < mn && !reached(k, zq)) ++k;
    return k;
  };
  switch (alternative) {
    case Alternative::Greater: return std::array<std::int64_t, 2>{firstReached(kZ95), 0};
    case Alternative::Less: return std::array<std::int64_t, 2>{0, firstReached(-kZ95)};
    case Alternative::TwoSided: break;
  }
  return std::array<std::int64_t, 2>{firstReached(kZ975), firstReached(-kZ975)};
}

}  // namespace

ShiftEstimate HodgesLehmann(std::span<const double> x, std::span<const double> y, Alternative alternative) {
  ShiftEstimate e;
  if (x.empty() || y.empty()) return e;
  const std::int64_t mn = static_cast<std::int64_t>(x.size()) * static_cast<std::int64_t>(y.size());
  const bool ties = PooledTies(x, y);
  const bool exact = !ties && x.size() < kExactBelow && y.size() < kExactBelow;
  e.method = exact ? PMethod::Exact : PMethod::Normal;
  const bool spread = x.front() != x.back() || y.front() != y.back() || x.front() != y.front();
  Interval interval;
  if (spread) interval = exact ? ExactInterval(x.size(), y.size(), alternative) : NormalInterval(x, y, alternative);
  std::array<KthDifference, 3> wanted{};
  std::size_t count = 1;
  wanted[0].k = (mn + 1) / 2;
  for (std::size_t end = 0; interval && end < 2; ++end) {
    if ((*interval)[end] != 0) wanted[count++].k = (*interval)[end];
  }
  SelectDifferences(x, y, std::span(wanted).first(count));
  e.estimate = mn % 2 == 1 ? wanted[0].value : wanted[0].value / 2 + wanted[0].next / 2;
  if (!interval) return e;
  std::size_t next = 1;
  if ((*interval)[0] != 0) e.lower = wanted[next++].value;
  if ((*interval)[1] != 0) e.upper = wanted[next].value;
  return e;
}

}  // namespace torva
