// The figures the new outputs report beside the printed statistics of one variable:
// p-values with their methods, effect sizes with intervals, pairwise comparisons.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "stats/p_value.h"

namespace torva {

struct VariableFigures {
  std::array<std::optional<double>, kMaxGroups + 1> medianPerGroup{};  // of the valid values
  // Two groups.
  TestFigures mannWhitney;
  TestFigures smirnov;  // p and pApprox for the printed Dmax
  TestFigures squaredRanks;
  std::optional<double> D;  // the ordinary two-sample statistic over all data points
  PValue pD;
  ShiftEstimate hodgesLehmann;
  std::optional<double> superiority;
  std::optional<double> rankBiserial;
  // Three or more groups (squaredRanks above holds the k-group form).
  TestFigures kruskalWallis;
  TestFigures vanDerWaerden;
  std::optional<double> epsilonSquared;
  std::vector<DunnPair> dunn;
};

struct FigureOptions {
  std::int64_t permutations = 0;  // 0: no Monte Carlo p-values
  std::uint64_t seed = 0;
};

// What the driver hands over of one variable after its tests: with two groups the value
// ranks in context.rankColumn (0 for a missing entry) and U and U' in results; with
// more groups the normal scores in results; unless
// skipped the value ranks in valueRanks; with outcome Full the deviation ranks in
// deviationRanks.
struct AnalysedVariable {
  const DataSet& data;
  double missingThreshold;
  const VariableContext& context;
  const Column& deviationRanks;
  const Column& valueRanks;
  const VariableResults& results;
  ScreenOutcome outcome;
};

// The valid values of each group of a two-group variable, ascending: those of group g
// from values[start[g]] to values[start[g + 1]], sorted once for all the figures.
struct SortedGroups {
  std::array<double, kMaxEntries> values;
  std::array<int, kMaxGroups + 2> start;
};

std::span<const double> SortedGroup(const SortedGroups& sorted, int g);

// The figures of variable context.v. A skipped variable gets empty figures.
void ComputeVariableFigures(const AnalysedVariable& variable, const FigureOptions& options,
                            VariableFigures& figures);

// The two halves of ComputeVariableFigures, by group count (not called for Skip).
void TwoGroupFigures(const AnalysedVariable& variable, const SortedGroups& sorted, const FigureOptions& options,
                     VariableFigures& figures);
void KGroupFigures(const AnalysedVariable& variable, const FigureOptions& options, VariableFigures& figures);

}  // namespace torva
