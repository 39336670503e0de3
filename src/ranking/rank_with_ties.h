// Ranking of a column's valid entries in ascending order, with mid-ranks for
// ties and their tie sum; and the reset mode that clears the rank column.
#pragma once

#include <limits>

#include "intake/records.h"

namespace torva {

// Rank mode (resetFlag 0): ranks the entries of values[1..entryCount] strictly above
// validBound over N rank positions, writes the ranks into ranks, overwrites every
// ranked entry of values with kMissingMarker and sets tieSum to the sum of t^3 - t.
// Reset mode (any other resetFlag): sets ranks[1..entryCount] to 0, nothing else.
// More than 200 equal values stop the program. validBound is at or above
// kMissingMarker, so that a consumed entry is never valid again.
void RankWithTies(Column& values, Column& ranks, double& tieSum, int resetFlag,
                  double validBound, int entryCount, int N);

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
void RankWithTiesInRange(Column& values, Column& ranks, double& tieSum, double validBound,
                         int entryCount, int N, const RankRange& range);

}  // namespace torva
