// Selection in the matrix of differences, sorted along its rows and columns (Johnson and
// Mizoguchi 1978, SIAM J. Comput. 7): each rank's bracket of differences is narrowed by
// sweeps that count the differences up to a pivot, which every bracket then uses; the
// pivot is interpolated by rank between the bracket's ends, or halves the doubles between
// them where that did not pay. The sweeps walk the samples' distinct values. With few
// differences left they are taken out and selected.
#include "stats/sorted_differences.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace torva {
namespace {

// What a sweep finds of a pivot t: how many differences are not above t, the largest of
// them and the smallest difference above t.
struct Split {
  std::int64_t count = 0;
  double below = -HUGE_VAL;
  double above = HUGE_VAL;
};

// A sorted sample as its distinct values, so that equal values share their row or
// column of differences: before[d] of its values lie below value[d], before[size] is
// the sample's size.
struct Distinct {
  std::vector<double> value;
  std::vector<std::int64_t> before;
};

Distinct DistinctOf(std::span<const double> v) {
  Distinct d;
  d.value.reserve(v.size());
  d.before.reserve(v.size() + 1);
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0 && v[i] == v[i - 1]) continue;
    d.value.push_back(v[i]);
    d.before.push_back(static_cast<std::int64_t>(i));
  }
  d.before.push_back(static_cast<std::int64_t>(v.size()));
  return d;
}

// For each distinct x the differences from distinct y index j on are not above t, an
// index that only moves right as x grows.
Split SplitAt(const Distinct& x, const Distinct& y, double t) {
  Split s;
  const std::size_t n = y.value.size();
  const std::int64_t all = y.before[n];
  std::size_t j = 0;
  for (std::size_t i = 0; i < x.value.size(); ++i) {
    const double xi = x.value[i];
    while (j < n && xi - y.value[j] > t) ++j;
    s.count += (x.before[i + 1] - x.before[i]) * (all - y.before[j]);
    if (j < n) s.below = std::max(s.below, xi - y.value[j]);
    if (j > 0) s.above = std::min(s.above, xi - y.value[j - 1]);
  }
  return s;
}

// The differences from lo to hi hold the k-th and the next: below of all differences
// lie under lo (below < k), upTo are not above hi (upTo >= next); lo and hi are
// differences themselves.
struct Bracket {
  double lo = 0;
  double hi = 0;
  std::int64_t below = 0;
  std::int64_t upTo = 0;
  bool halve = false;  // the last interpolated pivot did not pay: halve next
  bool found = false;  // value and next set by a sweep
};

// Doubles mapped to unsigned integers in the same order, so that the doubles between
// two can be halved whatever their spread. -0 and +0 compare equal and share the key
// of +0: with a key of its own, -0 would be the middle of -4.9E-324 and +0 and not
// below +0, and the bracket would never narrow.
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

std::uint64_t OrderKey(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  return (bits & kSignBit) != 0 ? ~bits + 1 : bits | kSignBit;
}

double FromOrderKey(std::uint64_t key) {
  return std::bit_cast<double>((key & kSignBit) != 0 ? key & ~kSignBit : ~(key - 1));
}

// A pivot lo <= t < hi of a bracket with lo < hi: where the rank margin past the wanted
// two, on the side with more differences left, would lie were the differences spread
// evenly from lo to hi; or the middle of the doubles from lo to hi, whose key lies at
// or above lo's and below hi's, the keys being strictly in the doubles' order.
double Pivot(const Bracket& b, std::int64_t k, std::int64_t next, std::int64_t margin) {
  if (!b.halve) {
    const std::int64_t aim = b.upTo - next > k - 1 - b.below ? next + margin : k - 1 - margin;
    const std::int64_t rank = std::clamp(aim, b.below, b.upTo - 1);
    const double share = static_cast<double>(rank - b.below) / static_cast<double>(b.upTo - b.below);
    const double t = b.lo + (b.hi - b.lo) * share;
    if (t >= b.lo && t < b.hi) return t;
  }
  const std::uint64_t a = OrderKey(b.lo);
  return FromOrderKey(a + (OrderKey(b.hi) - a) / 2);
}

// What the sweep at t tells a bracket that holds t: the side of t the two lie on, or
// both when exactly k differences are not above t.
void Narrow(double t, const Split& s, std::int64_t next, Bracket& b, KthDifference& w) {
  if (b.found || !(b.lo <= t && t < b.hi)) return;
  if (s.count >= next) {
    b.hi = s.below;
    b.upTo = s.count;
  } else if (s.count < w.k) {
    b.lo = s.above;
    b.below = s.count;
  } else {
    w.value = s.below;
    w.next = s.above;
    b.found = true;
  }
}

