// The exact permutation distribution of the sum of integer scores over a sample drawn
// without replacement, by the shift algorithm, and its two-sided and one-sided p-values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/alternative.h"

namespace torva {

// The recursion's cost: (sample size) x (scores that can still join it) x (sums it can
// reach). Above this many (3 to 8 ms, a few MB of counts) the callers take the normal
// approximation instead.
inline constexpr double kShiftCostBound = 2e7;

// Of the C(N, m) samples of m of the N scores, count[i] have the sum lowest + step * i.
struct SumDistribution {
  std::int64_t lowest = 0;
  std::int64_t step = 1;
  std::vector<double> count;
  double total = 0;  // C(N, m), the sum of the counts
};

// Fills distribution for samples of m of the scores, 0 < m < N. False, and nothing
// filled, when m is out of range or the recursion would cost more than kShiftCostBound.
bool ShiftAlgorithm(std::span<const std::int64_t> scores, int m, SumDistribution& distribution);

// P(|S - E S| >= |observed - E S|) for S the sum of m of the scores, every sample
// equally likely, or for a one-sided alternative P(S >= observed) (greater) or
// P(S <= observed) (less), each the sum of its own counts; compared in integers, so
// nothing rounds. No value where ShiftAlgorithm gives none or observed is not a sum of
// m scores.
std::optional<double> ShiftAlgorithmP(std::span<const std::int64_t> scores, int m, std::int64_t observed,
                                      Alternative alternative = Alternative::TwoSided);

}  // namespace torva
