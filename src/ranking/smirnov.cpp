// Two-sample Kolmogorov-Smirnov test on 15 equal-width classes spanning the data.
// Dmax is the largest difference of the groups' cumulative relative frequencies at the
// class bounds. Its exact null probability counts, by a walk over the lattice of
// paths from (0, 0) to (m, n), the share of the C(m + n, m) equally likely
// arrangements whose path stays strictly inside |i / m - j / n| < Dmax.
#include "ranking/smirnov.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "ranking/sig_class.h"
#include "tables/constant_list.h"

namespace torva {
namespace {

constexpr int kClasses = 15;
constexpr int kTableSizes = 40;  // equal group sizes with a stored row
constexpr ClassText kUndefinedClass = "Undef. ";

using ClassValues = std::array<double, kClasses + 1>;  // one value per class 1..15


// The class bounds in ascending order (as they come, up to rounding), closed by one
// above every value; how many classes a unit spans, for a first guess of a value's
// place among them; and where each bound b[j] stands among them. Formed once for both
// groups.
struct ClassSearch {
  std::array<double, kClasses + 1> sorted{};
  double perClass = 0;
  std::array<int, kClasses + 1> place{};
};

ClassSearch SearchFor(const ClassValues& b) {
  ClassSearch search;
  std::array<double, kClasses + 1>& sorted = search.sorted;
  std::copy(b.begin() + 1, b.end(), sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + kClasses);
  sorted[kClasses] = std::numeric_limits<double>::infinity();
  const double span = sorted[kClasses - 1] - sorted[0];
  search.perClass = span > 0 ? (kClasses - 1) / span : 0;
  for (int j = 1; j <= kClasses; ++j) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), b[j]);
    search.place[j] = static_cast<int>(at - sorted.begin());
  }
  return search;
}

// How many of the ascending bounds lie below x: a first guess from the bounds' even
// spacing, then corrected against the bounds themselves.
int BoundsBelow(const ClassSearch& search, double x) {
  const std::array<double, kClasses + 1>& sorted = search.sorted;
  const double at = (x - sorted[0]) * search.perClass + 1;
  int k = at > 0 ? (at < kClasses ? static_cast<int>(at) : kClasses) : 0;
  while (k > 0 && !(sorted[k - 1] < x)) --k;
  while (sorted[k] < x) ++k;
  return k;
}

// For each class bound, the number of values x <= b[j]. Each value is counted once, by
// how many bounds lie below it: x <= sorted[k] holds for exactly the values with at
// most k bounds below them.
ClassValues CountUpTo(std::span<const double> x, const ClassSearch& search, const ClassValues& b) {
  std::array<int, kClasses + 1> withBelow{};
  for (const double value : x) ++withBelow[BoundsBelow(search, value)];
  std::array<int, kClasses + 1> atMost{};
  int sum = 0;
  for (int k = 0; k <= kClasses; ++k) atMost[k] = sum += withBelow[k];
  ClassValues CF{};
  for (std::size_t j = 1; j < b.size(); ++j) CF[j] = atMost[search.place[j]];
  return CF;
}

double LargestDifference(const std::array<ClassValues, 2>& CF) {
  double Dmax = 0;
  for (int j = 1; j <= kClasses; ++j) {
    const double difference = std::fabs(CF[0][j] - CF[1][j]);
    if (difference > Dmax) Dmax = difference;
  }
  return Dmax;
}

// Groups of equal size n up to 40: n Dmax, a whole number held as a double, is
// rounded first so that 5 x (0.8 - 0.2) = 3.0000000000000004 does not pass the entry 3.
ClassText EqualSizeTableClass(int n, double Dmax) {
  const double nDmax = std::round(n * Dmax);
  return SigClass5(nDmax, SmirnovCritical(n, Level::k99), SmirnovCritical(n, Level::k95),
                   SmirnovCritical(n, Level::k90), SmirnovCritical(n, Level::k80));
}

ClassText EqualSizeLargeClass(int n, double Dmax) {
  const double root = std::sqrt(static_cast<double>(n));
  return SigClass5(Dmax, 2.3018 / root, 1.9206 / root, 1.7308 / root, 1.5174 / root);
}

ClassText UnequalSizeClass(int N, double n1n2, double Dmax) {
  const double f = std::sqrt(N / n1n2);
  return SigClass9(Dmax, 1.95 * f, 1.73 * f, 1.6276 * f, 1.5174 * f, 1.48 * f, 1.3581 * f,
                   1.2239 * f, 1.073 * f);
}

}  // namespace

