// The two-sided tail of the standard normal distribution, the large-sample p-value of
// a standardised statistic.
#pragma once

namespace torva {

// P(|Z| >= |z|) for Z standard normal.
double TwoSidedNormalP(double z);

}  // namespace torva
