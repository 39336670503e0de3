// Reproducible reassignments (mt19937_64, rejection sampling, Fisher-Yates) and the
// Clopper-Pearson interval from the beta quantiles of Boost.Math.
#include "stats/permutation_stream.h"

#include <boost/math/distributions/beta.hpp>
#include <utility>

namespace torva {

std::uint64_t PermutationStream::Index(std::uint64_t n) {
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;  // draws below it are uniform mod n
  // More than half of all draws lie below limit: the loop takes fewer than 2 draws on
  // average, and 64 rejected in a row have a chance below 2^-64.
  for (;;) {
    const std::uint64_t draw = engine_();
    if (draw < limit) return draw % n;
  }
}

void PermutationStream::Shuffle(std::span<double> scores) {
  for (std::size_t i = scores.size(); i > 1; --i) {
    std::swap(scores[i - 1], scores[Index(i)]);
  }
}

std::uint64_t VariableStreamSeed(std::uint64_t seed, int v) {
  return seed + static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ULL;
}

MonteCarloP MonteCarloPValue(std::int64_t hits, std::int64_t permutations, std::uint64_t seed) {
  const double x = static_cast<double>(hits);
  const double n = static_cast<double>(permutations);
  constexpr double kAlpha = 0.01;
  MonteCarloP p;
  p.value = x / n;
  p.lower = hits == 0 ? 0.0 : boost::math::quantile(boost::math::beta_distribution<>(x, n - x + 1), kAlpha / 2);
  p.upper = hits == permutations
                ? 1.0
                : boost::math::quantile(boost::math::beta_distribution<>(x + 1, n - x), 1 - kAlpha / 2);
  p.permutations = permutations;
  p.seed = seed;
  return p;
}

MonteCarloP NoMonteCarloPValue(std::int64_t permutations, std::uint64_t seed) {
  MonteCarloP p;
  p.permutations = permutations;
  p.seed = seed;
  return p;
}

}  // namespace torva
