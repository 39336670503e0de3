// The scores of a permutation test of three or more groups, and its statistic from their
// group sums as the Kruskal-Wallis, squared-ranks and Van der Waerden tests form H, T2, T1.
#pragma once

#include <array>
#include <vector>

#include "core/records.h"

namespace torva {

enum class KSampleTest { KruskalWallis, SquaredRanks, VanDerWaerden };

// One test's scores (midranks for H, squared deviation midranks for T2, normal scores
// for T1) of the valid entries in entry order, the groups contiguous, with what its
// statistic needs beside the group sums. The permutation tests reassign these scores
// to groups of the same sizes; tieSum, sr4 and S2 do not change under reassignment.
// Limits: 2 <= k <= kMaxGroups, every size >= 1, the sizes adding up to N.
struct KSampleScores {
  KSampleTest test = KSampleTest::KruskalWallis;
  int k = 0;
  int N = 0;                  // the number of scores
  GroupCounts sizes{};        // valid entries per group, from 1
  std::vector<double> score;  // N of them, from 0
  double tieSum = 0;                        // of the values (H) or of the deviations (T2)
  double sr4 = 0;                           // T2 with tied deviations: sum of the ranks^4
  double S2 = 0;                            // T1: the variance of the scores
};

// KSampleStatistic: the statistic of the group sums sums[1..k] by KruskalWallisH,
// SquaredRanksT2 or VanDerWaerdenT1, formula and order of operations as the test has
// them, so that the observed arrangement gives back the printed statistic bit for bit.
// Where those give none (all values or ranks equal) the result is 0: such scores are
// never handed over, as the test is then not done.
double KSampleStatistic(const KSampleScores& scores, const GroupValues& sums);

// KSampleGroupSums: the group sums sums[1..k] of the scores as they stand, each summed
// in entry order; sums[0] and those above k are 0.
GroupValues KSampleGroupSums(const KSampleScores& scores);

// ReachingStatistic: the least statistic that counts as reaching the observed one in
// the permutation p-values: the observed less 1e-7 of its size, or of the null mean
// k - 1 when that is larger, so that rounding never drops an arrangement of the same
// value (whose statistic, formed from sums in another order, can differ in the last
// digits), a zero statistic included. The p-values are thus P(statistic >= observed)
// with a relative tolerance of 1e-7.
inline double ReachingStatistic(double observed, int k) {
  const double scale = observed > k - 1 ? observed : k - 1;
  return observed - 1e-7 * scale;
}

// KSampleQuadraticForm: each statistic is an increasing affine function of
// Q = sum(S_j^2 / n_j) for the given design (C, N, sr4, the mean score and S2 fixed);
// this is the Q at which it takes the value `statistic`, the inverse of that function.
// The exact enumeration compares Q in place of the statistic.
double KSampleQuadraticForm(const KSampleScores& scores, double statistic);

}  // namespace torva
