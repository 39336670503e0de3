// The scores the permutation tests of three or more groups reassign: midranks of the
// values, squared deviation midranks and normal scores of the valid entries.
#pragma once

#include "stats/k_sample_statistic.h"
#include "stats/variable_figures.h"

namespace torva {

// The three tests' scores of the valid values, in entry order, with their tie sums, sum
// of fourth powers and variance of the normal scores.
struct KGroupScores {
  KSampleScores midranks;
  KSampleScores squaredDeviationRanks;
  KSampleScores normalScores;
};

// The scores of the input's value ranks, deviation ranks and normal scores. Three or
// more groups, outcome Full.
KGroupScores KGroupScoresOf(const FigureInput& input);

}  // namespace torva
