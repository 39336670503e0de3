// The squared-ranks test for equal dispersion of two groups: T from the exact tables
// or the normal approximation, or the tie-corrected T1, with its class text.
#pragma once

#include <array>

#include "core/records.h"

namespace torva {

// s1, s2: sums of squared deviation ranks of groups 1 and 2; sr4: sum of fourth
// powers of all deviation ranks (read only with ties). Both groups hold 3 or more.
TestResult SquaredRanksTwoGroups(int n1, int n2, double N, int n_max, double n1n2, double s1,
                                 double s2, double sr4, double deviationTieSum);

// bounds[0..4]: upper critical values for 99.9, 99, 95, 90 and 80 %; bounds[5..9] the
// matching lower ones. Six-character class texts.
ClassText SigClassTwoSided(const std::array<double, 10>& bounds, double x);

}  // namespace torva
