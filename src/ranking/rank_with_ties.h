// Ranking of a column's valid entries in ascending order, with mid-ranks for
// ties and their tie sum; and the reset mode that clears the rank column.
#pragma once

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

}  // namespace torva
