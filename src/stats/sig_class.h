// The nine-level and five-level significance classes of the two-group tests: the
// first critical value strictly below the statistic gives the class.
#pragma once

#include "core/records.h"

namespace torva {

// Both routines try the critical values from the highest level down; the first one
// strictly below s names the class, so that a statistic equal to a critical value falls
// to the next lower level, and "<80.0% " when none is below. The values are not checked
// to descend. A NaN statistic, or NaN critical values (a table outside its range),
// reach no level. A statistic significant when small (the Mann-Whitney U) is classed
// by negating it and its critical values. Every text is seven characters.

// SigClass9: c1..c8 the critical values for 99.9, 99.5, 99.0, 98.0, 97.5, 95.0, 90.0
// and 80.0 %; ">99.9% ", ">99.5% ", ">99.0% ", ">98.0% ", ">97.5% ", ">95.0% ",
// ">90.0% ", ">80.0% " or "<80.0% ".
ClassText SigClass9(double s, double c1, double c2, double c3, double c4, double c5,
                    double c6, double c7, double c8);

// SigClass5: c1..c4 the critical values for 99.0, 95.0, 90.0 and 80.0 %; ">99.0% ",
// ">95.0% ", ">90.0% ", ">80.0% " or "<80.0% ".
ClassText SigClass5(double s, double c1, double c2, double c3, double c4);

}  // namespace torva
