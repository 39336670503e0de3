// The upper tail of the chi-square distribution, the large-sample p-value of the
// statistics of three or more groups.
#pragma once

#include <optional>

namespace torva {

// P(X >= x) for X chi-square with df > 0 degrees of freedom: 1 for x <= 0 (a statistic
// that is 0 up to rounding); no value for a non-finite x or where the library fails.
std::optional<double> ChiSquareUpperP(double x, int df);

}  // namespace torva
