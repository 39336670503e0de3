// Significance classes against the chi-square distribution with k - 1 degrees of
// freedom, for the tests of three to fifteen groups.
#pragma once

#include "core/records.h"

namespace torva {

// ChiSquareClass: the class of a statistic of k groups (H, T1 or T2) against the
// chi-square critical values of k - 1 degrees of freedom of the constant list
// (ChiSquareCritical, two decimals), tried from 99.9 % down: the first level whose
// value is strictly below the statistic, one of ">99.9% ", ">99.0% ", ">95.0% ",
// ">90.0% ", ">80.0% ", else "<80.0% "; equality falls to the next lower level, and a
// NaN statistic reaches none. k is 3..15, checked by an assert in debug builds; in a
// release build another k finds no critical values and gives "<80.0% ".
ClassText ChiSquareClass(double statistic, int k);

}  // namespace torva
