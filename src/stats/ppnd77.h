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
// Springer, Applied Statistics 26, 1977, 118-121), good to about 1e-7 over (0, 1):
// a rational function of q = p - 0.5 for |q| < 0.42, else one of
// r = sqrt(-ln(min(p, 1 - p))). p = 0.5 gives exactly 0; a p outside (0, 1), or not
// a number, fails.
NormalQuantile Ppnd77(double p);

}  // namespace torva
