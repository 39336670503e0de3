// The Kruskal-Wallis test for three or more groups: H with its tie correction,
// classed by chi-square values or, for three small groups, by exact critical values.
#pragma once

#include "intake/records.h"

namespace torva {

// Reads the value ranks in context.rankColumn, valueTieSum, N, validCount, n_min and
// n_max, and data.groupCount, groupStart. Raises notes.noteCriticalHUnavailable for
// the class "Undef. ".
void KruskalWallisTest(const DataSet& data, const VariableContext& context, TestResult& result,
                       ReportNotes& notes);

// ">95%  " above the 5 % value, else ">90%  " above the 10 % value, else "<90% ".
ClassText SmallSampleHClass(double H, double c5, double c10);

}  // namespace torva
