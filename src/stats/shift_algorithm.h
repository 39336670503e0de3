// The exact permutation distribution of the sum of integer scores over a sample drawn
// without replacement, by the shift algorithm, and its two-sided and one-sided p-values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/alternative.h"

namespace torva {

// Method of both routines: the shift algorithm (Streitberg and Roehmel 1986, "Exact
// distributions for permutation and rank tests", Statistical Software Newsletter 12,
// 10-17). The scores are first reduced to (score - smallest) / g, g the greatest common
// divisor of their distances from the smallest, and the distribution is built for the
// smaller of the sample and its complement, k = min(m, N - m): the count of the
// j-samples of the first i scores with each sum is formed score by score, j <= k, over
// the sums j scores can have. The m-sample's distribution is the complement's mirrored.

// The recursion's cost: k x (N - k + 1) x (the number of sums k reduced scores can
// have, from the sum of the k smallest to that of the k largest). Above this many the
// routines give no value and the callers take the normal approximation instead. The
// table of counts holds (k + 1) x (the sum of the k largest reduced scores + 1)
// doubles: for the midrank scores the callers pass at most about 1.5 x cost /
// (N - k + 1) of them, and a run near the bound takes a few milliseconds (untied
// doubled ranks of 200 values, m = 25: 4376 sums, 7.9 ms); the bound still holds the
// table to at most kShiftCostBound doubles (160 MB), which scores with a wide gap come
// near, at a quarter of a second spent clearing it ({0, 3333331, 3333331, 3333332},
// m = 2).
inline constexpr double kShiftCostBound = 2e7;

// Of the C(N, m) samples of m of the N scores, count[i] have the sum lowest + step * i.
struct SumDistribution {
  std::int64_t lowest = 0;
  std::int64_t step = 1;
  std::vector<double> count;
  double total = 0;  // C(N, m), the sum of the counts
};

// ShiftAlgorithm: the permutation distribution of S, the sum of m of the N scores, all
// C(N, m) samples equally likely; on return lowest is the least sum, step the greatest
// common divisor g above (1 when all scores are equal), count runs from the least sum to
// the greatest (every sum between that is not a sum of m scores has count 0) and total
// is the sum of the counts.
//
// Inputs: any integer scores, ties and order free, such that the sums of the scores fit
// in 64 bits; 0 < m < N.
// Result: true and distribution filled; false, and nothing filled, when m is out of
// range or the cost exceeds kShiftCostBound (checked before the table is allocated).
// Accuracy: the counts are doubles, exact while below 2^53 (so for N up to 56 whatever
// m); above, each carries a relative rounding error of at most about N x 1.1e-16.
bool ShiftAlgorithm(std::span<const std::int64_t> scores, int m, SumDistribution& distribution);

// ShiftAlgorithmP: the two-sided exact p-value P(|S - E S| >= |observed - E S|), E S =
// m T / N with T the sum of all scores, from ShiftAlgorithm's distribution; the
// distances are compared as |N S - m T| in 64-bit integers, so nothing rounds, and
// sums at the same distance on either side of E S all count. For a one-sided
// alternative the tail of its own side, P(S >= observed) (greater) or P(S <= observed)
// (less), each the sum of its own counts.
//
// Inputs: as ShiftAlgorithm's, with N x |any sum of scores| and m x |T| below 2^63
// (for the callers' doubled midranks and 4 x squared midranks of at most 500 values,
// below 2^39); observed a sum of m of the scores.
// Result: in (0, 1], to the accuracy of the counts. No value where ShiftAlgorithm gives
// none or observed is not a sum of m scores (off the lattice lowest + step * i, or
// beyond its ends).
std::optional<double> ShiftAlgorithmP(std::span<const std::int64_t> scores, int m, std::int64_t observed,
                                      Alternative alternative = Alternative::TwoSided);

}  // namespace torva
