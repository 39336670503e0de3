// The Hodges-Lehmann shift of two samples, the median of all differences x_i - y_j,
// with the 95 % confidence interval or one-sided bound of R's wilcox.test(x, y,
// conf.int = TRUE, alternative = ...).
#pragma once

#include <span>

#include "stats/alternative.h"
#include "stats/variable_figures.h"

namespace torva {

// Without ties and with both samples below 50 values the interval is exact, from the
// quantiles of the Wilcoxon distribution; else from its normal approximation with the
// tie correction and the continuity correction. No interval where the data have no
// spread, or where the exact one cannot reach 95 %; nothing with an empty sample.
// For greater only the lower bound, for less only the upper, the open end without a value.
// x and y ascending.
ShiftEstimate HodgesLehmann(std::span<const double> x, std::span<const double> y,
                            Alternative alternative = Alternative::TwoSided);

}  // namespace torva
