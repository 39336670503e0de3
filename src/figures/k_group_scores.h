// The scores the permutation tests of three or more groups reassign: midranks of the
// values, squared deviation midranks and normal scores of the valid entries.
#pragma once

#include "figures/variable_figures.h"
#include "stats/k_sample_statistic.h"

namespace torva {

// The three tests' scores of the entries above the missing threshold, in entry order,
// with their tie sums, sum of fourth powers and variance of the normal scores.
struct KGroupScores {
  KSampleScores midranks;
  KSampleScores squaredDeviationRanks;
  KSampleScores normalScores;
};

// The value and deviation ranks are those handed over, the normal scores those of the
// Van der Waerden test in the results. Outcome Full.
KGroupScores KGroupScoresOf(const AnalysedVariable& variable);

}  // namespace torva
