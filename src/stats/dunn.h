// Dunn's pairwise comparisons of the groups' mean ranks after a Kruskal-Wallis test,
// with two-sided normal p-values and Holm's adjustment over all pairs.
#pragma once

#include <vector>

#include "core/records.h"
#include "stats/p_value.h"

namespace torva {

// DunnComparisons: one pair i < j for every two of the k groups, in the order (1, 2),
// (1, 3), ..., (k - 1, k), from the rank sums R_j of n_j values, N in all, with the tie
// sum of the value ranking (the sum of t^3 - t). For each pair
// z = (R_i / n_i - R_j / n_j) / sqrt((N (N + 1) / 12 - tieSum / (12 (N - 1)))
// (1 / n_i + 1 / n_j)) (Dunn 1964, "Multiple comparisons using rank sums",
// Technometrics 6, 241-252), p = P(|Z| >= |z|) by TwoSidedNormalP, and pHolm the
// step-down adjustment over all k (k - 1) / 2 pairs (Holm 1979, "A simple sequentially
// rejective multiple test procedure", Scandinavian Journal of Statistics 6, 65-70):
// the r-th smallest p becomes the largest over s <= r of min(1, (K - s + 1) p_(s)),
// K the number of pairs, as R's p.adjust(p, "holm").
//
// Inputs: rankSums[1..k] and sizes[1..k], 2 <= k <= kMaxGroups; N the sum of the sizes.
// The pairs are there but have no values when N < 2, when a group is empty, or when
// the ranks have no spread (the tie-corrected variance N (N + 1) / 12 - tieSum /
// (12 (N - 1)) at most 1e-9 of the untied one, which only all values tied reach: one
// value apart from N - 1 tied ones already leaves 3 / (N + 1) of it).
// Result: z with its sign (group i ranked higher gives z > 0); p and pHolm in [0, 1]
// with TwoSidedNormalP's accuracy.
std::vector<DunnPair> DunnComparisons(const GroupValues& rankSums, const GroupCounts& sizes, int k, int N,
                                      double tieSum);

}  // namespace torva
