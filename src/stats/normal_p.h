// The two-sided tail of the standard normal distribution, the large-sample p-value of
// a standardised statistic.
#pragma once

namespace torva {

// TwoSidedNormalP: P(|Z| >= |z|) = 2 (1 - Phi(|z|)) for Z standard normal.
//
// Method: the identity 2 (1 - Phi(x)) = erfc(x / sqrt(2)), with erfc of the C library
// (ISO C 7.12.8.2), which keeps its relative accuracy far into the tail where
// 1 - Phi(|z|) would cancel to 0.
//
// Input: any double; the sign of z does not matter. z = 0 gives 1; |z| = infinity gives
// 0; a NaN gives NaN.
// Result: in [0, 1]. Measured against 40-digit values (z in steps of 1/4), the relative
// error is below 15 units in the last place for |z| < 5 and grows as about z^2 / 2
// units beyond (some 770 near |z| = 37), the rounding of |z| / sqrt(2) being magnified
// by the steepness of the tail. The result is a subnormal number above |z| of about
// 37.5 and 0 from about 38.5.
double TwoSidedNormalP(double z);

}  // namespace torva
