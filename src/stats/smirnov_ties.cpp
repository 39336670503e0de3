// Exact p-value of the two-sample Kolmogorov-Smirnov D with ties (Schroer and Trenkler
// 1995, Comput. Stat. Data Anal. 20): the lattice paths checked only where values change.
#include "stats/smirnov_ties.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "stats/kolmogorov_limit.h"

namespace torva {
namespace {

// Pooled in ascending order: which group each value came from, and change[k] whether
// the value after the k-th differs (or it is the last), the points where both step
// functions are read; change[0] is unused.
struct Pooled {
  std::vector<char> first;
  std::vector<char> change;
};

// The two sorted samples merged; equal values in either order, as only the counts at
// the change points matter.
Pooled Pool(std::span<const double> x, std::span<const double> y) {
  const std::size_t N = x.size() + y.size();
  Pooled p;
  p.first.resize(N);
  p.change.resize(N + 1);
  std::size_t i = 0;
  std::size_t j = 0;
  double previous = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const bool fromX = j == y.size() || (i < x.size() && x[i] < y[j]);
    const double value = fromX ? x[i++] : y[j++];
    p.first[k] = fromX ? 1 : 0;
    if (k > 0) p.change[k] = previous != value;
    previous = value;
  }
  p.change[N] = 1;
  return p;
}

// m n D+ and m n D-: the largest i n - j m and j m - i n over the change points, i and
// j the values of each group up to there; neither below 0, the value at the last point.
struct Distances {
  long plus = 0;
  long minus = 0;
};

Distances LargestDistances(const Pooled& p, long m, long n) {
  long i = 0, j = 0;
  Distances d;
  for (std::size_t k = 0; k < p.first.size(); ++k) {
    (p.first[k] != 0 ? i : j) += 1;
    if (p.change[k + 1] == 0) continue;
    d.plus = std::max(d.plus, i * n - j * m);
    d.minus = std::max(d.minus, j * m - i * n);
  }
  return d;
}

// The share of the C(m + n, m) paths that reach |i n - j m| >= q at a change point, or
// for greater i n - j m >= q only, for less j m - i n >= q only,
// walked one pooled value at a time, over the diagonals i + j = k: inside[i] is the
// chance that a random path passes (i, k - i) without having left, and a path at
// (i, j) next takes a value of group 1 with chance (m - i) / (N - k). The chance of
// leaving is summed where it happens, of positive terms only, so that small p-values
// keep their digits. Only the cells a path can still reach inside are visited.
double LeavingShare(const Pooled& p, long m, long n, long q, Alternative alternative) {
  const bool belowCounts = alternative != Alternative::Greater;  // j m - i n >= q
  const bool aboveCounts = alternative != Alternative::Less;     // i n - j m >= q
  const long N = m + n;
  std::vector<double> inside(m + 1, 0.0);
  inside[0] = 1;
  double left = 0;
  long lo = 0;  // inside[i] is 0 for i outside [lo, hi]
  long hi = 0;
  for (long k = 0; k < N && lo <= hi; ++k) {
    const double perRest = 1.0 / static_cast<double>(N - k);
    // Cell i of diagonal k + 1 is reached from (i, k - i) and from (i - 1, k - i + 1).
    const long top = std::min(m, hi + 1);
    const long bottom = std::max(lo, k + 1 - n);
    // The counts n - (k - i) and m - i + 1 step by one with i: held as doubles, which
    // keep such whole numbers exactly, they need no conversion per cell.
    double yRest = static_cast<double>(n - (k - top));
    double xRest = static_cast<double>(m - top + 1);
    for (long i = top; i >= std::max(bottom, 1L); --i) {
      inside[i] = inside[i] * (yRest * perRest) + inside[i - 1] * (xRest * perRest);
      yRest -= 1;
      xRest += 1;
    }
    if (bottom == 0) inside[0] *= static_cast<double>(n - k) * perRest;
    if (bottom > lo) inside[lo] = 0;  // (lo, n) has no cell on the next diagonal
    lo = bottom;
    hi = top;
    if (p.change[k + 1] == 0) continue;
    // Outside the band on diagonal k + 1: |i N - (k + 1) m| >= q, i n - j m = i N - (k + 1) m.
    for (; belowCounts && lo <= hi && lo * N <= (k + 1) * m - q; ++lo) {
      left += inside[lo];
      inside[lo] = 0;
    }
    for (; aboveCounts && hi >= lo && hi * N >= (k + 1) * m + q; --hi) {
      left += inside[hi];
      inside[hi] = 0;
    }
  }
  return std::min(1.0, left);
}

}  // namespace

SmirnovD SmirnovTies(std::span<const double> x, std::span<const double> y, Alternative alternative) {
  SmirnovD result;
  if (x.empty() || y.empty()) return result;
  const long m = static_cast<long>(x.size());
  const long n = static_cast<long>(y.size());
  const Pooled pooled = Pool(x, y);
  const Distances distances = LargestDistances(pooled, m, n);
  const long q = alternative == Alternative::Greater ? distances.plus
                 : alternative == Alternative::Less  ? distances.minus
                                                     : std::max(distances.plus, distances.minus);
  const double mn = static_cast<double>(m) * static_cast<double>(n);
  result.D = static_cast<double>(q) / mn;
  result.Dplus = static_cast<double>(distances.plus) / mn;
  result.Dminus = static_cast<double>(distances.minus) / mn;
  if (mn > kSmirnovLatticeCells) {
    const int mi = static_cast<int>(m);
    const int ni = static_cast<int>(n);
    result.p = {alternative == Alternative::TwoSided ? KolmogorovLimitP(mi, ni, *result.D)
                                                     : SmirnovOneSidedLimitP(mi, ni, *result.D),
                PMethod::Limiting};
  } else {
    result.p = {q == 0 ? 1.0 : LeavingShare(pooled, m, n, q, alternative), PMethod::Exact};
  }
  return result;
}

}  // namespace torva
