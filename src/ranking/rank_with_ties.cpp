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
#include "ranking/rank_with_ties.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include <boost/sort/insert_sort/insert_sort.hpp>
#include <boost/sort/pdqsort/pdqsort.hpp>

#include "platform/fatal_stop.h"

namespace torva {
namespace {

// A minimum search starts above every value, so values of any size are ranked; the
// file checks keep every value finite, and an infinite or NaN entry is never ranked.
constexpr double kNoneLeft = std::numeric_limits<double>::infinity();

constexpr int kBucketBits = 9;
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
// value; returns how many there are. Within a tie group the order is not kept. The
// entries that cannot be selected go to one more bucket after the last, beyond the
// count, so that the distribution takes no branch on them.
int SortedValid(const Column& values, int entryCount, double validBound, Entries& sorted) {
  const Buckets buckets = BucketsOf(values, entryCount, validBound);
  std::array<std::uint16_t, kMaxEntries + 1> bucketOf;
  std::array<int, kBuckets + 1> end{};  // the count of each bucket, then where it ends
  for (int i = 1; i <= entryCount; ++i) {
    const int b = Selectable(values[i], validBound) ? buckets.Of(values[i]) : kBuckets;
    bucketOf[i] = static_cast<std::uint16_t>(b);
    ++end[b];
  }
  int largest = 0;
  int sum = 0;
  for (int b = 0; b <= kBuckets; ++b) {  // end[b] becomes where bucket b starts
    largest = std::max(largest, end[b]);
    const int size = end[b];
    end[b] = sum;
    sum += size;
  }
  for (int i = 1; i <= entryCount; ++i) sorted[end[bucketOf[i]]++] = {values[i], i};
  const int count = end[kBuckets - 1];
  const auto byValue = [](const Entry& x, const Entry& y) { return x.value < y.value; };
  for (int b = 0; largest > kFewEntries && b < kBuckets; ++b) {
    const int first = b == 0 ? 0 : end[b - 1];
    if (end[b] - first <= kFewEntries) continue;
    boost::sort::pdqsort_branchless(sorted.begin() + first, sorted.begin() + end[b], byValue);
  }
  // The buckets follow each other in order: one insertion pass over them all moves each
  // entry only within its bucket, and finds a larger bucket already sorted.
  boost::sort::insert_sort(sorted.begin(), sorted.begin() + count, byValue);
  return count;
}

// Where the tie group of each of sorted[0..count - 1] starts, in groupStart, and
// groupStart[count] = count; returns the start of the first group of more than 200
// members, or count when there is none. Whether a value equals the one before is
// as likely as not, so the walk takes no branch on it: the flag selects by arithmetic.
using Positions = std::array<int, kMaxEntries + 1>;

int GroupStarts(const Entries& sorted, int count, Positions& groupStart) {
  int s = 0;
  int longest = 0;  // the most members after a group's first
  for (int p = 0; p < count; ++p) {
    const int parted = p == 0 || sorted[p].value != sorted[p - 1].value;
    s += (p - s) * parted;
    groupStart[p] = s;
    longest = std::max(longest, p - s);
  }
  groupStart[count] = count;
  if (longest < kMaxTieGroup) return count;
  int p = 0;
  while (p - groupStart[p] < kMaxTieGroup) ++p;
  return groupStart[p];
}

// Ranks the groups of sorted[0..count - 1], each member at its group's mid-rank, and
// returns the tie sum. Walking down, each member knows where its group ends; the sum
// of the whole numbers c^3 - c is exact in any order.
double RankGroups(const Entries& sorted, const Positions& groupStart, int count, Column& values,
                  Column& ranks) {
  long long tieSum = 0;
  int groupEnd = count - 1;
  for (int p = count - 1; p >= 0; --p) {
    const int s = groupStart[p];
    groupEnd = groupStart[p + 1] == s ? groupEnd : p;
    const int c = groupEnd - s + 1;
    const int i = sorted[p].index;
    ranks[i] = (s + 1) + (c - 1) * 0.5;
    values[i] = kMissingMarker;
    tieSum += (p == s) * (c * c * c - c);
  }
  return static_cast<double>(tieSum);
}

// The group of more than 200 members starting at sorted[first], before `count`: the
// first 200 in entry order are ranked at position first + 1 and consumed, and the
// 201st stops the program.
[[noreturn]] void RankLongGroup(Entries& sorted, int first, int count, Column& values,
                                Column& ranks) {
  int last = first;
  while (last < count && sorted[last].value == sorted[first].value) ++last;
  std::sort(sorted.begin() + first, sorted.begin() + last,
            [](const Entry& a, const Entry& b) { return a.index < b.index; });
  const int k = first + 1;
  for (int member = 0; member < kMaxTieGroup; ++member) {
    const int i = sorted[first + member].index;
    ranks[i] = k;
    values[i] = kMissingMarker;
  }
  FatalStop({"Number of ties > 200; the declared size of array",
             "Ntie%: the program must be recompiled."},
            kFatalCondition);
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
  // The groups starting within the N positions are ranked, the last one whole.
  int ranked = std::clamp(N, 0, count);
  while (ranked > 0 && ranked < count && sorted[ranked].value == sorted[ranked - 1].value) ++ranked;
  Positions groupStart;
  const int longFirst = GroupStarts(sorted, ranked, groupStart);
  tieSum = RankGroups(sorted, groupStart, longFirst, values, ranks);
  if (longFirst < ranked) RankLongGroup(sorted, longFirst, ranked, values, ranks);
}

}  // namespace torva
