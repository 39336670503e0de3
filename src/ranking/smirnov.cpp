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

#include "ranking/sig_class.h"
#include "tables/constant_list.h"

namespace torva {
namespace {

constexpr int kClasses = 15;
constexpr int kTableSizes = 40;  // equal group sizes with a stored row
constexpr ClassText kUndefinedClass = "Undef. ";

using ClassValues = std::array<double, kClasses + 1>;  // one value per class 1..15
using Cumulative = std::array<ClassValues, 3>;         // CF[g][j] for groups g = 1, 2

struct Range {
  double lo = 0;
  double hi = 0;
};

// hi is the largest entry, valid or not, and never below 0; lo the smallest valid one.
Range DataRange(const Column& x, int entryCount, double missingThreshold) {
  Range range;
  bool seenValid = false;
  for (int i = 1; i <= entryCount; ++i) {
    if (x[i] > range.hi) range.hi = x[i];
    if (x[i] > missingThreshold && (!seenValid || x[i] < range.lo)) {
      range.lo = x[i];
      seenValid = true;
    }
  }
  return range;
}

ClassValues ClassUpperBounds(Range range) {
  const double width = (range.hi - range.lo) / kClasses;
  ClassValues b{};
  b[0] = range.lo;
  b[1] = range.lo + width;
  for (int j = 2; j <= kClasses - 1; ++j) b[j] = b[1] + (j - 1) * width;
  b[kClasses] = range.hi;
  return b;
}

// The class bounds in ascending order (as they come, up to rounding), closed by one
// above every value: 16 places for a search of four halving steps.
using SearchBounds = std::array<double, kClasses + 1>;

SearchBounds AscendingBounds(const ClassValues& b) {
  SearchBounds sorted;
  std::copy(b.begin() + 1, b.end(), sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + kClasses);
  sorted[kClasses] = std::numeric_limits<double>::infinity();
  return sorted;
}

// How many of the ascending bounds lie below x: a first guess from the bounds' even
// spacing, `perClass` classes per unit, then corrected against the bounds themselves.
int BoundsBelow(const SearchBounds& sorted, double perClass, double x) {
  const double at = (x - sorted[0]) * perClass + 1;
  int k = at > 0 ? (at < kClasses ? static_cast<int>(at) : kClasses) : 0;
  while (k > 0 && !(sorted[k - 1] < x)) --k;
  while (sorted[k] < x) ++k;
  return k;
}

// For each class bound, the number of valid entries first..last with x <= b[j]. Each
// valid entry is counted once, by how many bounds lie below it: x <= sorted[k] holds
// for exactly the entries with at most k bounds below them.
void CountUpTo(const Column& x, int first, int last, double missingThreshold, const ClassValues& b,
               ClassValues& CF) {
  const SearchBounds sorted = AscendingBounds(b);
  const double span = sorted[kClasses - 1] - sorted[0];
  const double perClass = span > 0 ? (kClasses - 1) / span : 0;
  std::array<int, kClasses + 1> withBelow{};
  for (int i = first; i <= last; ++i) {
    withBelow[BoundsBelow(sorted, perClass, x[i])] += x[i] > missingThreshold;
  }
  std::array<int, kClasses + 1> atMost{};
  int sum = 0;
  for (int k = 0; k <= kClasses; ++k) atMost[k] = sum += withBelow[k];
  for (int j = 1; j <= kClasses; ++j) {
    CF[j] = atMost[std::lower_bound(sorted.begin(), sorted.end(), b[j]) - sorted.begin()];
  }
}

Cumulative RelativeFrequencies(const DataSet& data, const Column& x, const ClassValues& b,
                               double missingThreshold, int n1, int n2) {
  Cumulative CF{};
  const int split = data.groupStart[2];
  CountUpTo(x, 1, split - 1, missingThreshold, b, CF[1]);
  CountUpTo(x, split, data.entryCount, missingThreshold, b, CF[2]);
  for (int j = 1; j <= kClasses; ++j) {
    CF[1][j] = CF[1][j] / n1;
    CF[2][j] = CF[2][j] / n2;
  }
  return CF;
}

double LargestDifference(const Cumulative& CF) {
  double Dmax = 0;
  for (int j = 1; j <= kClasses; ++j) {
    const double difference = std::fabs(CF[1][j] - CF[2][j]);
    if (difference > Dmax) Dmax = difference;
  }
  return Dmax;
}

void WriteClassBlock(CompanionSink& companion, std::string_view name, const ClassValues& b,
                     const Cumulative& CF) {
  companion.TextRecord(name);
  for (int g = 1; g <= 2; ++g) {
    for (int j = 1; j <= kClasses; ++j) {
      const std::array<double, 2> record = {b[j], CF[g][j]};
      companion.NumberRecord(record);
    }
  }
}

// Groups of equal size n up to 40: n Dmax, a whole number held as a double, is
// rounded first so that 5 x (0.8 - 0.2) = 3.0000000000000004 does not pass the entry 3.
ClassText EqualSizeTableClass(int n, double Dmax) {
  const double nDmax = std::round(n * Dmax);
  return SigClass5(nDmax, Constant(kSmirnovTable + n - 1),
                   Constant(kSmirnovTable + kTableSizes + n - 1),
                   Constant(kSmirnovTable + 2 * kTableSizes + n - 1),
                   Constant(kSmirnovTable + 3 * kTableSizes + n - 1));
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

ClassValues SmirnovClassBounds(const Column& x, int entryCount, double missingThreshold) {
  return ClassUpperBounds(DataRange(x, entryCount, missingThreshold));
}

void SmirnovTest(const DataSet& data, const VariableContext& context, double missingThreshold,
                 CompanionSink* companion, VariableResults& results, ReportNotes& notes) {
  const Column& x = data.OX[context.v];
  const int n1 = context.validCount[1];
  const int n2 = context.validCount[2];
  const ClassValues b = SmirnovClassBounds(x, data.entryCount, missingThreshold);
  const Cumulative CF = RelativeFrequencies(data, x, b, missingThreshold, n1, n2);
  const double Dmax = LargestDifference(CF);
  if (companion != nullptr) WriteClassBlock(*companion, data.variableNames[context.v], b, CF);
  results.smirnov.statistic = Dmax;
  results.smirnovProbability = SmirnovProb(context.n_min, context.n_max, Dmax);

  if (n1 == n2 && n1 <= kTableSizes) {
    results.smirnov.label = EqualSizeTableClass(n1, Dmax);
  } else if (n1 == n2) {
    results.smirnov.label = EqualSizeLargeClass(n1, Dmax);
  } else if (context.n_min > 79 && context.n_max > 99) {
    results.smirnov.label = UnequalSizeClass(context.N, context.n1n2, Dmax);
  } else {
    results.smirnov.label = kUndefinedClass;
    notes.noteSmirnovSigUndefined = true;
  }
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

using LatticeCells = std::array<double, kMaxEntries + 2>;

// Row `row` over positions first..last of v, where v[j + 1] holds the cell j and v[0]
// is 0: each cell becomes w times the cell of the row above plus the cell to its left.
void RowAlone(const LatticeRow& row, long first, long last, LatticeCells& v) {
  double left = v[first];
  for (long p = first; p <= last; ++p) {
    left = row.w * v[p + 1] + left;
    v[p + 1] = left;
  }
}

// Rows a and then b (the next one): a runs ahead, and b follows one position behind
// it, so that their two chains of additions overlap. Before a row starts, the one
// cell outside its band that it reads, the one left of lo, is cleared; b clears it
// once a has read it.
void RowPair(const LatticeRow& a, const LatticeRow& b, LatticeCells& v) {
  v[a.lo] = 0;
  RowAlone(a, a.lo, std::min(b.lo, a.hi), v);
  v[b.lo] = 0;
  double leftA = v[b.lo + 1];  // a's cell at b.lo
  double leftB = 0;            // b's cell at b.lo - 1
  for (long p = b.lo + 1; p <= a.hi; ++p) {  // a at p, b at p - 1
    const double above = v[p];  // a's cell at p - 1
    leftA = a.w * v[p + 1] + leftA;
    v[p + 1] = leftA;
    leftB = b.w * above + leftB;
    v[p] = leftB;
  }
  RowAlone(b, std::max(b.lo, a.hi), b.hi, v);
}

// Row `row` over cells first..last, going on from `left`, its cell left of first;
// returns the last cell formed (`left` when there is none).
double RowSpan(const LatticeRow& row, long first, long last, double left, LatticeCells& v) {
  for (long j = first; j <= last; ++j) {
    left = row.w * v[j + 1] + left;
    v[j + 1] = left;
  }
  return left;
}

// Four rows r = 0..3 as a wavefront: at step p, row r forms its cell p - r, so that
// four chains of additions overlap. Each cell reads the row above at the same place,
// formed one step before, and the cell to its left, formed by its own row one step
// before. The steps from innerFirst to innerLast find every row inside its band; the
// cells before them are formed row by row first, those after them row by row last,
// each row starting from 0 left of its band. Where no step finds all four inside,
// the rows go in two pairs.
using BlockRows = std::array<LatticeRow, 4>;

void RowBlock(const BlockRows& rows, LatticeCells& v) {
  const long innerFirst = rows[3].lo + 3;
  const long innerLast = rows[0].hi;
  if (innerFirst > innerLast) {
    RowPair(rows[0], rows[1], v);
    RowPair(rows[2], rows[3], v);
    return;
  }
  std::array<double, 4> left{};
  for (int r = 0; r < 4; ++r) left[r] = RowSpan(rows[r], rows[r].lo, innerFirst - r - 1, 0, v);
  double l0 = left[0], l1 = left[1], l2 = left[2], l3 = left[3];
  const double w0 = rows[0].w, w1 = rows[1].w, w2 = rows[2].w, w3 = rows[3].w;
  for (long p = innerFirst; p <= innerLast; ++p) {
    l0 = w0 * v[p + 1] + l0;
    v[p + 1] = l0;
    l1 = w1 * v[p] + l1;
    v[p] = l1;
    l2 = w2 * v[p - 1] + l2;
    v[p - 1] = l2;
    l3 = w3 * v[p - 2] + l3;
    v[p - 2] = l3;
  }
  left = {l0, l1, l2, l3};
  for (int r = 0; r < 4; ++r) RowSpan(rows[r], innerLast - r + 1, rows[r].hi, left[r], v);
}

}  // namespace

// v[j + 1] holds, for the current i, the probability that a path reaching (i, j) has
// kept inside the band. m n Dmax is a whole number up to rounding; with c one less, a
// point is inside when |i n - j m| <= c, every product of sizes formed in integers.
// Row i computes only its cells inside the band: a cell outside holds 0, and as the
// band's edges only move up from row to row, the one outside cell a row reads is
// cleared first (or started from 0 in a register). Rows go in blocks of four and
// pairs; every cell is formed as in a walk row by row.
// m and n lie between 1 and 500.
double SmirnovProb(int m, int n, double d) {
  const long c = std::lround(d * (m * n)) - 1;
  if (c < 0) return 0;  // no path keeps inside
  LatticeCells v{};
  for (int j = 0; j <= n; ++j) v[j + 1] = j * m <= c ? 1 : 0;
  int i = 1;
  for (; i + 3 <= m; i += 4) {
    RowBlock({RowOf(i, m, n, c), RowOf(i + 1, m, n, c), RowOf(i + 2, m, n, c), RowOf(i + 3, m, n, c)},
             v);
  }
  for (; i + 1 <= m; i += 2) RowPair(RowOf(i, m, n, c), RowOf(i + 1, m, n, c), v);
  if (i == m) {
    const LatticeRow last = RowOf(i, m, n, c);
    v[last.lo] = 0;
    RowAlone(last, last.lo, last.hi, v);
  }
  return 100 * v[n + 1];
}

}  // namespace torva
