// The upper tail of the two-sample Kolmogorov-Smirnov statistic without ties, two-sided
// or one-sided, as the chance of the lattice paths that leave the band it bounds.
#pragma once

#include <optional>

#include "stats/alternative.h"

namespace torva {

// SmirnovTailP: the exact two-sided tail P(D' >= d) of D' = max |F1 - F2| for groups of
// m and n values, every arrangement of m + n distinct values into the groups equally
// likely (Smirnov 1939, Bulletin mathematique de l'Universite de Moscou 2(2), 3-14;
// Conover, Practical Nonparametric Statistics, 3rd ed., 1999, sec. 6.3). It is the
// p-value of a Dmax formed without regard to ties. For a one-sided alternative D' is
// D+ = max (F1 - F2) (greater) or D- = max (F2 - F1) (less), F1 the distribution
// function of the group of m, and the walk leaves the band on that side only.
//
// Method: a walk over the lattice paths from (0, 0) to (m, n), a step right for a value
// of group 1 and up for one of group 2 (Hodges 1957, "The significance probability of
// the Smirnov two-sample test", Arkiv for Matematik 3, 469-486). D' >= d when a path
// reaches |i n - j m| >= q, q = m n d rounded to the nearest whole number. The chance
// of reaching each point of the band without having left it is carried row by row,
// and the chance of the first step out is summed where it happens, as Schroer and
// Trenkler (1995, "Exact and randomization distributions of Kolmogorov-Smirnov tests
// two or three samples", Computational Statistics & Data Analysis 20, 185-202) sum
// the upper tail.
//
// Inputs: m, n >= 1 with m n <= 1e6, and 0 <= d <= 1, else no value. d is meant to be
// a value of the statistic, a multiple of 1 / (m n) up to rounding; another d is read
// as the nearest such multiple. d = 0 (q = 0) gives 1. The tail is symmetric in m and
// n for the two-sided tail; the callers pass the smaller size first.
// Result: in [0, 1]. Being a sum of positive terms, a small tail keeps its digits
// (relative error of the order of (m + n) x 1.1e-16), where one less the chance of
// staying inside would lose all of them below 1e-16; a tail below the least double
// comes out as 0 (m = n = 1000, d = 0.9).
// Cost: the cells of the band, at most (m + 1)(n + 1), each a few operations (25 ms
// for m = 1, n = 1e6; 2 ms for m = n = 1000, d = 0.9); memory n + 1 and m + n + 1
// doubles.
std::optional<double> SmirnovTailP(int m, int n, double d, Alternative alternative = Alternative::TwoSided);

}  // namespace torva
