// The Hodges-Lehmann shift of two samples, the median of all differences x_i - y_j, with the
// 95 % interval or one-sided bound of R's wilcox.test(x, y, conf.int = TRUE, alternative = ...).
#pragma once

#include <span>

#include "stats/alternative.h"
#include "stats/p_value.h"

namespace torva {

// HodgesLehmann: the estimate of the shift of x (group 1, m values) against y (group 2,
// n values), the median of the m n differences x_i - y_j (Hodges and Lehmann 1963,
// "Estimates of location based on rank tests", Annals of Mathematical Statistics 34,
// 598-611), the mean of the two middle ones, each halved first, for an even m n; and
// the 95 % confidence interval for the shift that inverts the two-sided Wilcoxon
// rank-sum test (Conover, Practical Nonparametric Statistics, 3rd ed., 1999, sec.
// 5.1), its ends being differences of given ranks, as R's wilcox.test(x, y,
// conf.int = TRUE) finds them. The differences are selected by SelectDifferences.
// For alternative greater only the lower bound of the one-sided 95 % interval is
// formed, for less only the upper, the open end without a value.
//
// Method Exact, when the pooled sample has no ties and m, n < 50 (R's choice): with
// qu = qwilcox(0.025, m, n), the least u with P(U <= u) >= 0.025 (at least 1), taken
// from the exact distribution of U by the shift algorithm, the interval runs from the
// qu-th to the (m n - qu + 1)-th smallest difference (one-sided: qwilcox(0.05, m, n)).
// There is no interval where R warns that 95 % is not achievable: where 2 P(U < qu)
// exceeds 0.075.
// Method Normal, otherwise: R solves (W(d) - m n / 2 -+ 1/2) / sigma(d) = +-z for d
// with uniroot, z = 1.959963984540054 (one-sided 1.6448536269514722), W(d) the
// Mann-Whitney count of x - d against y, sigma the tie-corrected standard deviation of
// RankSumSigma. W(d) is a step function that jumps at the differences and sigma there
// sees only the ties within each sample, so each end is the first difference, by
// rank, at which the continuity-corrected deviate has fallen to +z (the lower end) or
// to -z (the upper end). R's own ends come from uniroot to its tolerance of 1e-4 and
// lie within about that of these.
//
// Inputs: x and y ascending and finite. Nothing (no estimate, no interval) when a
// sample is empty. When the data have no spread (all m + n values equal) the estimate
// is 0 and there is no interval. The method is set in every case but the empty one.
// Result: the estimate and the ends are differences as computed in doubles (the
// estimate of an even m n the mean of two of them), never -0.
// Cost: the exact branch needs the shift algorithm over the ranks 1 to m + n (at most
// 98 of them, some 6e6 steps); the selection as SelectDifferences.
ShiftEstimate HodgesLehmann(std::span<const double> x, std::span<const double> y,
                            Alternative alternative = Alternative::TwoSided);

}  // namespace torva
