// The two-sample Kolmogorov-Smirnov statistics D, D+ and D- over all data points and the
// exact p-value of the one an alternative reads, given the ties, by a lattice walk.
#pragma once

#include <span>

#include "stats/alternative.h"
#include "stats/p_value.h"

namespace torva {

// Above this m n the lattice walk gives way to the limiting distribution.
inline constexpr double kSmirnovLatticeCells = 1e6;

// D, D+ and D- when both groups have values, and the p-value of the one the
// alternative reads (the upper tail), with the method that gave it.
struct SmirnovD {
  std::optional<double> D;
  std::optional<double> Dplus;
  std::optional<double> Dminus;
  PValue p;
};

// SmirnovTies: D = max |F1 - F2| over the values of the pooled sample of x (m values)
// and y (n values), the empirical distribution functions read only where the pooled
// values change, as R's ks.test(x, y) forms it; and the two-sided p-value P(D' >= D)
// for D' of a random arrangement of the pooled values, ties as they stand, into groups
// of m and n, all C(m + n, m) arrangements equally likely. For alternative greater the
// statistic is D+ = max (F1 - F2) with P(D+' >= D+), for less D- = max (F2 - F1) with
// P(D-' >= D-), F1 the distribution function of x; the walk then leaves on that side only.
//
// Method: D = q / (m n), q the largest |i n - j m| at the change points of the merged
// samples, i and j the values of each group up to there, found in whole numbers. With
// m n <= kSmirnovLatticeCells the p-value is exact, method Exact: the lattice paths of
// Hodges (1957, Arkiv for Matematik 3, 469-486) checked against |i n - j m| >= q only
// at the change points, the chance of leaving summed where it happens (Schroer and
// Trenkler 1995, Computational Statistics & Data Analysis 20, 185-202). Above it the
// p-value is KolmogorovLimitP(m, n, D), method Limiting.
//
// Inputs: x and y ascending, finite, any sizes. No D and no p-value (method Exact) when
// a group is empty. D = 0 (both samples alike) gives p = 1.
// Result: D exactly q / (m n) as a double; the exact p in [0, 1], a sum of positive
// terms, so small p-values keep their digits (R's 1 - P(D < d) keeps about 1e-14 of
// absolute accuracy).
// Cost: the exact walk visits at most min(m, n) + 1 cells of each of the m + n
// diagonals, a few operations each (18 ms for m = 1, n = 1e6; 0.1 ms for 1000 and
// 1000); memory m + 1 doubles and 2 (m + n) + 1 bytes.
SmirnovD SmirnovTies(std::span<const double> x, std::span<const double> y,
                     Alternative alternative = Alternative::TwoSided);

}  // namespace torva
