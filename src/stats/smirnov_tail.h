// The upper tail of the two-sample Kolmogorov-Smirnov statistic without ties, two-sided
// or one-sided, as the chance of the lattice paths that leave the band it bounds.
#pragma once

#include <optional>

#include "stats/alternative.h"

namespace torva {

// P(D' >= d) for D' of groups of m and n values, every arrangement of the m + n values
// equally likely; m n d is a whole number up to rounding. D' is max |F1 - F2| for
// two-sided, D+ = max (F1 - F2) for greater and D- = max (F2 - F1) for less, F1 the
// distribution function of the group of m. No value unless m, n >= 1, m n <= 1e6 and
// 0 <= d <= 1.
std::optional<double> SmirnovTailP(int m, int n, double d, Alternative alternative = Alternative::TwoSided);

}  // namespace torva