ClassValues SmirnovClassBounds(double lowest, double top) {
  const double width = (top - lowest) / kClasses;
  ClassValues b{};
  b[0] = lowest;
  b[1] = lowest + width;
  for (int j = 2; j <= kClasses - 1; ++j) b[j] = b[1] + (j - 1) * width;
  b[kClasses] = top;
  return b;
}

// The top is the largest entry, valid or not, and never below 0; the lowest bound the
// smallest valid entry, 0 when there is none.
ClassValues SmirnovClassBounds(const Column& x, int entryCount, double missingThreshold) {
  double lowest = 0;
  double top = 0;
  bool seenValid = false;
  for (int i = 1; i <= entryCount; ++i) {
    if (x[i] > top) top = x[i];
    if (x[i] > missingThreshold && (!seenValid || x[i] < lowest)) {
      lowest = x[i];
      seenValid = true;
    }
  }
  return SmirnovClassBounds(lowest, top);
}

SmirnovResult SmirnovTest(std::span<const double> group1, std::span<const double> group2, double top) {
  SmirnovResult result;
  const int n1 = static_cast<int>(group1.size());
  const int n2 = static_cast<int>(group2.size());
  const int n_min = std::min(n1, n2);
  const int n_max = std::max(n1, n2);
  double lowest = 0;
  if (!group1.empty() || !group2.empty()) {
    lowest = std::numeric_limits<double>::infinity();
    for (const double x : group1) lowest = std::min(lowest, x);
    for (const double x : group2) lowest = std::min(lowest, x);
  }
  const ClassValues b = SmirnovClassBounds(lowest, top);
  const ClassSearch search = SearchFor(b);
  result.bounds = b;
  result.cumulative[0] = CountUpTo(group1, search, b);
  result.cumulative[1] = CountUpTo(group2, search, b);
  for (int j = 1; j <= kClasses; ++j) {
    result.cumulative[0][j] = result.cumulative[0][j] / n1;
    result.cumulative[1][j] = result.cumulative[1][j] / n2;
  }
  const double Dmax = LargestDifference(result.cumulative);
  result.dmax.statistic = Dmax;
  result.probability = SmirnovProb(n_min, n_max, Dmax);

  if (n1 == n2 && n1 <= kTableSizes) {
    result.dmax.label = EqualSizeTableClass(n1, Dmax);
  } else if (n1 == n2) {
    result.dmax.label = EqualSizeLargeClass(n1, Dmax);
  } else if (n_min > 79 && n_max > 99) {
    result.dmax.label = UnequalSizeClass(n1 + n2, static_cast<double>(n1) * static_cast<double>(n2), Dmax);
  } else {
    result.dmax.label = kUndefinedClass;
    result.classUndefined = true;
  }
  return result;
}

