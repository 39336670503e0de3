// The alternative hypothesis of a two-group test, read as group 1 against group 2, and
// the tails of the standard normal distribution it asks for.
#pragma once

#include <string_view>

namespace torva {

// Greater: the values of group 1 tend to be larger than those of group 2 (for the
// squared-ranks test: more spread); less: smaller. For the Kolmogorov-Smirnov test, as
// its one-sided statistics are defined, greater reads D+ = max (F1 - F2), the
// distribution function of group 1 above that of group 2: group 1 tending to smaller
// values; less reads D- = max (F2 - F1).
enum class Alternative { TwoSided, Less, Greater };

// "two-sided", "less", "greater".
std::string_view AlternativeName(Alternative alternative);

// P(Z >= z) for greater, P(Z <= z) for less, P(|Z| >= |z|) for two-sided, Z standard
// normal.
double NormalTailP(double z, Alternative alternative);

}  // namespace torva
