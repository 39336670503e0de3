// The scores of a permutation test of three or more groups, and its statistic from their
// group sums as the Kruskal-Wallis, squared-ranks and Van der Waerden tests form H, T2, T1.
#pragma once

#include <array>
#include <vector>

#include "intake/records.h"

namespace torva {

enum class KSampleTest { KruskalWallis, SquaredRanks, VanDerWaerden };

// One test's scores (midranks for H, squared deviation midranks for T2, normal scores
// for T1) of the valid entries in entry order, the groups contiguous, with what its
// statistic needs beside the group sums.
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

// The statistic of the group sums sums[1..k], formula and order of operations as the
// test has them.
double KSampleStatistic(const KSampleScores& scores, const GroupValues& sums);

// The group sums of the scores as they stand, in entry order.
GroupValues KSampleGroupSums(const KSampleScores& scores);

// The least statistic that reaches the observed one: the observed less 1e-7 of its
// size, or of the null mean k - 1 when that is larger, so that rounding never drops an
// arrangement of the same value, a zero statistic included.
inline double ReachingStatistic(double observed, int k) {
  const double scale = observed > k - 1 ? observed : k - 1;
  return observed - 1e-7 * scale;
}

// The statistic is an increasing affine function of Q = sum(S_j^2 / n_j) for the given
// design; this is the Q at which it takes the value `statistic`.
double KSampleQuadraticForm(const KSampleScores& scores, double statistic);

}  // namespace torva
