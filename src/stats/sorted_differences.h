// Order statistics of the m n differences x_i - y_j of two ascending samples, as
// computed in doubles, selected for several ranks at once without forming them all.
#pragma once

#include <cstdint>
#include <span>

namespace torva {

// Ranks asked for together, at most this many.
inline constexpr std::size_t kMostDifferenceRanks = 4;

// The k-th smallest difference and the next, the (k + 1)-th, which is the k-th itself
// for k = m n; neither is ever -0.
struct KthDifference {
  std::int64_t k = 0;
  double value = 0;
  double next = 0;
};

// Fills value and next of each of wanted. x and y ascending and not empty,
// 1 <= k <= m n, at most kMostDifferenceRanks ranks.
void SelectDifferences(std::span<const double> x, std::span<const double> y, std::span<KthDifference> wanted);

}  // namespace torva
