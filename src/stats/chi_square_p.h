// The upper tail of the chi-square distribution, the large-sample p-value of the
// statistics of three or more groups.
#pragma once

#include <optional>

namespace torva {

// ChiSquareUpperP: P(X >= x) for X chi-square with df degrees of freedom, the p-value of
// the Kruskal-Wallis H, the squared-ranks T2 and the Van der Waerden T1 of k groups with
// df = k - 1 (Conover, Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.2, 5.3
// and 5.10).
//
// Method: the regularized upper incomplete gamma function Q(df / 2, x / 2), Boost.Math's
// gamma_q, with its errors returned as values rather than thrown.
//
// Inputs: df > 0; x any double. x <= 0 gives 1, so that a statistic that is 0 up to
// rounding (slightly negative) reads as no evidence at all.
// Result: in [0, 1]; measured against 40-digit values (df 1, 2, 5, 14 and 40, x from
// 0.01 to 2000), within one unit in the last place. No value for df <= 0, for a
// non-finite x, or where gamma_q fails or returns a non-finite value. Far in the tail
// the result underflows to 0 (from x of about 1490 for df = 2, later for more degrees
// of freedom).
std::optional<double> ChiSquareUpperP(double x, int df);

}  // namespace torva
