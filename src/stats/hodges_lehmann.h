// The Hodges-Lehmann shift of two samples, the median of all differences x_i - y_j,
// with the 95 % confidence interval of R's wilcox.test(x, y, conf.int = TRUE).
#pragma once

#include <span>

#include "stats/p_value.h"

namespace torva {

// Without ties and with both samples below 50 values the interval is exact, from the
// quantiles of the Wilcoxon distribution; else from its normal approximation with the
// tie correction and the continuity correction. No interval where the data have no
// spread, or where the exact one cannot reach 95 %; nothing with an empty sample.
// x and y ascending.
ShiftEstimate HodgesLehmann(std::span<const double> x, std::span<const double> y);

}  // namespace torva
