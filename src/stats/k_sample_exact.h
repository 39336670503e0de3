// The exact permutation p-value of a statistic of three or more groups, by enumeration
// of the compositions of the groups by distinct score, within a cost bound.
#pragma once

#include <optional>

#include "stats/k_sample_statistic.h"

namespace torva {

// The most work the enumeration may take: the tables it may visit (bounded by the
// multinomial N! / (n_1! ... n_k!) and by the group compositions over the distinct
// scores) times the number of distinct scores each table walks through. Every design
// of three groups and at most 15 values (at most 756756 tables of 15 scores) fits.
inline constexpr double kMaxExactWork = 2e7;

// Whether the enumeration of these scores' design stays within kMaxExactWork.
bool KSampleExactAffordable(const KSampleScores& scores);

// P(statistic >= observed) under random assignment of the scores to groups of the
// observed sizes; no value when the enumeration is not affordable.
std::optional<double> KSampleExactP(const KSampleScores& scores, double observed);

}  // namespace torva
