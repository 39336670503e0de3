// The limiting distributions of the two-sample Kolmogorov-Smirnov statistics: the upper
// tail of Kolmogorov's distribution at sqrt(m n / (m + n)) D, and Smirnov's for D+, D-.
#pragma once

#include <optional>

namespace torva {

// P(K >= x) for Kolmogorov's K; no value for x not finite or negative.
std::optional<double> KolmogorovUpperTail(double x);

// The limiting p-value of D for groups of m and n values, m, n > 0, 0 <= D <= 1.
std::optional<double> KolmogorovLimitP(int m, int n, double D);

// The limiting p-value of the one-sided D+ or D-, exp(-2 m n / (m + n) D^2) (Smirnov
// 1939), for the same arguments.
std::optional<double> SmirnovOneSidedLimitP(int m, int n, double D);

}  // namespace torva
