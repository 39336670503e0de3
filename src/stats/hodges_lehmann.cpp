// Hodges and Lehmann (1963), Ann. Math. Statist. 34; the order statistics of the m n
// differences, the estimate's and the interval's, selected together.
#include "stats/hodges_lehmann.h"

#include <boost/math/distributions/normal.hpp>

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

constexpr int kExactBelow = 50;  // R's default: exact for both sizes below 50

// The ranks of its ends, 0 for the open end of a one-sided bound.
using Interval = std::optional<std::array<std::int64_t, 2>>;

// What a confidence level leaves out, alpha = 1 - level, and the normal quantile the
// bounds solve for: qnorm(1 - alpha / 2) two-sided, qnorm(1 - alpha) one-sided (there
// minus infinity where a level below 2^-54 leaves alpha at 1).
struct LevelTerms {
  double alpha;
  double z;
};

LevelTerms TermsOf(double level, Alternative alternative) {
  const bool two = alternative == Alternative::TwoSided;
  // The default level takes alpha and R's qnorm(0.975) and qnorm(0.95) as constants, so
  // that no rounding of 1 - 0.95 moves its ends.
  if (level == kDefaultConfidenceLevel) return {0.05, two ? 1.959963984540054 : 1.6448536269514722};
  const double alpha = 1 - level;
  const double share = two ? alpha / 2 : alpha;
  if (share >= 1) return {alpha, -HUGE_VAL};
  return {alpha, boost::math::quantile(boost::math::complement(boost::math::normal(), share))};
}

// R's qwilcox(p, m, n) from the counts of U: below one half the least q with
// P(U <= q) >= p - 10 DBL_EPSILON, above it m n - q for the least q with
// P(U <= q) > 1 - p + 10 DBL_EPSILON, the distribution being symmetric.
std::int64_t QWilcox(double p, const SumDistribution& U) {
  const auto last = static_cast<std::int64_t>(U.count.size()) - 1;
  const bool low = p <= 0.5;
  const double target = low ? p - 10 * DBL_EPSILON : 1 - p + 10 * DBL_EPSILON;
  double cumulative = 0;  // P(U <= q)
  for (std::int64_t q = 0; q < last; ++q) {
    cumulative += U.count[q] / U.total;
    if (low ? cumulative >= target : cumulative > target) return low ? q : last - q;
  }
  // Rounding left the sum short of the target before the last count, where P(U <= q)
  // reaches 1: q is the last, m n - q above one half.
  return low ? last : 0;
}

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
// qu-th (greater) or the (m n - qu + 1)-th (less); none where R warns that the level is
// not achievable.
Interval ExactInterval(std::size_t xSize, std::size_t ySize, Alternative alternative, double alpha) {
  const int m = static_cast<int>(xSize);
  const int N = m + static_cast<int>(ySize);
  std::vector<std::int64_t> ranks(N);
  for (int r = 1; r <= N; ++r) ranks[r - 1] = r;
  SumDistribution U;  // count[u] of U = u, as the rank sums start at m (m + 1) / 2
  if (!ShiftAlgorithm(ranks, m, U)) return std::nullopt;
  const bool two = alternative == Alternative::TwoSided;
  std::int64_t qu = std::max<std::int64_t>(QWilcox(two ? alpha / 2 : alpha, U), 1);
  double below = 0;  // P(U < qu)
  for (std::int64_t u = 0; u < qu; ++u) below += U.count[u] / U.total;
  const double achieved = two ? 2 * below : below;
  if (achieved - alpha > alpha / 2) return std::nullopt;
  const std::int64_t mn = static_cast<std::int64_t>(m) * static_cast<std::int64_t>(ySize);
  return std::array<std::int64_t, 2>{alternative == Alternative::Less ? 0 : qu,
                                     alternative == Alternative::Greater ? 0 : mn - qu + 1};
}

// R solves (W(d) - m n / 2 -+ 1/2) / sigma = +-z for d with uniroot. W(d) is a step
// function that jumps at the differences, m n - k between the k-th and the next, and
// sigma there has only the ties within each sample; so the root R approaches (to its
// tolerance 1e-4) is the k-th difference, k the first at which the left side falls to z,
// the first difference where it falls at once and the last where it never does (R's
// ends min(x) - max(y) and max(x) - min(y)). A one-sided bound solves it for z (greater)
// or -z (less) with the correction of that side.
Interval NormalInterval(std::span<const double> x, std::span<const double> y, Alternative alternative, double z) {
  const double m = static_cast<double>(x.size());
  const double n = static_cast<double>(y.size());
  const double sigma = RankSumSigma(m, n, TieSum(x) + TieSum(y));
  const auto mn = static_cast<std::int64_t>(m * n);
  auto reached = [&](std::int64_t k, double zq) {
    const double dz = (m * n - static_cast<double>(k)) - m * n / 2;
    return ContinuityCorrectedZ(dz, sigma, alternative) - zq <= 0;
  };
  auto firstReached = [&](double zq) {
    // The guess is clamped as a double, zq being infinite for a level near 0.
    auto k = static_cast<std::int64_t>(std::clamp(std::ceil(m * n / 2 - zq * sigma - 0.5), 1.0, m * n));
    while (k > 1 && reached(k - 1, zq)) --k;
    while (k < mn && !reached(k, zq)) ++k;
    return k;
  };
  switch (alternative) {
    case Alternative::Greater: return std::array<std::int64_t, 2>{firstReached(z), 0};
    case Alternative::Less: return std::array<std::int64_t, 2>{0, firstReached(-z)};
    case Alternative::TwoSided: break;
  }
  return std::array<std::int64_t, 2>{firstReached(z), firstReached(-z)};
}

}  // namespace

ShiftEstimate HodgesLehmann(std::span<const double> x, std::span<const double> y, Alternative alternative,
                            double level) {
  ShiftEstimate e;
  if (x.empty() || y.empty()) return e;
  const std::int64_t mn = static_cast<std::int64_t>(x.size()) * static_cast<std::int64_t>(y.size());
  const bool ties = PooledTies(x, y);
  const bool exact = !ties && x.size() < kExactBelow && y.size() < kExactBelow;
  e.method = exact ? PMethod::Exact : PMethod::Normal;
  const bool spread = x.front() != x.back() || y.front() != y.back() || x.front() != y.front();
  Interval interval;
  if (spread && level > 0 && level < 1) {
    const LevelTerms terms = TermsOf(level, alternative);
    interval = exact ? ExactInterval(x.size(), y.size(), alternative, terms.alpha)
                     : NormalInterval(x, y, alternative, terms.z);
  }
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
