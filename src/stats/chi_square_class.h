// Significance classes against the chi-square distribution with k - 1 degrees of
// freedom, for the tests of three to fifteen groups.
#pragma once

#include "core/records.h"

namespace torva {

// One of ">99.9% ", ">99.0% ", ">95.0% ", ">90.0% ", ">80.0% ", "<80.0% "; k is 3..15.
ClassText ChiSquareClass(double statistic, int k);

}  // namespace torva
