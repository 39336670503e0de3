// The standard normal quantile: the deviate z whose lower-tail probability is p, by
// the rational approximations of algorithm AS 111.
#pragma once

namespace torva {

// A quantile, or the failure of one.
struct NormalQuantile {
  double z = 0;
  bool failed = false;  // p lay outside (0, 1); z is then 0.00001
};

// Ppnd77: the normal deviate z with P(Z <= z) = p, by algorithm AS 111 (Beasley and
// Springer, "The percentage points of the normal distribution", Applied Statistics 26,
// 1977, 118-121), the scores of the Van der Waerden test: a rational function of
// q = p - 0.5 for |q| < 0.42, else one of r = sqrt(-ln(min(p, 1 - p))), with the
// published fourteen coefficients. p = 0.5 gives exactly 0.
//
// Inputs: p in (0, 1); a p outside it, or not a number, fails (failed set, z =
// 0.00001).
// Accuracy, measured against 40-digit quantiles: absolute error below 3e-9 for
// |q| < 0.42, and in the tails 6e-8 at p = 1e-3, growing as p falls (8e-7 at 1e-4,
// 5e-6 at 1e-5, 1.3e-4 at 1e-10, 0.012 at 1e-100, 2 at 1e-300). Over the scores the
// test forms, p = R / (N + 1) with N <= 500, it is below 4.2e-8. For quantiles of
// double precision in the far tails, Wichura's algorithm AS 241 (PPND16, Applied
// Statistics 37, 1988, 477-484) is the successor; the scores keep AS 111, whose
// figures the reports print.
NormalQuantile Ppnd77(double p);

}  // namespace torva
