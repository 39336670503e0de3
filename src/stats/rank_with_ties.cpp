// Ranking by one sort: the valid entries are ordered by value (-0.0 and 0.0 are
// equal), and the tie groups are walked in ascending order from rank position 1. A
// group of c members starting at position k gets the mid-rank k + (c - 1) / 2, adds
// c^3 - c to the tie sum, and its entries are consumed. This gives exactly the
// results of a repeated minimum search over the column (N positions walked, a search
// finding nothing still taking a position, the stop at the 201st member of a group in
// entry order after the first 200 are ranked) at the cost of one sort instead of
// entryCount comparisons a position.
//
// The sort first distributes the entries over 512 buckets of equal width, in the
// values' order, and then sorts each bucket, mostly of one or two entries, by insertion
// (a larger one by pdqsort): comparisons of unpredictable outcome are what a sort of a
// few hundred values spends its time on, and the distribution makes none. The walk
// over the groups takes no branch on whether neighbours are equal either: it finds
// each group's start going up and its end coming down.
#include "stats/rank_with_ties.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include <boost/sort/pdqsort/pdqsort.hpp>


namespace torva {
namespace {

// A minimum search starts above every value, so values of any size are ranked; the
// file checks keep every value finite, and an infinite or NaN entry is never ranked.
constexpr double kNoneLeft = std::numeric_limits<double>::infinity();

constexpr int kBucketBits = 9;
constexpr int kBuckets = 1 << kBucketBits;
constexpr int kFewEntries = 16;  // a bucket of more entries is sorted by pdqsort first

// A value as it is sorted: -0.0 is stored as 0.0 (x + 0.0 changes no other value), so
// that two values are equal exactly when their bits are.
struct Entry {
  double value;
  int index;
};

std::uint64_t Bits(const Entry& entry) { return std::bit_cast<std::uint64_t>(entry.value); }

// The sorted entries in slots 1..count, slot k at rank position k; slot 0 holds a
// value below every other, where an insertion stops.
using Slots = std::array<Entry, kMaxEntries + 2>;

bool Selectable(double value, double validBound) {
  return value > validBound && value < kNoneLeft;
}

// The buckets split the range of the values into equal parts, in the values' order:
// every step of the bucket's computation keeps the order of its operand (halving
// keeps the range finite), so that a larger value never lands in a lower bucket, and
// equal values (-0.0 and 0.0 too) land in the same one. A value outside the range
// goes to the first or the last bucket, which keeps the order too.
struct Buckets {
  double lowestHalf = 0;
  double scale = 0;
  int Of(double value) const {
    const double at = (value * 0.5 - lowestHalf) * scale;
    if (!(at >= 0)) return 0;
    return at < kBuckets ? static_cast<int>(at) : kBuckets - 1;
  }
};

Buckets BucketsOf(const RankRange& range) {
  Buckets buckets;
  if (!(range.highest > range.lowest)) return buckets;  // one value or none: one bucket
  buckets.lowestHalf = range.lowest * 0.5;
  buckets.scale = kBuckets / (range.highest * 0.5 - buckets.lowestHalf);
  return buckets;
}

// Insertion over buckets that follow each other in order: an entry not below the one
// before stays where it is, and one below walks down within its bucket; the value in
// slot 0 ends every walk.
void InsertionPass(Slots& sorted, int count) {
  for (int p = 2; p <= count; ++p) {
    if (!(sorted[p].value < sorted[p - 1].value)) continue;
    const Entry entry = sorted[p];
    int at = p;
    do {
      sorted[at] = sorted[at - 1];
      --at;
    } while (entry.value < sorted[at - 1].value);
    sorted[at] = entry;
  }
}

// The entries of values[1..entryCount] that a minimum search can select, ordered by
// value in slots 1..count; returns the count, and in largestBucket the most entries
// that share a bucket (a tie group never spans two). Within a tie group the order is
// not kept. The entries that cannot be selected go to one more bucket after the last,
// beyond the count, so that the distribution takes no branch on them.
int SortedValid(const Column& values, int entryCount, double validBound, const RankRange& range,
                Slots& sorted, int& largestBucket) {
  const Buckets buckets = BucketsOf(range);
  std::array<std::uint16_t, kMaxEntries + 1> bucketOf;
  std::array<int, kBuckets + 1> end{};  // the count of each bucket, then where it ends
  for (int i = 1; i <= entryCount; ++i) {
    const int b = Selectable(values[i], validBound) ? buckets.Of(values[i]) : kBuckets;
    bucketOf[i] = static_cast<std::uint16_t>(b);
    ++end[b];
  }
  int sum = 1;
  for (int b = 0; b < kBuckets; ++b) {  // end[b] becomes where bucket b starts
    const int size = end[b];
    largestBucket = std::max(largestBucket, size);
    end[b] = sum;
    sum += size;
  }
  end[kBuckets] = sum;
  sorted[0] = {-kNoneLeft, 0};
  for (int i = 1; i <= entryCount; ++i) sorted[end[bucketOf[i]]++] = {values[i] + 0.0, i};
  const int count = end[kBuckets - 1] - 1;
  const auto byValue = [](const Entry& x, const Entry& y) { return x.value < y.value; };
  for (int b = 0; largestBucket > kFewEntries && b < kBuckets; ++b) {
    const int first = b == 0 ? 1 : end[b - 1];
    if (end[b] - first <= kFewEntries) continue;
    boost::sort::pdqsort_branchless(sorted.begin() + first, sorted.begin() + end[b], byValue);
  }
  InsertionPass(sorted, count);
  return count;
}

// Where the tie group of each of slots 1..count starts, in groupStart, and
// groupStart[count + 1] = count + 1. Whether a value equals the one before is as
// likely as not, so the walk takes no branch on it: equal values have equal bits, and
// the comparison of two whole numbers selects the start without a jump.
using Positions = std::array<int, kMaxEntries + 2>;

void GroupStarts(const Slots& sorted, int count, Positions& groupStart) {
  int s = 1;
  groupStart[1] = 1;
  for (int p = 2; p <= count; ++p) {
    s = Bits(sorted[p]) != Bits(sorted[p - 1]) ? p : s;
    groupStart[p] = s;
  }
  groupStart[count + 1] = count + 1;
}

// The start of the first group of more than 200 members among slots 1..count, or
// count + 1 when there is none.
int LongGroupStart(const Positions& groupStart, int count) {
  for (int p = 1; p <= count; ++p) {
    if (p - groupStart[p] >= kMaxTieGroup) return groupStart[p];
  }
  return count + 1;
}

// Ranks the groups of slots 1..count, each member at its group's mid-rank, and returns
// the tie sum. Walking down, each member knows where its group ends. The group of
// slots s to e has the mid-rank (s + e) / 2, a half or whole number held exactly, and
// each of its c members adds c^2 (less 1, taken once a member at the end), so that the
// group adds c^3 - c; the sum of whole numbers is exact in any order.
double RankGroups(const Slots& sorted, const Positions& groupStart, int count, Column& values,
                  Column& ranks) {
  long long squares = 0;
  int groupEnd = count;
  for (int p = count; p >= 1; --p) {
    const int s = groupStart[p];
    groupEnd = groupStart[p + 1] == s ? groupEnd : p;
    const long long c = groupEnd - s + 1;
    const int i = sorted[p].index;
    ranks[i] = (s + groupEnd) * 0.5;
    values[i] = kMissingMarker;
    squares += c * c;
  }
  return static_cast<double>(squares - count);
}

// The group of more than 200 members starting at slot first, before slot last + 1:
// the first 200 in entry order are ranked at position first and consumed; the 201st
// ends the ranking.
void RankLongGroup(Slots& sorted, int first, int last, Column& values,
                                Column& ranks) {
  int end = first;
  while (end <= last && sorted[end].value == sorted[first].value) ++end;
  std::sort(sorted.begin() + first, sorted.begin() + end,
            [](const Entry& a, const Entry& b) { return a.index < b.index; });
  for (int member = 0; member < kMaxTieGroup; ++member) {
    const int i = sorted[first + member].index;
    ranks[i] = first;
    values[i] = kMissingMarker;
  }
}

void ResetRanks(Column& ranks, int entryCount) {
  for (int i = 1; i <= entryCount; ++i) ranks[i] = 0;
}
}  // namespace

RankOutcome RankWithTies(Column& values, Column& ranks, double& tieSum, int resetFlag, double validBound,
                         int entryCount, int N) {
  if (resetFlag != 0) {
    ResetRanks(ranks, entryCount);
    return RankOutcome::Ranked;
  }
  RankRange range;
  for (int i = 1; i <= entryCount; ++i) Widen(range, values[i], validBound);
  return RankWithTiesInRange(values, ranks, tieSum, validBound, entryCount, N, range);
}

RankOutcome RankWithTiesInRange(Column& values, Column& ranks, double& tieSum, double validBound,
                                int entryCount, int N, const RankRange& range) {
  Slots sorted;
  int largestBucket = 0;
  const int count = SortedValid(values, entryCount, validBound, range, sorted, largestBucket);
  // The groups starting within the N positions are ranked, the last one whole.
  int ranked = std::clamp(N, 0, count);
  while (ranked > 0 && ranked < count && sorted[ranked + 1].value == sorted[ranked].value) {
    ++ranked;
  }
  Positions groupStart;
  GroupStarts(sorted, ranked, groupStart);
  const int longFirst =
      largestBucket > kMaxTieGroup ? LongGroupStart(groupStart, ranked) : ranked + 1;
  tieSum = RankGroups(sorted, groupStart, longFirst - 1, values, ranks);
  if (longFirst > ranked) return RankOutcome::Ranked;
  RankLongGroup(sorted, longFirst, ranked, values, ranks);
  return RankOutcome::TooManyTies;
}

}  // namespace torva
