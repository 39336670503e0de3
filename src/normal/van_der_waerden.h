// The Van der Waerden normal-scores test for three or more groups: the value ranks
// become normal scores, and T1 is classed against chi-square values.
#pragma once

#include "intake/records.h"

namespace torva {

// Reads the value ranks in context.rankColumn (0 for a missing entry), N and
// validCount, and data.groupCount, groupStart, entryCount and variableNames[context.v].
// Replaces each rank by its normal score. Appends the normal-score block to companion
// when it is not null. A probability outside (0, 1) stops the program.
void VanDerWaerdenTest(const DataSet& data, VariableContext& context, CompanionSink* companion,
                       TestResult& result);

}  // namespace torva
