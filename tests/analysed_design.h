// A two-group variable taken through the driver's steps (deviations from the group
// means, both rankings and the three tests), ready for its new figures.
#pragma once

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "group_design.h"
#include "ranking/mann_whitney.h"
#include "ranking/rank_with_ties.h"
#include "ranking/smirnov.h"
#include "squared_ranks/squared_ranks_two_groups.h"
#include "stats/analysed_figures.h"

namespace torva {

struct AnalysedDesign {
  std::unique_ptr<GroupDesign> design;
  double missingThreshold = 0;
  Column deviationRanks{};
  Column valueRanks{};
  VariableResults results;
  ScreenOutcome outcome = ScreenOutcome::Full;

  AnalysedVariable Variable() const {
    return {design->data, missingThreshold, design->context, deviationRanks, valueRanks, results, outcome};
  }
};

// Group means and absolute deviations, their ranks and sums of squared ranks, then the
// value ranks, as the driver forms them; the squared-ranks and Kolmogorov-Smirnov tests
// only with at least 3 valid values a group.
inline void DeviationRanks(AnalysedDesign& a) {
  const DataSet& data = a.design->data;
  VariableContext& c = a.design->context;
  for (int g = 1; g <= 2; ++g) {
    double sum = 0;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (data.OX[1][j] > a.missingThreshold) sum += data.OX[1][j];
    }
    const double mean = sum / c.validCount[g];
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      c.workColumn[j] = data.OX[1][j] > a.missingThreshold ? std::fabs(data.OX[1][j] - mean) : kMissingMarker;
    }
  }
  RankWithTies(c.workColumn, c.rankColumn, c.deviationTieSum, 0, kMissingMarker, data.entryCount, c.N);
  a.deviationRanks = c.rankColumn;
  for (int g = 1; g <= 2; ++g) {
    c.groupWork[g] = 0;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      c.groupWork[g] += c.rankColumn[j] * c.rankColumn[j];
    }
  }
  for (int j = 1; j <= data.entryCount; ++j) {
    const double r = c.rankColumn[j];
    c.sr4 += r * r * r * r;
  }
  a.results.squaredRanks = SquaredRanksTwoGroups(c.validCount[1], c.validCount[2], c.N, c.n_max, c.n1n2,
                                                 c.groupWork[1], c.groupWork[2], c.sr4, c.deviationTieSum);
}

inline std::unique_ptr<AnalysedDesign> Analyse(const std::vector<double>& group1, const std::vector<double>& group2,
                                               double missingThreshold = 0.0001) {
  auto a = std::make_unique<AnalysedDesign>();
  a->design = MakeValueDesign(EntryGroups{group1, group2}, missingThreshold);
  a->missingThreshold = missingThreshold;
  DataSet& data = a->design->data;
  VariableContext& c = a->design->context;
  a->outcome = c.n_min >= 3 ? ScreenOutcome::Full : ScreenOutcome::MannWhitneyOnly;
  if (a->outcome == ScreenOutcome::Full) DeviationRanks(*a);
  c.workColumn = data.OX[1];
  RankWithTies(c.workColumn, c.rankColumn, c.valueTieSum, 0, missingThreshold, data.entryCount, c.N);
  a->valueRanks = c.rankColumn;
  if (a->outcome == ScreenOutcome::Full) {
    const SmirnovResult smirnov = SmirnovTest(data, c, missingThreshold, nullptr);
    a->results.smirnov = smirnov.dmax;
    a->results.smirnovProbability = smirnov.probability;
  }
  const std::span<const double> ranks(c.rankColumn);
  const int split = data.groupStart[2];
  const MannWhitneyResult mannWhitney =
      MannWhitneyTest(ranks.subspan(1, split - 1), ranks.subspan(split, data.entryCount + 1 - split),
                      c.validCount[1], c.validCount[2], c.valueTieSum);
  a->results.mannWhitney = mannWhitney.z;
  a->results.U = mannWhitney.U;
  a->results.Uprime = mannWhitney.Uprime;
  return a;
}

}  // namespace torva
