// The valid entries of the variable's column in entry order, group after group, with
// what the analysis found for each; the classes of the two-group test as it formed them.
#include "stats/analysed_figures.h"

#include <algorithm>
#include <array>

#include "ranking/smirnov.h"

namespace torva {

AnalysedFigureInput::AnalysedFigureInput(const AnalysedVariable& variable, const FigureOptions& options) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  const bool twoGroups = data.groupCount == 2;
  const bool ranked = variable.outcome != ScreenOutcome::Skip;
  const bool full = variable.outcome == ScreenOutcome::Full;
  const double threshold = variable.missingThreshold;
  const auto valid = [&x, threshold](int j) { return x[j] > threshold; };
  std::size_t N = 0;
  for (int g = 1; g <= data.groupCount; ++g) {
    const auto n = static_cast<int>(std::count_if(x.begin() + data.groupStart[g], x.begin() + data.groupStart[g + 1],
                                                   [threshold](double value) { return value > threshold; }));
    groupSizes_.push_back(n);
    N += static_cast<std::size_t>(n);
  }
  // The entries of a column follow each other from 1, group after group: with none
  // missing the spans read the columns themselves, else copies of their valid entries.
  std::array<const double*, 4> from{&x[1], &(twoGroups ? variable.context.rankColumn : variable.valueRanks)[1],
                                    &variable.deviationRanks[1], &variable.results.normalScores[1]};
  if (N != static_cast<std::size_t>(std::max(data.entryCount, 0))) {
    copies_ = std::make_unique_for_overwrite<double[]>(4 * N);
    std::size_t i = 0;
    for (int j = 1; j <= data.entryCount; ++j) {
      if (!valid(j)) continue;
      for (std::size_t c = 0; c < 4; ++c) copies_[c * N + i] = from[c][j - 1];
      ++i;
    }
    for (std::size_t c = 0; c < 4; ++c) from[c] = copies_.get() + c * N;
  }
  const VariableResults& r = variable.results;
  input_.v = variable.context.v;
  input_.outcome = variable.outcome;
  input_.values = {from[0], N};
  input_.groupSizes = groupSizes_;
  if (ranked) input_.valueRanks = {from[1], N};
  if (full) input_.deviationRanks = {from[2], N};
  if (full && !twoGroups) input_.normalScores = {from[3], N};
  input_.valueTieSum = variable.context.valueTieSum;
  input_.deviationTieSum = variable.context.deviationTieSum;
  input_.statistics = {r.squaredRanks, r.mannWhitney, r.smirnov, r.kruskalWallis, r.vanDerWaerden};
  if (twoGroups && full && (options.permutations > 0 || options.alternative != Alternative::TwoSided)) {
    input_.smirnovClassBounds = SmirnovClassBounds(x, data.entryCount, variable.missingThreshold);
  }
}

VariableFigures ComputeVariableFigures(const AnalysedVariable& variable, const FigureOptions& options) {
  const AnalysedFigureInput input(variable, options);
  return ComputeVariableFigures(input.Input(), options);
}

}  // namespace torva
