// Monte Carlo permutation p-values of the tests of three or more groups: one shuffle of
// the valid entries reassigns the scores of every test of the variable at once.
#pragma once

#include <array>
#include <cstdint>

#include "stats/k_sample_statistic.h"

namespace torva {

// The tests of one variable, over the same valid entries and group sizes; a test not
// done is null.
struct KSampleTests {
  std::array<const KSampleScores*, 3> scores{};
  std::array<double, 3> observed{};
};

// KSampleMonteCarloHits: for each test, how many of `permutations` random
// reassignments of its scores to groups of the observed sizes give a statistic
// (KSampleStatistic) at or above ReachingStatistic(observed), the observed less a
// relative tolerance of 1e-7. MonteCarloPValue turns the counts into p-values.
//
// Method: a PermutationStream of `streamSeed` (the callers pass VariableStreamSeed of
// the variable) shuffles the positions 0..N-1 by Fisher-Yates; group j takes the next
// sizes[j] shuffled positions, and every test forms its group sums of its own scores
// at those positions, so that all tests see the same reassignments. The arrangement
// is never reset between permutations: a shuffle of any arrangement is uniform.
// Inputs: every test given has the same N and sizes (those of the variable); 0 for a
// null test, and all 0 when none is given; permutations >= 0.
// Cost: permutations x (N draws + N additions per test); 10000 permutations of 500
// values for three tests take about 100 ms.
std::array<std::int64_t, 3> KSampleMonteCarloHits(const KSampleTests& tests, std::int64_t permutations,
                                                  std::uint64_t streamSeed);

}  // namespace torva