// Whether a bracket is worth another sweep: more than a few differences left, and
// neither found nor all equal.
bool Open(const Bracket& b, std::int64_t few) { return !b.found && b.lo < b.hi && b.upTo - b.below > few; }

// The differences from lo to hi, row by row between the two boundaries, each as often
// as it occurs.
void TakeOut(const Distinct& x, const Distinct& y, const Bracket& b, std::vector<double>& between) {
  const std::size_t n = y.value.size();
  std::size_t upToHi = 0;   // the first distinct y index with x - y <= hi
  std::size_t belowLo = 0;  // the first with x - y < lo
  for (std::size_t i = 0; i < x.value.size(); ++i) {
    const double xi = x.value[i];
    while (upToHi < n && xi - y.value[upToHi] > b.hi) ++upToHi;
    while (belowLo < n && xi - y.value[belowLo] >= b.lo) ++belowLo;
    const std::int64_t times = x.before[i + 1] - x.before[i];
    for (std::size_t j = upToHi; j < belowLo; ++j) {
      between.insert(between.end(), static_cast<std::size_t>(times * (y.before[j + 1] - y.before[j])),
                     xi - y.value[j]);
    }
  }
}

void Finish(const Distinct& x, const Distinct& y, const Bracket& b, std::int64_t next,
            std::vector<double>& between, KthDifference& w) {
  if (!b.found && b.lo == b.hi) {
    w.value = b.lo;
    w.next = b.lo;
  } else if (!b.found) {
    between.clear();
    TakeOut(x, y, b, between);
    const auto nth = between.begin() + (w.k - b.below - 1);
    std::nth_element(between.begin(), nth, between.end());
    w.value = *nth;
    w.next = next == w.k ? *nth : *std::min_element(nth + 1, between.end());
  }
  w.value += 0.0;  // no -0
  w.next += 0.0;
}

}  // namespace

void SelectDifferences(std::span<const double> x, std::span<const double> y, std::span<KthDifference> wanted) {
  const auto mn = static_cast<std::int64_t>(x.size() * y.size());
  // Taking the differences out and selecting among them costs a few sweeps: they are
  // taken out only when few are left, which with ties is seldom, as the sweeps find the
  // equal ones; few is also the margin by rank the pivots aim past the wanted two.
  const auto few = static_cast<std::int64_t>(x.size() + y.size()) / 16;
  const std::size_t count = wanted.size();
  const Distinct xs = DistinctOf(x);
  const Distinct ys = DistinctOf(y);
  std::array<Bracket, kMostDifferenceRanks> brackets;
  std::array<std::int64_t, kMostDifferenceRanks> next{};
  for (std::size_t r = 0; r < count; ++r) {
    brackets[r] = {x.front() - y.back(), x.back() - y.front(), 0, mn};
    next[r] = std::min(wanted[r].k + 1, mn);
  }
  // Each sweep's pivot lies in the widest open bracket, lo <= t < hi, and narrows it
  // strictly: hi falls to a difference at or below t, lo rises to one above t, or the
  // two are found. An interpolated pivot that keeps more than three quarters of the
  // differences is followed by a halving, which keeps at most half of the bracket's
  // keys; so at least every second sweep of a bracket cuts its differences by a quarter
  // or its keys by half, and the loop ends within about 2 (64 + log(mn) / log(4/3))
  // sweeps for each rank.
  while (true) {
    std::size_t widest = count;
    for (std::size_t r = 0; r < count; ++r) {
      if (!Open(brackets[r], few)) continue;
      const Bracket& b = brackets[r];
      if (widest == count || b.upTo - b.below > brackets[widest].upTo - brackets[widest].below) widest = r;
    }
    if (widest == count) break;
    Bracket& b = brackets[widest];
    const std::int64_t before = b.upTo - b.below;
    const bool halved = b.halve;
    const double t = Pivot(b, wanted[widest].k, next[widest], few);
    const Split s = SplitAt(xs, ys, t);
    for (std::size_t r = 0; r < count; ++r) Narrow(t, s, next[r], brackets[r], wanted[r]);
    b.halve = !halved && 4 * (b.upTo - b.below) > 3 * before;
  }
  std::vector<double> between;
  for (std::size_t r = 0; r < count; ++r) Finish(xs, ys, brackets[r], next[r], between, wanted[r]);
}

}  // namespace torva
