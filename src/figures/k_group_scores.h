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

// KGroupScoresOf: the scores of variable context.v of a file of k >= 3 groups, read
// from what the driver handed over: midranks from valueRanks, the squares r * r of the
// deviation ranks from deviationRanks, the normal scores of the Van der Waerden test
// from results.normalScores, each valid entry (a value above missingThreshold) in
// entry order, group by group; the sizes are the valid counts. tieSum of the midranks
// is the value ranking's, tieSum and sr4 of the squared ranks the deviation ranking's,
// so that KSampleStatistic gives back H and T2 as printed; S2 of the normal scores is
// the sum of their squares in entry order over N - 1, as the test forms it.
// Inputs: outcome Full and N >= 2 (the driver runs the tests only then); for a test
// not done its scores are formed all the same and simply not used.
KGroupScores KGroupScoresOf(const AnalysedVariable& variable);

}  // namespace torva
