// The Hodges-Lehmann shift of two samples, the median of all differences x_i - y_j, with the
// interval or one-sided bound of R's wilcox.test(x, y, conf.int = TRUE, conf.level = ...).
#pragma once

#include <span>

#include "stats/alternative.h"
#include "stats/p_value.h"

namespace torva {

// The level of the interval the program reports.
inline constexpr double kDefaultConfidenceLevel = 0.95;

// HodgesLehmann: the estimate of the shift of x (group 1, m values) against y (group 2,
// n values), the median of the m n differences x_i - y_j (Hodges and Lehmann 1963,
// "Estimates of location based on rank tests", Annals of Mathematical Statistics 34,
// 598-611), the mean of the two middle ones, each halved first, for an even m n; and
// the confidence interval for the shift at the given level that inverts the two-sided
// Wilcoxon rank-sum test (Conover, Practical Nonparametric Statistics, 3rd ed., 1999,
// sec. 5.1), its ends being differences of given ranks, as R's wilcox.test(x, y,
// conf.int = TRUE, conf.level = level) finds them. The differences are selected by
// SelectDifferences. For alternative greater only the lower bound of the one-sided
// interval is formed, for less only the upper, the open end without a value.
//
// With alpha = 1 - level (0.05 exactly at the default level):
// Method Exact, when the pooled sample has no ties and m, n < 50 (R's choice): with
// qu = qwilcox(alpha / 2, m, n), the least u with P(U <= u) >= alpha / 2 (at least 1;
// R's rule above one half taken from the upper tail), from the exact distribution of U
// by the shift algorithm, the interval runs from the qu-th to the (m n - qu + 1)-th
// smallest difference (one-sided: qwilcox(alpha, m, n)). There is no interval where R
// warns that the level is not achievable: where 2 P(U < qu) (one-sided P(U < qu))
// exceeds 1.5 alpha.
// Method Normal, otherwise: R solves (W(d) - m n / 2 -+ 1/2) / sigma(d) = +-z for d
// with uniroot, z = qnorm(1 - alpha / 2) (one-sided qnorm(1 - alpha)), by Boost.Math,
// and at the default level R's 1.959963984540054 (one-sided 1.6448536269514722);
// W(d) the Mann-Whitney count of x - d against y, sigma the tie-corrected standard
// deviation of RankSumSigma. W(d) is a step function that jumps at the differences
// and sigma there sees only the ties within each sample, so each end is the first
// difference, by rank, at which the continuity-corrected deviate has fallen to +z
// (the lower end) or to -z (the upper end), the largest where it never does. R's own
// ends come from uniroot to its tolerance of 1e-4 and
// lie within about that of these.
//
// Inputs: x and y ascending and finite; level in (0, 1), any other (NaN included)
// giving the estimate without an interval. Nothing (no estimate, no interval) when a
// sample is empty. When the data have no spread (all m + n values equal) the estimate
// is 0 and there is no interval. The method is set in every case but the empty one.
// Result: the estimate and the ends are differences as computed in doubles (the
// estimate of an even m n the mean of two of them), never -0.
// Cost: the exact branch needs the shift algorithm over the ranks 1 to m + n (at most
// 98 of them, some 6e6 steps); the selection as SelectDifferences.
ShiftEstimate HodgesLehmann(std::span<const double> x, std::span<const double> y,
                            Alternative alternative = Alternative::TwoSided,
                            double level = kDefaultConfidenceLevel);

}  // namespace torva
