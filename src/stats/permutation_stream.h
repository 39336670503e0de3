// Random reassignments of scores to groups that every platform draws alike, and the
// Monte Carlo p-value with its 99 % Clopper-Pearson interval.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "stats/p_value.h"

namespace torva {

// std::mt19937_64 is fully specified; the index draw and the shuffle are our own, as
// the standard's distributions and std::shuffle differ between libraries.
class PermutationStream {
 public:
  explicit PermutationStream(std::uint64_t seed) : engine_(seed) {}
  // A uniform index in [0, n), n > 0, by rejection of the draws above the last whole
  // multiple of n.
  std::uint64_t Index(std::uint64_t n);
  // Fisher-Yates: for i from the last position down to 1, swap i with Index(i + 1).
  void Shuffle(std::span<double> scores);

 private:
  std::mt19937_64 engine_;
};

// The stream of variable v: the seed moved by v steps of 0x9E3779B97F4A7C15 (mod 2^64),
// so that every variable has its own reproducible reassignments, whatever else the run
// computes.
std::uint64_t VariableStreamSeed(std::uint64_t seed, int v);

// hits of the permutations reached the observed statistic: value hits / permutations,
// and the exact binomial (Clopper-Pearson) 99 % interval. permutations > 0.
MonteCarloP MonteCarloPValue(std::int64_t hits, std::int64_t permutations, std::uint64_t seed);

// The Monte Carlo p-value of a test not done or without spread: no value, only the
// permutations and the seed asked for.
MonteCarloP NoMonteCarloPValue(std::int64_t permutations, std::uint64_t seed);

}  // namespace torva
