// The limiting distribution of the two-sample Kolmogorov-Smirnov statistic: the upper
// tail of Kolmogorov's distribution at sqrt(m n / (m + n)) D.
#pragma once

#include <optional>

namespace torva {

// P(K >= x) for Kolmogorov's K; no value for x not finite or negative.
std::optional<double> KolmogorovUpperTail(double x);

// The limiting p-value of D for groups of m and n values, m, n > 0, 0 <= D <= 1.
std::optional<double> KolmogorovLimitP(int m, int n, double D);

}  // namespace torva
