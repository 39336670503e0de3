// Ranking by one sort: the valid entries are ordered by value (-0.0 and 0.0 are
// equal), and the tie groups are walked in ascending order from rank position 1. A
// group of c members starting at position k gets the mid-rank k + (c - 1) / 2, adds
// c^3 - c to the tie sum, and its entries are consumed. This gives exactly the
// results of a repeated minimum search over the column (N positions walked, a search
// finding nothing still taking a position, the stop at the 201st member of a group in
// entry order after the first 200 are ranked) at the cost of one sort instead of
// entryCount comparisons a position.
//
// The sort first distributes the entries over 256 buckets of equal width, in the
// values' order, and then sorts each bucket, mostly of a few entries, by insertion (a
// larger one by pdqsort): comparisons of unpredictable outcome are what a sort of a
// few hundred values spends its time on, and the distribution makes none.
#include "ranking/rank_with_ties.h"

#include <algorithm>
#include <array>
#include <limits>

#include <boost/sort/insert_sort/insert_sort.hpp>
#include <boost/sort/pdqsort/pdqsort.hpp>

#include "platform/fatal_stop.h"

namespace torva {
namespace {

// A minimum search starts above every value, so values of any size are ranked; the
// file checks keep every value finite, and an infinite or NaN entry is never ranked.
constexpr double kNoneLeft = std::numeric_limits<double>::infinity();

constexpr int kBucketBits = 8;
constexpr int kBuckets = 1 << kBucketBits;
constexpr int kFewEntries = 16;  // a bucket of more entries is sorted by pdqsort first

struct Entry {
  double value;
  int index;
};

using Entries = std::array<Entry, kMaxEntries>;

bool Selectable(double value, double validBound) {
  return value > validBound && value < kNoneLeft;
}

// The buckets split the range of the values into equal parts, in the values' order:
// every step of the bucket's computation keeps the order of its operand (halving
// keeps the range finite), so that a larger value never lands in a lower bucket, and
// equal values (-0.0 and 0.0 too) land in the same one.
struct Buckets {
  double lowestHalf = 0;
  double scale = 0;
  int Of(double value) const {
    const double at = (value * 0.5 - lowestHalf) * scale;
    return at < kBuckets ? static_cast<int>(at) : kBuckets - 1;
  }
};

Buckets BucketsOf(const Column& values, int entryCount, double validBound) {
  double lowest = kNoneLeft;
  double highest = -kNoneLeft;
  for (int i = 1; i <= entryCount; ++i) {
    if (!Selectable(values[i], validBound)) continue;
    lowest = std::min(lowest, values[i]);
    highest = std::max(highest, values[i]);
  }
  Buckets buckets;
  if (!(highest > lowest)) return buckets;  // one value or none: one bucket
  buckets.lowestHalf = lowest * 0.5;
  buckets.scale = kBuckets / (highest * 0.5 - buckets.lowestHalf);
  return buckets;
}

// The entries of values[1..entryCount] that a minimum search can select, ordered by
// value; returns how many there are. Within a tie group the order is not kept.
int SortedValid(const Column& values, int entryCount, double validBound, Entries& sorted) {
  const Buckets buckets = BucketsOf(values, entryCount, validBound);
  std::array<int, kBuckets + 1> start{};  // start[b + 1] counts bucket b, then adds up
  for (int i = 1; i <= entryCount; ++i) {
    if (Selectable(values[i], validBound)) ++start[buckets.Of(values[i]) + 1];
  }
  for (int b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
  std::array<int, kBuckets> place;
  std::copy(start.begin(), start.end() - 1, place.begin());
  for (int i = 1; i <= entryCount; ++i) {
    if (!Selectable(values[i], validBound)) continue;
    sorted[place[buckets.Of(values[i])]++] = {values[i], i};
  }
  const auto byValue = [](const Entry& x, const Entry& y) { return x.value < y.value; };
  for (int b = 0; b < kBuckets; ++b) {
    if (start[b + 1] - start[b] <= kFewEntries) continue;
    boost::sort::pdqsort_branchless(sorted.begin() + start[b], sorted.begin() + start[b + 1], byValue);
  }
  // The buckets follow each other in order: one insertion pass over them all moves each
  // entry only within its bucket, and finds a larger bucket already sorted.
  boost::sort::insert_sort(sorted.begin(), sorted.begin() + start[kBuckets], byValue);
  return start[kBuckets];
}

// Ranks the members sorted[first..first + c - 1] of one tie group at position k. Their
// order shows only where more than 200 members stop the program after ranking the
// first 200 in entry order; only then are they put in that order.
void RankGroup(Entries& sorted, int first, int c, int k, Column& values, Column& ranks) {
  if (c > kMaxTieGroup) {
    std::sort(sorted.begin() + first, sorted.begin() + first + c,
              [](const Entry& a, const Entry& b) { return a.index < b.index; });
  }
  for (int member = 0; member < c; ++member) {
    if (member == kMaxTieGroup) {
      FatalStop({"Number of ties > 200; the declared size of array",
                 "Ntie%: the program must be recompiled."},
                kFatalCondition);
    }
    const int i = sorted[first + member].index;
    ranks[i] = k;
    values[i] = kMissingMarker;
  }
  if (c < 2) return;
  for (int member = 0; member < c; ++member) {
    const int i = sorted[first + member].index;
    ranks[i] = ranks[i] + (c - 1) * 0.5;
  }
}

void ResetRanks(Column& ranks, int entryCount) {
  for (int i = 1; i <= entryCount; ++i) ranks[i] = 0;
}

}  // namespace

void RankWithTies(Column& values, Column& ranks, double& tieSum, int resetFlag,
                  double validBound, int entryCount, int N) {
  if (resetFlag != 0) {
    ResetRanks(ranks, entryCount);
    return;
  }
  Entries sorted;
  const int count = SortedValid(values, entryCount, validBound, sorted);
  tieSum = 0;
  int k = 1;  // the rank position where the next group starts
  for (int first = 0; first < count && k <= N;) {
    int c = 1;
    while (first + c < count && sorted[first + c].value == sorted[first].value) ++c;
    RankGroup(sorted, first, c, k, values, ranks);
    if (c >= 2) tieSum = tieSum + (c * c * c - c);
    first += c;
    k += c;
  }
}

}  // namespace torva
