// The squared-ranks test for equal dispersion of three or more groups: T2 from the
// sums of squared deviation ranks, classed against chi-square values.
#pragma once

#include <span>

#include "core/records.h"

namespace torva {

// SquaredRanksKGroups: the squared-ranks test for equal variances of k groups
// (Conover, Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.3).
//   S: the sums of the squared deviation ranks of groups 1..k, k = S.size(), 3..15.
//   validCounts: the valid values of groups 1..k, each at least 1.
//   validTotal: N, the valid values of all groups.
//   sr4: the sum of the fourth powers of all deviation ranks (read only with ties).
//   deviationTieSum: the tie sum of the deviation ranking, 0 without ties.
// With A = sum(S_j^2 / n_j) and the mean squared rank m = (N + 1)(2N + 1) / 6,
// T2 = 30 (A - N m^2) / (N m (8N + 11)); with ties T2 = (N - 1)(A - B) / (sr4 - B),
// B = N mean(S)^2, and "No test" when sr4 - B is not above 0. Classed against
// chi-square with k - 1 degrees of freedom.
TestResult SquaredRanksKGroups(std::span<const double> S, std::span<const int> validCounts, int validTotal, double sr4,
                               double deviationTieSum);

}  // namespace torva
