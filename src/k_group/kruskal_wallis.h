// The Kruskal-Wallis test for three or more groups: H with its tie correction,
// classed by chi-square values or, for three small groups, by exact critical values.
#pragma once

#include "core/records.h"

namespace torva {

// What the test finds for one variable.
struct KruskalWallisResult {
  TestResult h;                 // H and its class
  bool exactUnavailable = false;  // "Undef. ": no exact critical values (noteCriticalHUnavailable)
};

// KruskalWallisTest: the Kruskal-Wallis test (Kruskal and Wallis, 1952; Conover,
// Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.2) of k groups.
//   data: groupCount k (3..15) and groupStart.
//   context: N, validCount, n_min, n_max and valueTieSum of the value ranking.
//   valueRanks: the value ranks of the entries, 0 for a missing entry.
// H = 12 sum(R_j^2 / n_j) / ((N + 1) N) - 3 (N + 1) from the rank sums R_j, divided by
// C = 1 - valueTieSum / ((N^2 - 1) N) with ties ("No test" when C is not above 0).
// Three groups of at most five values are classed by exact 5 % and 10 % values, the
// others by chi-square with k - 1 degrees of freedom.
KruskalWallisResult KruskalWallisTest(const DataSet& data, const VariableContext& context,
                                      const Column& valueRanks);

// ">95%  " above the 5 % value, else ">90%  " above the 10 % value, else "<90% ".
ClassText SmallSampleHClass(double H, double c5, double c10);

}  // namespace torva
