// Hodges and Lehmann (1963), Ann. Math. Statist. 34; the order statistics of the m n
// differences selected in O((m + n) log(m n)) without forming them all.
#include "stats/hodges_lehmann.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/rank_sum_normal.h"
#include "stats/shift_algorithm.h"

namespace torva {
namespace {

constexpr double kAlpha = 0.05;
constexpr double kZ975 = 1.959963984540054;  // R: qnorm(0.975)
constexpr int kExactBelow = 50;             // R's default: exact for both sizes below 50

struct Samples {
  std::vector<double> x;  // ascending
  std::vector<double> y;  // ascending
};

// The differences x_i - y_j, as computed in doubles, not above t: for each x_i those
// from y index first[i] on, an index that only moves right as x_i grows.
std::int64_t DifferencesUpTo(const Samples& s, double t, std::vector<std::size_t>& first) {
  std::int64_t count = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    while (j < s.y.size() && s.x[i] - s.y[j] > t) ++j;
    first[i] = j;
    count += static_cast<std::int64_t>(s.y.size() - j);
  }
  return count;
}

// Doubles mapped to unsigned integers in the same order, for a midpoint between two
// doubles too close for their mean to fall between them.
std::uint64_t OrderKey(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

double FromOrderKey(std::uint64_t key) {
  return std::bit_cast<double>((key >> 63) != 0 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

// A double strictly between lo and hi, or lo when there is none.
double Between(double lo, double hi) {
  const double middle = lo + (hi - lo) / 2;
  if (middle > lo && middle < hi) return middle;
  const std::uint64_t a = OrderKey(lo);
  const std::uint64_t b = OrderKey(hi);
  return b - a > 1 ? FromOrderKey(a + (b - a) / 2) : lo;
}

// The k-th smallest difference and the next, 1 <= k < m n (Johnson and Mizoguchi
// 1978, SIAM J. Comput. 7, with halved bounds for pivots): lo < D(k) <= D(k + 1) <= hi
// is narrowed until few differences lie between, which are then taken out and the two
// found among them. The next is the k-th itself for k = m n.
std::array<double, 2> KthDifferences(const Samples& s, std::int64_t k) {
  const std::size_t m = s.x.size();
  const auto mn = static_cast<std::int64_t>(m * s.y.size());
  const std::int64_t next = std::min(k + 1, mn);
  const auto few = static_cast<std::int64_t>(m + s.y.size());
  double lo = std::nextafter(s.x.front() - s.y.back(), -HUGE_VAL);
  double hi = s.x.back() - s.y.front();
  std::vector<std::size_t> firstAboveLo(m, s.y.size());
  std::vector<std::size_t> firstUpToHi(m, 0);
  std::vector<std::size_t> first(m);
  std::int64_t countLo = 0;
  std::int64_t countHi = mn;
  while (countHi - countLo > few) {
    const double t = Between(lo, hi);
    if (t == lo) break;
    const std::int64_t count = DifferencesUpTo(s, t, first);
    if (count >= next) {
      hi = t;
      countHi = count;
      firstUpToHi.swap(first);
    } else if (count < k) {
      lo = t;
      countLo = count;
      firstAboveLo.swap(first);
    } else {
      break;  // t parts the two: take out what lies between lo and hi
    }
  }
  std::vector<double> between;
  between.reserve(static_cast<std::size_t>(countHi - countLo));
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = firstUpToHi[i]; j < firstAboveLo[i]; ++j) between.push_back(s.x[i] - s.y[j]);
  }
  const auto nth = between.begin() + (k - countLo - 1);
  std::nth_element(between.begin(), nth, between.end());
  const double after = next == k ? *nth : *std::min_element(nth + 1, between.end());
  return {*nth + 0.0, after + 0.0};  // no -0
}

double KthDifference(const Samples& s, std::int64_t k) { return KthDifferences(s, k)[0]; }

// Sum of t^3 - t over the runs of equal values of a sorted sample.
double TieSum(const std::vector<double>& v) {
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

bool PooledTies(const Samples& s) {
  std::vector<double> pooled(s.x.size() + s.y.size());
  std::merge(s.x.begin(), s.x.end(), s.y.begin(), s.y.end(), pooled.begin());
  return std::adjacent_find(pooled.begin(), pooled.end()) != pooled.end();
}

// R's exact interval: qu = qwilcox(alpha / 2, m, n) (at least 1), the qu-th and the
// (m n - qu + 1)-th difference; none where R warns that 95 % is not achievable.
void ExactInterval(const Samples& s, ShiftEstimate& e) {
  const int m = static_cast<int>(s.x.size());
  const int N = m + static_cast<int>(s.y.size());
  std::vector<std::int64_t> ranks(N);
  for (int r = 1; r <= N; ++r) ranks[r - 1] = r;
  SumDistribution U;  // count[u] of U = u, as the rank sums start at m (m + 1) / 2
  if (!ShiftAlgorithm(ranks, m, U)) return;
  std::int64_t qu = 0;
  double cumulative = U.count[0] / U.total;  // P(U <= qu)
  while (cumulative < kAlpha / 2 - 10 * DBL_EPSILON) cumulative += U.count[++qu] / U.total;
  if (qu == 0) qu = 1;
  double below = 0;  // P(U < qu)
  for (std::int64_t u = 0; u < qu; ++u) below += U.count[u] / U.total;
  if (2 * below - kAlpha > kAlpha / 2) return;
  const std::int64_t mn = static_cast<std::int64_t>(m) * static_cast<std::int64_t>(s.y.size());
  e.lower = KthDifference(s, qu);
  e.upper = KthDifference(s, mn - qu + 1);
}

// R solves (W(d) - m n / 2 -+ 1/2) / sigma = +-z for d with uniroot. W(d) is a step
// function that jumps at the differences, m n - k between the k-th and the next, and
// sigma there has only the ties within each sample; so the root R approaches (to its
// tolerance 1e-4) is the k-th difference, k the first at which the left side falls to z.
void NormalInterval(const Samples& s, ShiftEstimate& e) {
  const double m = static_cast<double>(s.x.size());
  const double n = static_cast<double>(s.y.size());
  const double sigma = RankSumSigma(m, n, TieSum(s.x) + TieSum(s.y));
  const auto mn = static_cast<std::int64_t>(m * n);
  auto reached = [&](std::int64_t k, double zq) {
    const double dz = (m * n - static_cast<double>(k)) - m * n / 2;
    return ContinuityCorrectedZ(dz, sigma) - zq <= 0;
  };
  auto firstReached = [&](double zq) {
    std::int64_t k = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(std::ceil(m * n / 2 - zq * sigma - 0.5)), 1, mn);
    while (k > 1 && reached(k - 1, zq)) --k;
    while (k < mn && !reached(k, zq)) ++k;
    return k;
  };
  e.lower = KthDifference(s, firstReached(kZ975));
  e.upper = KthDifference(s, firstReached(-kZ975));
}

}  // namespace

ShiftEstimate HodgesLehmann(std::span<const double> x, std::span<const double> y) {
  ShiftEstimate e;
  if (x.empty() || y.empty()) return e;
  Samples s{{x.begin(), x.end()}, {y.begin(), y.end()}};
  std::sort(s.x.begin(), s.x.end());
  std::sort(s.y.begin(), s.y.end());
  const std::int64_t mn = static_cast<std::int64_t>(x.size()) * static_cast<std::int64_t>(y.size());
  const std::array<double, 2> middle = KthDifferences(s, (mn + 1) / 2);
  e.estimate = mn % 2 == 1 ? middle[0] : middle[0] / 2 + middle[1] / 2;
  const bool ties = PooledTies(s);
  const bool exact = !ties && x.size() < kExactBelow && y.size() < kExactBelow;
  e.method = exact ? PMethod::Exact : PMethod::Normal;
  const bool spread = s.x.front() != s.x.back() || s.y.front() != s.y.back() || s.x.front() != s.y.front();
  if (!spread) return e;
  if (exact) {
    ExactInterval(s, e);
  } else {
    NormalInterval(s, e);
  }
  return e;
}

}  // namespace torva
