// A two-group variable taken through the analysis as the driver takes it (both
// rankings and the three tests), ready for its new figures.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "analysis/variable_analysis.h"
#include "group_design.h"
#include "ranking/mann_whitney.h"
#include "ranking/rank_with_ties.h"
#include "ranking/smirnov.h"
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

// A list of figures per valid value put into the valid entries of a column.
inline void ScatterValid(const AnalysedDesign& a, const std::vector<double>& figures, Column& column) {
  const DataSet& data = a.design->data;
  std::size_t next = 0;
  for (int j = 1; j <= data.entryCount; ++j) {
    if (data.OX[1][j] > a.missingThreshold) column[j] = figures[next++];
  }
}

// The variable's valid values analysed as the driver analyses them, its ranks put back
// into the entries: the squared-ranks and Kolmogorov-Smirnov tests only with at least 3
// valid values a group.
inline std::unique_ptr<AnalysedDesign> Analyse(const std::vector<double>& group1, const std::vector<double>& group2,
                                               double missingThreshold = 0.0001) {
  auto a = std::make_unique<AnalysedDesign>();
  a->design = MakeValueDesign(EntryGroups{group1, group2}, missingThreshold);
  a->missingThreshold = missingThreshold;
  const DataSet& data = a->design->data;
  VariableContext& c = a->design->context;
  std::vector<std::vector<double>> groups(2);
  for (int g = 1; g <= 2; ++g) {
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (data.OX[1][j] > missingThreshold) groups[g - 1].push_back(data.OX[1][j]);
    }
  }
  AnalysisOptions options;
  options.smirnovTop = SmirnovClassBounds(data.OX[1], data.entryCount, missingThreshold)[15];
  VariableAnalysis analysis = AnalyseVariable(groups, options);
  a->outcome = c.n_min >= 3 ? ScreenOutcome::Full : ScreenOutcome::MannWhitneyOnly;
  if (analysis.outcome == ScreenOutcome::Skip) {
    // Too few values for the program; the figures are tried on the Mann-Whitney test all
    // the same.
    TieRanking ranking = RankWithTies(analysis.values);
    const std::span<const double> ranks(ranking.ranks);
    const auto n1 = static_cast<std::size_t>(analysis.validCounts[0]);
    const MannWhitneyResult mannWhitney = MannWhitneyTest(ranks.first(n1), ranks.subspan(n1), analysis.validCounts[0],
                                                          analysis.validCounts[1], ranking.tieSum);
    analysis.statistics.mannWhitney = mannWhitney.z;
    analysis.statistics.U = mannWhitney.U;
    analysis.statistics.Uprime = mannWhitney.Uprime;
    analysis.valueRanks = std::move(ranking.ranks);
    analysis.valueTieSum = ranking.tieSum;
  }
  if (a->outcome == ScreenOutcome::Full) ScatterValid(*a, analysis.deviationRanks, a->deviationRanks);
  ScatterValid(*a, analysis.valueRanks, a->valueRanks);
  ScatterValid(*a, analysis.valueRanks, c.rankColumn);
  c.deviationTieSum = analysis.deviationTieSum;
  c.valueTieSum = analysis.valueTieSum;
  c.sr4 = analysis.sr4;
  static_cast<TestStatistics&>(a->results) = analysis.statistics;
  return a;
}

}  // namespace torva
