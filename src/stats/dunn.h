// Dunn's pairwise comparisons of the groups' mean ranks after a Kruskal-Wallis test,
// with two-sided normal p-values and Holm's adjustment over all pairs.
#pragma once

#include <vector>

#include "core/records.h"
#include "stats/p_value.h"

namespace torva {

// One pair i < j for every two of the k groups, in the order (1, 2), (1, 3), ...,
// (k - 1, k), from the rank sums R_j of n_j values, N in all, with the tie sum of the
// value ranking. The pairs have no values when the ranks have no spread.
std::vector<DunnPair> DunnComparisons(const GroupValues& rankSums, const GroupCounts& sizes, int k, int N,
                                      double tieSum);

}  // namespace torva
