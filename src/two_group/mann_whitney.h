// The Mann-Whitney U test for two groups: U and U' from the value ranks, then Z by
// the normal approximation, or the class from the exact small-sample tables.
#pragma once

#include <span>

#include "core/records.h"

namespace torva {

// What the test finds for one variable.
struct MannWhitneyResult {
  TestResult z;             // Z and its class; Z is kUndefinedZ when it is not formed
  double U = 0;             // n1 n2 + n1 (n1 + 1) / 2 - R1
  double Uprime = 0;        // n1 n2 + n2 (n2 + 1) / 2 - R2
  bool tablesUsed = false;  // the exact tables gave the class: noteMannWhitneyUndefined
};

// MannWhitneyTest: the Mann-Whitney U test (Mann and Whitney, 1947; Siegel, 1956,
// ch. 6) of two independent groups.
//   ranks1, ranks2: the value ranks of the entries of group 1 and of group 2 in entry
//     order, pooled over both groups with mid-ranks for ties; a missing entry holds 0.
//     Any length.
//   n1, n2: the valid entries of each group, both at least 1.
//   valueTieSum: the tie sum of the value ranking, sum of t^3 - t; 0 without ties.
// With more than 20 valid values in the larger group, Z = |U - n1 n2 / 2| / sigma
// (no continuity correction), sigma^2 = (N + 1) n1 n2 / 12, or with ties
// n1 n2 ((N^3 - N) / 12 - T) / ((N - 1) N) with T the tie sum over 12; all values
// equal gives Z = kUndefinedZ and "No test". Otherwise the smaller of U and U' is
// classed by the exact tables (sizes up to 20 by 20), Z = kUndefinedZ.
MannWhitneyResult MannWhitneyTest(std::span<const double> ranks1, std::span<const double> ranks2, int n1,
                                  int n2, double valueTieSum);

}  // namespace torva
