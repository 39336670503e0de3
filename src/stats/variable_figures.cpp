// The new figures of one variable: the medians of its groups here, the tests' p-values,
// effect sizes and pairwise comparisons by group count.
#include "stats/variable_figures.h"

#include <algorithm>

namespace torva {

std::string_view PMethodName(PMethod method) {
  switch (method) {
    case PMethod::Exact: return "exact";
    case PMethod::Normal: return "normal";
    case PMethod::ChiSquare: return "chi-square";
    case PMethod::Lattice: return "lattice";
    case PMethod::Limiting: return "limiting";
    case PMethod::MonteCarlo: return "monte-carlo";
  }
  return "exact";
}

namespace {

// Each group's valid values, in entry order and then sorted.
void SortGroups(const DataSet& data, double missingThreshold, int v, SortedGroups& sorted) {
  int n = 0;
  for (int g = 1; g <= data.groupCount; ++g) {
    sorted.start[g] = n;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (data.OX[v][j] > missingThreshold) sorted.values[n++] = data.OX[v][j];
    }
    std::sort(sorted.values.begin() + sorted.start[g], sorted.values.begin() + n);
  }
  sorted.start[data.groupCount + 1] = n;
}

// The median of sorted values: the middle one, or the mean of the two middle ones; none
// without a value.
std::optional<double> Median(std::span<const double> values) {
  const std::size_t n = values.size();
  if (n == 0) return std::nullopt;
  if (n % 2 == 1) return values[n / 2];
  return values[n / 2 - 1] / 2 + values[n / 2] / 2;
}

}  // namespace

std::span<const double> SortedGroup(const SortedGroups& sorted, int g) {
  return std::span(sorted.values).subspan(static_cast<std::size_t>(sorted.start[g]),
                                          static_cast<std::size_t>(sorted.start[g + 1] - sorted.start[g]));
}

void ComputeVariableFigures(const AnalysedVariable& variable, const FigureOptions& options,
                            VariableFigures& figures) {
  const DataSet& data = variable.data;
  figures = VariableFigures{};
  SortedGroups sorted;
  SortGroups(data, variable.missingThreshold, variable.context.v, sorted);
  for (int g = 1; g <= data.groupCount; ++g) figures.medianPerGroup[g] = Median(SortedGroup(sorted, g));
  if (variable.outcome == ScreenOutcome::Skip) return;
  if (data.groupCount == 2) {
    TwoGroupFigures(variable, sorted, options, figures);
  } else {
    KGroupFigures(variable, options, figures);
  }
}

}  // namespace torva