namespace {

// The band of lattice row i, |i n - j m| <= c: j from ceil((i n - c) / m) to
// floor((i n + c) / m), within 0..n, and the row's weight i / (i + n).
struct LatticeRow {
  long lo = 0;
  long hi = -1;
  double w = 0;
};

LatticeRow RowOf(long i, int m, int n, long c) {
  const long below = i * n - c;
  return {below <= 0 ? 0 : (below + m - 1) / m, std::min<long>(n, (i * n + c) / m),
          static_cast<double>(i) / (i + n)};
}

using LatticeCells = std::vector<double>;

// A block of R rows goes as a wavefront: at step p, row r of the block forms its cell
// p - r, as w times the cell above (formed one step before by row r - 1, or for row 0
// by the row above the block, read from v) plus the cell to its left (formed one step
// before by row r itself). So R chains of additions overlap. Each row's latest cell is
// held in `cell`, 0 until the row enters its band; only the block's last row writes
// its cells to v.
template <int R>
struct Wavefront {
  std::array<double, R> cell{};
  std::array<double, R> w{};
};

// Steps p0 to p1, in which rows F to T of the block are inside their bands. The rows
// go from the last one up, so that each reads the cell of the row above from the step
// before. With F > 0 row F - 1 has formed the last cell of its band: row F reads that
// cell first, and 0 from then on.
template <int R, int F, int T>
void Steps(long p0, long p1, Wavefront<R>& wave, LatticeCells& v) {
  std::array<double, R> cell = wave.cell;  // copies, kept in registers through the loop
  const std::array<double, R> w = wave.w;
  for (long p = p0; p <= p1; ++p) {
#pragma GCC unroll 8  // written out, so that the cells stay in registers
    for (int r = T; r > F; --r) cell[r] = w[r] * cell[r - 1] + cell[r];
    if constexpr (F == 0) {
      cell[0] = w[0] * v[p + 1] + cell[0];
    } else {
      cell[F] = w[F] * cell[F - 1] + cell[F];
      cell[F - 1] = 0;
    }
    if constexpr (T == R - 1) v[p + 2 - R] = cell[R - 1];  // the last row's cell p - (R - 1)
  }
  wave.cell = cell;
}

// The steps before the last row enters its band: rows 0 to A - 1 from row A - 1's
// first step to the step before row A's first.
template <int R, int A = 1>
void RowsEntering(const std::array<long, R>& first, Wavefront<R>& wave, LatticeCells& v) {
  if constexpr (A < R) {
    Steps<R, 0, A - 1>(first[A - 1], first[A] - 1, wave, v);
    RowsEntering<R, A + 1>(first, wave, v);
  }
}

// The steps after row 0 has left its band: rows F to R - 1 from the step after row
// F - 1's last to row F's last.
template <int R, int F = 1>
void RowsLeaving(const std::array<long, R>& last, Wavefront<R>& wave, LatticeCells& v) {
  if constexpr (F < R) {
    Steps<R, F, R - 1>(last[F - 1] + 1, last[F], wave, v);
    RowsLeaving<R, F + 1>(last, wave, v);
  }
}

// Row r's first step is lo + r and its last hi + r; both grow from row to row, as the
// band's edges only move up. The rows enter one by one, all go together from the last
// row's first step to row 0's last, and they leave one by one. That needs row 0 inside
// its band until the step before the last row enters; where it leaves earlier (a
// narrow band), the block goes as two of half the rows.
template <int R>
void RowBlock(std::span<const LatticeRow, R> rows, LatticeCells& v) {
  std::array<long, R> first{};
  std::array<long, R> last{};
  Wavefront<R> wave;
  for (int r = 0; r < R; ++r) {
    first[r] = rows[r].lo + r;
    last[r] = rows[r].hi + r;
    wave.w[r] = rows[r].w;
  }
  if constexpr (R > 1) {
    if (first[R - 1] > last[0] + 1) {
      RowBlock<R / 2>(rows.template first<R / 2>(), v);
      RowBlock<R / 2>(rows.template last<R / 2>(), v);
      return;
    }
  }
  RowsEntering<R>(first, wave, v);
  Steps<R, 0, R - 1>(first[R - 1], last[0], wave, v);
  RowsLeaving<R>(last, wave, v);
}

// Rows i to m in blocks of R while R rows remain, the rest in smaller blocks.
template <int R>
void RowsFrom(int i, int m, int n, long c, LatticeCells& v) {
  std::array<LatticeRow, R> rows;
  for (; i + R - 1 <= m; i += R) {
    for (int r = 0; r < R; ++r) rows[r] = RowOf(i + r, m, n, c);
    RowBlock<R>(rows, v);
  }
  if constexpr (R > 1) RowsFrom<R / 2>(i, m, n, c, v);
}

}  // namespace

// v[j + 1] holds, for the current i, the probability that a path reaching (i, j) has
// kept inside the band. m n Dmax is a whole number up to rounding; with c one less, a
// point is inside when |i n - j m| <= c, every product of sizes formed in integers.
// Row i computes only its cells inside the band: a cell outside holds 0. As the band's
// edges only move up from row to row, the cell left of a row's first is outside (the
// row starts from 0), and a cell above that lies beyond the band of the row above lies
// beyond the band of every row before, where v still holds 0. Rows go in blocks of
// eight, and only each block's last row is written to v; every cell is formed as in a
// walk row by row.
// m and n are at least 1.
double SmirnovProb(int m, int n, double d) {
  const long c = std::lround(d * (static_cast<double>(m) * n)) - 1;
  if (c < 0) return 0;  // no path keeps inside
  LatticeCells v(static_cast<std::size_t>(n) + 2);
  std::fill_n(v.begin() + 1, std::min<long>(n, c / m) + 1, 1.0);  // row 0: j m <= c
  RowsFrom<8>(1, m, n, c, v);
  return 100 * v[n + 1];
}

}  // namespace torva
