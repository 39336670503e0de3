// The alternative hypothesis of a two-group test, read as group 1 against group 2, and
// the tails of the standard normal distribution it asks for.
#pragma once

#include <string_view>

namespace torva {

// Greater: the values of group 1 tend to be larger than those of group 2 (for the
// squared-ranks test: more spread); less: smaller.
enum class Alternative { TwoSided, Less, Greater };

// "two-sided", "less", "greater".
std::string_view AlternativeName(Alternative alternative);

// P(Z >= z) for greater, P(Z <= z) for less, P(|Z| >= |z|) for two-sided, Z standard
// normal.
double NormalTailP(double z, Alternative alternative);

}  // namespace torva
