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

// For each test, how many of `permutations` random reassignments drawn from a
// PermutationStream of `streamSeed` reach its observed statistic.
std::array<std::int64_t, 3> KSampleMonteCarloHits(const KSampleTests& tests, std::int64_t permutations,
                                                  std::uint64_t streamSeed);

}  // namespace torva
