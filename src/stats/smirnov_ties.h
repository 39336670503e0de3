// The ordinary two-sample Kolmogorov-Smirnov statistic D over all data points and its
// exact p-value given the ties, by a walk over the lattice of arrangements.
#pragma once

#include <span>

#include "stats/p_value.h"

namespace torva {

// Above this m n the lattice walk gives way to the limiting distribution.
inline constexpr double kSmirnovLatticeCells = 1e6;

struct SmirnovD {
  std::optional<double> D;
  PValue p;
};

// D = max |F1 - F2| over the values of the pooled sample x and y, and P(D' >= D) for
// D' of a random arrangement of the pooled values into groups of their sizes.
// No value with an empty group. x and y ascending.
SmirnovD SmirnovTies(std::span<const double> x, std::span<const double> y);

}  // namespace torva
