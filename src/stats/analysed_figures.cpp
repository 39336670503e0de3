// The valid entries of the variable's column in entry order, group after group, with
// what the analysis found for each; the classes of the two-group test as it formed them.
#include "stats/analysed_figures.h"

#include "ranking/smirnov.h"

namespace torva {

AnalysedFigureInput::AnalysedFigureInput(const AnalysedVariable& variable) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  const bool twoGroups = data.groupCount == 2;
  const bool ranked = variable.outcome != ScreenOutcome::Skip;
  const bool full = variable.outcome == ScreenOutcome::Full;
  const Column& valueRanks = twoGroups ? variable.context.rankColumn : variable.valueRanks;
  for (int g = 1; g <= data.groupCount; ++g) {
    int n = 0;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (!(x[j] > variable.missingThreshold)) continue;
      ++n;
      values_.push_back(x[j]);
      if (ranked) valueRanks_.push_back(valueRanks[j]);
      if (full) deviationRanks_.push_back(variable.deviationRanks[j]);
      if (full && !twoGroups) normalScores_.push_back(variable.results.normalScores[j]);
    }
    groupSizes_.push_back(n);
  }
  const VariableResults& r = variable.results;
  input_.v = variable.context.v;
  input_.outcome = variable.outcome;
  input_.values = values_;
  input_.groupSizes = groupSizes_;
  input_.valueRanks = valueRanks_;
  input_.deviationRanks = deviationRanks_;
  input_.normalScores = normalScores_;
  input_.valueTieSum = variable.context.valueTieSum;
  input_.deviationTieSum = variable.context.deviationTieSum;
  input_.statistics = {r.squaredRanks, r.mannWhitney, r.smirnov, r.kruskalWallis, r.vanDerWaerden};
  if (twoGroups && full) {
    input_.smirnovClassBounds = SmirnovClassBounds(x, data.entryCount, variable.missingThreshold);
  }
}

VariableFigures ComputeVariableFigures(const AnalysedVariable& variable, const FigureOptions& options) {
  const AnalysedFigureInput input(variable);
  return ComputeVariableFigures(input.Input(), options);
}

}  // namespace torva
