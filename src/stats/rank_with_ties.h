// Ranking of a list of values in ascending order, with mid-ranks for ties, the tie
// sum and the size of the largest tie group.
#pragma once

#include <span>
#include <vector>

namespace torva {

// What a ranking finds besides the ranks.
struct TieCounts {
  double tieSum = 0;   // sum of t^3 - t over the tie groups; 0 without ties
  int largestTie = 0;  // members of the largest tie group; 1 without ties, 0 for no values
};

// What a ranking finds.
struct TieRanking : TieCounts {
  std::vector<double> ranks;  // the mid-rank of each value, in the values' order
};

// RankWithTies: mid-ranks with ties (Conover, Practical Nonparametric Statistics, 3rd
// ed., 1999, sec. 5.1).
//   values: the values to rank, any number of them; -0.0 and 0.0 are equal, an
//     infinite value ranks as any other, a NaN above every number.
// A tie group of t values starting at rank position k gets the mid-rank k + (t - 1) / 2,
// a whole or half number held exactly. The tie sum is a sum of whole numbers, exact
// while it stays below 2^53.
// Method: the values are distributed over equal-width buckets in their order, each
// bucket is sorted (insertion, or pattern-defeating quicksort for a large one), and
// the tie groups are walked in ascending order; O(n) for values spread over their
// range, O(n log n) at worst.
TieRanking RankWithTies(std::span<const double> values);

// The same with the ranks written into ranks, one per value, every element
// overwritten: a caller that ranks list after list keeps one buffer for them. A ranks
// of another size than values is left as it was, with the counts of no values.
TieCounts RankWithTies(std::span<const double> values, std::span<double> ranks);

}  // namespace torva
