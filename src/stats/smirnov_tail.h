// The upper tail of the two-sample Kolmogorov-Smirnov statistic without ties, as the
// chance of the lattice paths that leave the band the statistic bounds.
#pragma once

#include <optional>

namespace torva {

// P(D' >= d) for D' of groups of m and n values, every arrangement of the m + n values
// equally likely; m n d is a whole number up to rounding. No value unless m, n >= 1,
// m n <= 1e6 and 0 <= d <= 1.
std::optional<double> SmirnovTailP(int m, int n, double d);

}  // namespace torva
