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

// The median of the valid values of group g: the middle one, or the mean of the two
// middle ones; none without a valid value.
std::optional<double> GroupMedian(const DataSet& data, double missingThreshold, int v, int g) {
  std::array<double, kMaxEntries> values;
  std::size_t n = 0;
  for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
    if (data.OX[v][j] > missingThreshold) values[n++] = data.OX[v][j];
  }
  if (n == 0) return std::nullopt;
  std::sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
  if (n % 2 == 1) return values[n / 2];
  return values[n / 2 - 1] / 2 + values[n / 2] / 2;
}

}  // namespace

void ComputeVariableFigures(const AnalysedVariable& variable, const FigureOptions& options,
                            VariableFigures& figures) {
  const DataSet& data = variable.data;
  figures = VariableFigures{};
  for (int g = 1; g <= data.groupCount; ++g) {
    figures.medianPerGroup[g] = GroupMedian(data, variable.missingThreshold, variable.context.v, g);
  }
  if (variable.outcome == ScreenOutcome::Skip) return;
  if (data.groupCount == 2) {
    TwoGroupFigures(variable, options, figures);
  } else {
    KGroupFigures(variable, options, figures);
  }
}

}  // namespace torva
