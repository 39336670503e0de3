// The Van der Waerden normal-scores test for three or more groups: the value ranks
// become normal scores, and T1 is classed against chi-square values.
#pragma once

#include "core/records.h"

namespace torva {

// What the test finds for one variable.
struct VanDerWaerdenResult {
  TestResult t1;     // T1 and its class; "No test" when all scores are 0
  Column scores{};   // the normal score of each entry, 0 for a missing one
  // Some rank's probability R / (N + 1) lies outside (0, 1): the scores and the trace
  // stop at its first entry, and there is no T1.
  bool probabilityOutside = false;
};

// VanDerWaerdenTest: the Van der Waerden normal-scores test (van der Waerden, 1952;
// Conover, Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.10).
//   data: groupCount (3..15), groupStart, entryCount and variableNames[context.v].
//   context: N (the valid values, at least 2) and validCount per group.
//   valueRanks: the value ranks of entries 1..entryCount, 0 for a missing entry.
//   companion: receives the variable name, then per ranked entry in entry order the
//     record R, p, A, 0, entry; null for none.
// Each rank R gets the score A = z(R / (N + 1)), z the normal quantile of algorithm
// AS 111; T1 = sum over the groups of n_j * mean_j^2, divided by S^2 = sum(A^2) / (N - 1).
VanDerWaerdenResult VanDerWaerdenTest(const DataSet& data, const VariableContext& context,
                                      const Column& valueRanks, CompanionSink* companion);

}  // namespace torva
