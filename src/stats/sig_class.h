// The nine-level and five-level significance classes of the two-group tests: the
// first critical value strictly below the statistic gives the class.
#pragma once

#include "core/records.h"

namespace torva {

// c1..c8: critical values for 99.9, 99.5, 99.0, 98.0, 97.5, 95.0, 90.0 and 80.0 %.
ClassText SigClass9(double s, double c1, double c2, double c3, double c4, double c5,
                    double c6, double c7, double c8);

// c1..c4: critical values for 99.0, 95.0, 90.0 and 80.0 %.
ClassText SigClass5(double s, double c1, double c2, double c3, double c4);

}  // namespace torva
