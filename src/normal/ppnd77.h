// The standard normal quantile: the deviate z whose lower-tail probability is p, by
// the rational approximations of algorithm AS 111.
#pragma once

namespace torva {

// Returns 0 for p = 0.5. For p outside (0, 1) it warns on the console and returns
// 0.00001.
double Ppnd77(double p);

}  // namespace torva
