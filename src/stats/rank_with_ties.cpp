// Ranking by one sort: the values are ordered (-0.0 and 0.0 are equal), and the tie
// groups are walked in ascending order from rank position 1. A group of c members
// starting at position k gets the mid-rank k + (c - 1) / 2 and adds c^3 - c to the tie
// sum.
//
// The sort first distributes the values over 512 buckets of equal width, in the
// values' order, and then sorts each bucket, mostly of one or two values, by insertion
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
#include <memory>

#include <boost/sort/pdqsort/pdqsort.hpp>

namespace torva {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr int kBucketBits = 9;
constexpr int kBuckets = 1 << kBucketBits;
constexpr int kFewEntries = 16;  // a bucket of more entries is sorted by pdqsort first

// A value as it is sorted: -0.0 is stored as 0.0 (x + 0.0 changes no other value), so
// that two values are equal exactly when their bits are.
struct Entry {
  double value;
  std::size_t index;
};

std::uint64_t Bits(const Entry& entry) { return std::bit_cast<std::uint64_t>(entry.value); }

// The smallest and largest finite values.
struct Range {
  double lowest = kInfinity;
  double highest = -kInfinity;
};

Range RangeOf(std::span<const double> values) {
  Range range;
  for (const double x : values) {
    if (x < range.lowest && x > -kInfinity) range.lowest = x;
    if (x > range.highest && x < kInfinity) range.highest = x;
  }
  return range;
}

// The buckets split the range of the values into equal parts, in the values' order:
// every step of the bucket's computation keeps the order of its operand (halving
// keeps the range finite), so that a larger value never lands in a lower bucket, and
// equal values (-0.0 and 0.0 too) land in the same one. A value outside the range
// goes to the first or the last bucket, which keeps the order too; a NaN goes to one
// more bucket after the last, so that it is never compared.
struct Buckets {
  double lowestHalf = 0;
  double scale = 0;
  int Of(double value) const {
    if (value != value) return kBuckets;
    const double at = (value * 0.5 - lowestHalf) * scale;
    if (!(at >= 0)) return 0;
    return at < kBuckets ? static_cast<int>(at) : kBuckets - 1;
  }
};

Buckets BucketsOf(const Range& range) {
  Buckets buckets;
  if (!(range.highest > range.lowest)) return buckets;  // one value or none: one bucket
  buckets.lowestHalf = range.lowest * 0.5;
  buckets.scale = kBuckets / (range.highest * 0.5 - buckets.lowestHalf);
  return buckets;
}

// The sorted entries in slots 1..n, slot k at rank position k; slot 0 holds a value
// below every other, where an insertion stops. The work arrays are left uninitialised:
// every slot is written before it is read.
using Slots = std::unique_ptr<Entry[]>;

// Insertion over buckets that follow each other in order: an entry not below the one
// before stays where it is, and one below walks down within its bucket; the value in
// slot 0 ends every walk.
void InsertionPass(Entry* sorted, std::size_t count) {
  for (std::size_t p = 2; p <= count; ++p) {
    if (!(sorted[p].value < sorted[p - 1].value)) continue;
    const Entry entry = sorted[p];
    std::size_t at = p;
    do {
      sorted[at] = sorted[at - 1];
      --at;
    } while (entry.value < sorted[at - 1].value);
    sorted[at] = entry;
  }
}

// The values ordered in slots 1..n, NaNs last in the values' order. Within a tie group
// the order is not kept.
Slots Sorted(std::span<const double> values) {
  const Buckets buckets = BucketsOf(RangeOf(values));
  const std::unique_ptr<std::uint16_t[]> bucketOf(new std::uint16_t[values.size()]);
  std::array<std::size_t, kBuckets + 1> end{};  // the count of each bucket, then where it ends
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int b = buckets.Of(values[i]);
    bucketOf[i] = static_cast<std::uint16_t>(b);
    ++end[b];
  }
  std::size_t largestBucket = 0;
  std::size_t sum = 1;
  for (std::size_t& bucketEnd : end) {  // each entry becomes where its bucket starts
    const std::size_t size = bucketEnd;
    largestBucket = std::max(largestBucket, size);
    bucketEnd = sum;
    sum += size;
  }
  Slots sorted(new Entry[values.size() + 1]);
  sorted[0] = {-kInfinity, 0};
  for (std::size_t i = 0; i < values.size(); ++i) sorted[end[bucketOf[i]]++] = {values[i] + 0.0, i};
  const std::size_t numbers = end[kBuckets - 1] - 1;
  const auto byValue = [](const Entry& x, const Entry& y) { return x.value < y.value; };
  for (int b = 0; largestBucket > kFewEntries && b < kBuckets; ++b) {
    const std::size_t first = b == 0 ? 1 : end[b - 1];
    if (end[b] - first <= kFewEntries) continue;
    boost::sort::pdqsort_branchless(sorted.get() + first, sorted.get() + end[b], byValue);
  }
  InsertionPass(sorted.get(), numbers);
  return sorted;
}

// Where the tie group of each of slots 1..n starts, and groupStart[n + 1] = n + 1.
// Whether a value equals the one before is as likely as not, so the walk takes no
// branch on it: equal values have equal bits, and the comparison of two whole numbers
// selects the start without a jump.
std::unique_ptr<std::size_t[]> GroupStarts(const Entry* sorted, std::size_t n) {
  std::unique_ptr<std::size_t[]> groupStart(new std::size_t[n + 2]);
  std::size_t s = 1;
  groupStart[1] = 1;
  for (std::size_t p = 2; p <= n; ++p) {
    s = Bits(sorted[p]) != Bits(sorted[p - 1]) ? p : s;
    groupStart[p] = s;
  }
  groupStart[n + 1] = n + 1;
  return groupStart;
}

}  // namespace

// Walking down, each member knows where its group ends. The group of slots s to e has
// the mid-rank (s + e) / 2, and each of its c members adds c^2 (less 1, taken once a
// member at the end), so that the group adds c^3 - c; the sum of whole numbers is
// exact in any order.
TieCounts RankWithTies(std::span<const double> values, std::span<double> ranks) {
  TieCounts result;
  if (values.empty() || ranks.size() != values.size()) return result;
  const std::size_t n = values.size();
  const Slots sorted = Sorted(values);
  const std::unique_ptr<std::size_t[]> groupStart = GroupStarts(sorted.get(), n);
  unsigned long long squares = 0;
  std::size_t largest = 0;
  std::size_t groupEnd = n;
  for (std::size_t p = n; p >= 1; --p) {
    const std::size_t s = groupStart[p];
    groupEnd = groupStart[p + 1] == s ? groupEnd : p;
    const std::size_t c = groupEnd - s + 1;
    ranks[sorted[p].index] = static_cast<double>(s + groupEnd) * 0.5;
    squares += static_cast<unsigned long long>(c) * c;
    largest = std::max(largest, c);
  }
  result.tieSum = static_cast<double>(squares - n);
  result.largestTie = static_cast<int>(largest);
  return result;
}

TieRanking RankWithTies(std::span<const double> values) {
  TieRanking result;
  result.ranks.resize(values.size());
  static_cast<TieCounts&>(result) = RankWithTies(values, result.ranks);
  return result;
}

}  // namespace torva
