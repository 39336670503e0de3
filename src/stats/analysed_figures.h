// The figures of a variable as the run observer hands it over after its tests: the
// data set's column and the analysis' rank columns, copied out into the figures' input.
#pragma once

#include <memory>
#include <vector>

#include "intake/records.h"
#include "stats/variable_figures.h"

namespace torva {

// What the analysis hands over of one variable after its tests: with two groups the
// value ranks in context.rankColumn (0 for a missing entry) and U and U' in results;
// with more groups the normal scores in results; unless skipped the value ranks in
// valueRanks; with outcome Full the deviation ranks in deviationRanks. An entry is
// valid when it lies above missingThreshold.
struct AnalysedVariable {
  const DataSet& data;
  double missingThreshold;
  const VariableContext& context;
  const Column& deviationRanks;
  const Column& valueRanks;
  const VariableResults& results;
  ScreenOutcome outcome;
};

// The figures' input of an analysed variable. Its spans read the variable's columns
// when no entry is missing, else copies of the valid entries that it keeps: it is
// neither copied nor moved, and it lives no longer than the variable's records.
class AnalysedFigureInput {
 public:
  // The Smirnov classes are formed only for the Monte Carlo p-values, with
  // options.permutations above 0, and for a one-sided alternative.
  AnalysedFigureInput(const AnalysedVariable& variable, const FigureOptions& options);
  AnalysedFigureInput(const AnalysedFigureInput&) = delete;
  AnalysedFigureInput& operator=(const AnalysedFigureInput&) = delete;

  const FigureInput& Input() const { return input_; }

 private:
  std::unique_ptr<double[]> copies_;  // values, value ranks, deviation ranks, normal scores
  std::vector<int> groupSizes_;
  FigureInput input_;
};

// The figures of the analysed variable: ComputeVariableFigures of its input.
VariableFigures ComputeVariableFigures(const AnalysedVariable& variable, const FigureOptions& options);

}  // namespace torva
