// The two-sample Kolmogorov-Smirnov statistics D, D+ and D- over all data points and the
// exact p-value of the one an alternative reads, given the ties, by a lattice walk.
#pragma once

#include <span>

#include "stats/alternative.h"
#include "stats/variable_figures.h"

namespace torva {

// Above this m n the lattice walk gives way to the limiting distribution.
inline constexpr double kSmirnovLatticeCells = 1e6;

// D the statistic of the alternative (D, D+ or D-), p its upper tail.
struct SmirnovD {
  std::optional<double> D;
  std::optional<double> Dplus;
  std::optional<double> Dminus;
  PValue p;
};

// Over the values of the pooled sample x and y: D = max |F1 - F2|, D+ = max (F1 - F2)
// and D- = max (F2 - F1), F1 the distribution function of x; for two-sided P(D' >= D),
// for greater P(D+' >= D+), for less P(D-' >= D-), the primed of a random arrangement of
// the pooled values into groups of their sizes. Nothing with an empty group. x and y
// ascending.
SmirnovD SmirnovTies(std::span<const double> x, std::span<const double> y,
                     Alternative alternative = Alternative::TwoSided);

}  // namespace torva
