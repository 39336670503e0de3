// 2 (1 - Phi(|z|)) as erfc(|z| / sqrt 2), which keeps its relative accuracy far into
// the tail where 1 - Phi would cancel to 0.
#include "stats/normal_p.h"

#include <cmath>

namespace torva {

double TwoSidedNormalP(double z) { return std::erfc(std::fabs(z) / std::sqrt(2.0)); }

}  // namespace torva
