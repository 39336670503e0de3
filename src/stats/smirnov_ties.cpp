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

Pooled Pool(std::span<const double> x, std::span<const double> y) {
  std::vector<std::pair<double, char>> all;
  all.reserve(x.size() + y.size());
  for (double v : x) all.emplace_back(v, 1);
  for (double v : y) all.emplace_back(v, 0);
  std::sort(all.begin(), all.end());
  Pooled p;
  p.change.push_back(0);
  for (std::size_t k = 0; k < all.size(); ++k) {
    p.first.push_back(all[k].second);
    p.change.push_back(k + 1 == all.size() || all[k].first != all[k + 1].first);
  }
  return p;
}

// m n D: the largest |i n - j m| over the change points, i and j the values of each
// group up to there.
long LargestDistance(const Pooled& p, long m, long n) {
  long i = 0, j = 0, largest = 0;
  for (std::size_t k = 0; k < p.first.size(); ++k) {
    (p.first[k] != 0 ? i : j) += 1;
    if (p.change[k + 1] != 0) largest = std::max(largest, std::labs(i * n - j * m));
  }
  return largest;
}

// The share of the C(m + n, m) paths that reach |i n - j m| >= q at a change point.
// exited[j] and paths[j] hold, for the current i, the paths to (i, j) that have left
// and all paths, both divided by C(i + n, i) so that they stay near 1 (the scaling of
// Kolmogorov's recursion); every term is positive, so small p-values keep their digits.
// Row i is outside the band for j <= (i n - q) / m and for j >= (i n + q) / m.
double LeavingShare(const Pooled& p, long m, long n, long q) {
  std::vector<double> exited(n + 1, 0.0);
  std::vector<double> paths(n + 1, 1.0);
  const std::vector<char>& change = p.change;
  for (long j = 1; j <= n; ++j) {
    exited[j] = j * m >= q && change[j] != 0 ? 1.0 : exited[j - 1];
  }
  for (long i = 1; i <= m; ++i) {
    const long low = i * n >= q ? (i * n - q) / m : -1;
    const long high = (i * n + q + m - 1) / m;
    const double w = static_cast<double>(i) / static_cast<double>(i + n);
    exited[0] *= w;
    paths[0] *= w;
    if (low >= 0 && change[i] != 0) exited[0] = paths[0];
    for (long j = 1; j <= n; ++j) {
      paths[j] = w * paths[j] + paths[j - 1];
      const double stayed = w * exited[j] + exited[j - 1];
      exited[j] = (j <= low || j >= high) && change[i + j] != 0 ? paths[j] : stayed;
    }
  }
  return std::min(1.0, exited[n] / paths[n]);
}

}  // namespace

SmirnovD SmirnovTies(std::span<const double> x, std::span<const double> y) {
  SmirnovD result;
  if (x.empty() || y.empty()) return result;
  const long m = static_cast<long>(x.size());
  const long n = static_cast<long>(y.size());
  const Pooled pooled = Pool(x, y);
  const long q = LargestDistance(pooled, m, n);
  const double mn = static_cast<double>(m) * static_cast<double>(n);
  result.D = static_cast<double>(q) / mn;
  if (mn > kSmirnovLatticeCells) {
    result.p = {KolmogorovLimitP(static_cast<int>(m), static_cast<int>(n), *result.D), PMethod::Limiting};
  } else {
    result.p = {q == 0 ? 1.0 : LeavingShare(pooled, m, n, q), PMethod::Exact};
  }
  return result;
}

}  // namespace torva
