// Ranking of a column's valid entries in ascending order, with mid-ranks for
// ties and their tie sum; and the reset mode that clears the rank column.
#pragma once

#include <limits>

#include "core/records.h"

namespace torva {

// How a ranking ended.
enum class RankOutcome {
  Ranked,
  // A tie group of more than kMaxTieGroup members: its first kMaxTieGroup members in
  // entry order hold the group's first position as rank and are consumed, the groups
  // after it are not ranked, and tieSum holds the sum of the groups before it.
  TooManyTies,
};

// RankWithTies: mid-ranks with ties (Conover, Practical Nonparametric Statistics, 3rd
// ed., 1999, sec. 5.1), found by sorting the valid entries.
//   values: entries 1..entryCount; an entry is valid when strictly above validBound,
//     which is at or above kMissingMarker. Every ranked entry is overwritten with
//     kMissingMarker, so that it is never valid again.
//   ranks: receives the rank of every ranked entry; the others keep what they held.
//   tieSum: set to the sum of t^3 - t over the tie groups, 0 without ties.
//   resetFlag: 0 ranks; any other value sets ranks[1..entryCount] to 0 and does
//     nothing else.
//   N: the rank positions to fill, the valid entries as screening counted them.
// A group of t equal values starting at position k gets k + (t - 1) / 2 (-0 and +0 are
// equal; infinite and NaN entries are never ranked). The result is that of a repeated
// minimum search over the column, with N positions walked: when fewer than N entries
// are valid, the positions left over find nothing and rank nothing.
// Method and cost: one sort of the valid entries, distributed over 512 buckets of
// equal width and finished by insertion (pdqsort for a bucket of more than 16), then
// one walk over the tie groups; about entryCount log(entryCount) steps at worst, with
// no allocation.
RankOutcome RankWithTies(Column& values, Column& ranks, double& tieSum, int resetFlag, double validBound,
                         int entryCount, int N);

// The smallest and largest of the entries a ranking selects (above its validBound, and
// finite), for a caller that can find them while it fills the column.
struct RankRange {
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -std::numeric_limits<double>::infinity();
};

// Takes value into range. The lowest and highest change at only a few entries, so
// these tests are well predicted. An entry at or below validBound cannot raise the
// highest above a selected one, and an infinite or NaN one fails a test on each side.
inline void Widen(RankRange& range, double value, double validBound) {
  if (value > validBound && value < range.lowest) range.lowest = value;
  if (value > range.highest && value < std::numeric_limits<double>::infinity()) {
    range.highest = value;
  }
}

// RankWithTies's rank mode given the range of the entries it selects, as Widen finds it
// over values[1..entryCount]: the same results without a pass over the column to find
// the range. A range that is not theirs costs time and changes no result.
RankOutcome RankWithTiesInRange(Column& values, Column& ranks, double& tieSum, double validBound,
                                int entryCount, int N, const RankRange& range);

}  // namespace torva
