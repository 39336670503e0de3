// The squared-ranks test for equal dispersion of three or more groups: T2 from the
// sums of squared deviation ranks, classed against chi-square values.
#pragma once

#include "intake/records.h"

namespace torva {

// Reads context.groupWork[1..k] (the sums S_j), validCount[1..k], N, sr4 and
// deviationTieSum.
TestResult SquaredRanksKGroups(int k, const VariableContext& context);

}  // namespace torva
