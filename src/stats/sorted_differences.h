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

// SelectDifferences: for each entry of wanted, the k-th and (k + 1)-th smallest of the
// m n differences x_i - y_j, each difference rounded to a double as x_i - y_j is and
// counted as often as it occurs; the selection itself is exact, with no tolerance.
//
// Method: selection in the matrix of differences, sorted along its rows and columns
// (Johnson and Mizoguchi 1978, "Selecting the Kth element in X + Y and X1 + X2 + ... +
// Xm", SIAM Journal on Computing 7, 147-153). Each rank keeps a bracket of differences
// that holds its two; a sweep over the samples' distinct values counts the differences
// up to a pivot and narrows every bracket that holds the pivot. The pivot is
// interpolated by rank between the ends of the widest open bracket, or halves the
// doubles between them where interpolation did not pay; a bracket of at most
// (m + n) / 16 differences left is taken out and finished by nth_element.
//
// Inputs: x and y ascending, finite and not empty; 1 <= k <= m n for each entry;
// wanted.size() <= kMostDifferenceRanks. Only k is read; value and next are set.
// Nothing is checked: outside these limits the result is undefined.
// Cost: each sweep is one pass over the distinct values of both samples; a rank takes
// at most about 2 (64 + log(m n) / log(4/3)) sweeps, and the ranks share them (0.4 ms
// for the three ranks of a Hodges-Lehmann interval of 1000 and 1000 values). Memory:
// the distinct values and at most (m + n) / 16 differences.
void SelectDifferences(std::span<const double> x, std::span<const double> y, std::span<KthDifference> wanted);

}  // namespace torva
