// The Kruskal-Wallis test for three or more groups: H with its tie correction,
// classed by chi-square values or, for three small groups, by exact critical values.
#pragma once

#include <span>

#include "intake/records.h"

namespace torva {

// What the test finds for one variable.
struct KruskalWallisResult {
  TestResult h;                 // H and its class
  bool exactUnavailable = false;  // "Undef. ": no exact critical values (noteCriticalHUnavailable)
};

// KruskalWallisTest: the Kruskal-Wallis test (Kruskal and Wallis, 1952; Conover,
// Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.2) of k groups.
//   valueRanks: the value ranks of the valid values, pooled over the groups with
//     mid-ranks for ties, the groups one after another, each in entry order.
//   validCounts: the valid values of each group, k = validCounts.size() from 3 to 15,
//     each at least 1; they add up to valueRanks.size().
//   valueTieSum: the tie sum of the value ranking, sum of t^3 - t; 0 without ties.
// H = 12 sum(R_j^2 / n_j) / ((N + 1) N) - 3 (N + 1) from the rank sums R_j, divided by
// C = 1 - valueTieSum / ((N^2 - 1) N) with ties ("No test" when C is not above 0).
// Three groups of at most five values are classed by exact 5 % and 10 % values, the
// others by chi-square with k - 1 degrees of freedom.
KruskalWallisResult KruskalWallisTest(std::span<const double> valueRanks, std::span<const int> validCounts,
                                      double valueTieSum);

// ">95%  " above the 5 % value, else ">90%  " above the 10 % value, else "<90% ".
ClassText SmallSampleHClass(double H, double c5, double c10);

}  // namespace torva
