// Random reassignments of scores to groups that every platform draws alike, and the
// Monte Carlo p-value with its 99 % Clopper-Pearson interval.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "stats/p_value.h"

namespace torva {

// PermutationStream: a reproducible stream of uniform indexes and random permutations,
// the same on every platform and standard library for the same seed.
//
// Method: the 64-bit Mersenne Twister std::mt19937_64 (Matsumoto and Nishimura 1998,
// ACM Transactions on Modeling and Computer Simulation 8, 3-30; Nishimura 2000, the
// same journal 10, 348-357), whose output the C++ standard fixes; the index draw and
// the shuffle are our own, as the standard's distributions and std::shuffle differ
// between libraries. Not for cryptographic use.
class PermutationStream {
 public:
  explicit PermutationStream(std::uint64_t seed) : engine_(seed) {}
  // Index: a uniform index in [0, n), n > 0 (n = 0 divides by 0), by rejection of the
  // draws at or above the largest whole multiple of n not above 2^64 - 1, so that the
  // index is exactly uniform; fewer than 2 draws on average, one in nearly all cases
  // for the n of a shuffle of at most 500 values.
  std::uint64_t Index(std::uint64_t n);
  // Shuffle: Fisher-Yates (Durstenfeld 1964, "Algorithm 235: Random permutation",
  // Communications of the ACM 7, 420): for i from the last position down to 1, swap i
  // with Index(i + 1); every permutation of the span equally likely. Any length, 0 and
  // 1 leave it as it is and draw nothing.
  void Shuffle(std::span<double> scores);

 private:
  std::mt19937_64 engine_;
};

// VariableStreamSeed: the seed of variable v's stream, the seed moved by v steps of
// 0x9E3779B97F4A7C15 (2^64 over the golden ratio, mod 2^64), so that every variable
// has its own reproducible reassignments, whatever else the run computes. Seeds that
// differ by such steps give the streams of one another's variables (seed s, variable
// 2 draws as seed s + 0x9E3779B97F4A7C15, variable 1).
std::uint64_t VariableStreamSeed(std::uint64_t seed, int v);

// MonteCarloPValue: of `permutations` random reassignments, `hits` reached the
// observed statistic; the p-value is the share hits / permutations (not (hits + 1) /
// (permutations + 1): 0 hits give 0), with the exact binomial 99 % interval of
// Clopper and Pearson (1934, Biometrika 26, 404-413) for the permutation p-value it
// estimates: the 0.005 quantile of Beta(hits, permutations - hits + 1) and the 0.995
// quantile of Beta(hits + 1, permutations - hits), by Boost.Math; lower 0 for no hits,
// upper 1 for all. The permutations and the seed are kept beside them.
// Inputs: permutations > 0 and 0 <= hits <= permutations; outside these Boost.Math's
// beta quantile throws a domain error.
MonteCarloP MonteCarloPValue(std::int64_t hits, std::int64_t permutations, std::uint64_t seed);

// NoMonteCarloPValue: the Monte Carlo p-value of a test not done or without spread: no
// value and no interval, only the permutations and the seed asked for.
MonteCarloP NoMonteCarloPValue(std::int64_t permutations, std::uint64_t seed);

}  // namespace torva
