// The Mann-Whitney U test for two groups: U and U' from the value ranks, then Z by
// the normal approximation, or the class from the exact small-sample tables.
#pragma once

#include "intake/records.h"

namespace torva {

// Reads the value ranks in context.rankColumn, valueTieSum, validCount[1..2], n_min,
// n_max, N and n1n2, and data.groupStart[2] and entryCount. Puts U and U' into
// context.groupWork[1] and [2] and Z with its class into result; raises
// notes.noteMannWhitneyUndefined when the tables were used.
void MannWhitneyTest(const DataSet& data, VariableContext& context, TestResult& result,
                     ReportNotes& notes);

}  // namespace torva
