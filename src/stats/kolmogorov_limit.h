// The limiting distributions of the two-sample Kolmogorov-Smirnov statistics: the upper
// tail of Kolmogorov's distribution at sqrt(m n / (m + n)) D, and Smirnov's for D+, D-.
#pragma once

#include <optional>

namespace torva {

// KolmogorovUpperTail: P(K >= x) = 1 - K(x) for Kolmogorov's distribution
// K(x) = 1 - 2 sum_{k >= 1} (-1)^(k-1) exp(-2 k^2 x^2) (Kolmogorov 1933, Giornale
// dell'Istituto Italiano degli Attuari 4, 83-91).
//
// Method, with the two series of Marsaglia, Tsang and Wang (2003, Journal of
// Statistical Software 8(18), "Evaluating Kolmogorov's distribution"): for x >= 1 the
// alternating series above, summed until a term falls below 1e-17 of the sum (at most
// 100 terms, in practice 2 to 5); for 0.1 <= x < 1 one less the theta form
// K(x) = sqrt(2 pi) / x sum_{k odd} exp(-k^2 pi^2 / (8 x^2)), k = 1, 3, ..., 9, the
// terms left out being below 1e-17 of the first; below 0.1 the result is 1, K(0.1) being
// below 1e-50.
//
// Input: x finite and >= 0, else no value.
// Result: in [0, 1]; the tail itself is summed for x >= 1, so that small tails keep
// their digits. Measured against 40-digit values (x in steps of 1/16), the absolute
// error is below 1.2e-16 everywhere and the relative error below 3 units in the last
// place for x < 2, growing as about x^2 units beyond (some 250 near x = 18), the
// rounding of x^2 being magnified by the steep tail; 0 from x of about 19.3, where
// exp(-2 x^2) underflows.
std::optional<double> KolmogorovUpperTail(double x);

// KolmogorovLimitP: the large-sample p-value of the two-sample statistic D = max|F1 - F2|
// of groups of m and n values, KolmogorovUpperTail(sqrt(m n / (m + n)) D) (Smirnov
// 1939, Bulletin mathematique de l'Universite de Moscou 2(2), 3-14; Conover, Practical
// Nonparametric Statistics, 3rd ed., 1999, sec. 6.3).
//
// Inputs: m, n > 0 and 0 <= D <= 1, else no value; m n is formed in a double, m + n
// must fit an int.
// Result: the limit of the two-sided tail as m and n grow, without a correction for
// finite samples: it is the fallback where the exact lattice walks are too costly, and
// for small groups it can differ from the exact tail in the second digit.
std::optional<double> KolmogorovLimitP(int m, int n, double D);

// The limiting p-value of the one-sided D+ or D-, exp(-2 m n / (m + n) D^2) (Smirnov
// 1939), for the same arguments.
std::optional<double> SmirnovOneSidedLimitP(int m, int n, double D);

}  // namespace torva
