// The new figures of one variable: the medians of its groups here, the tests' p-values,
// effect sizes and pairwise comparisons by group count.
#include "figures/variable_figures.h"

#include <algorithm>

namespace torva {

namespace {

// The valid values of group g in place by their doubled value midranks, which order
// them already (a counting sort); equal values share a rank, and 2 r is whole. The
// caller has checked that the rank column holds the value ranks.
void PlaceByRanks(const AnalysedVariable& variable, int g, double* out) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  const Column& rank = variable.context.rankColumn;
  std::array<int, 2 * kMaxEntries + 2> position{};
  for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
    if (x[j] > variable.missingThreshold) ++position[static_cast<std::size_t>(2 * rank[j])];
  }
  int placed = 0;
  for (int& p : position) {
    const int count = p;
    p = placed;
    placed += count;
  }
  for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
    if (x[j] > variable.missingThreshold) out[position[static_cast<std::size_t>(2 * rank[j])]++] = x[j];
  }
}

// Each group's valid values of two groups, sorted. With the groups tested the value
// ranks place them; as a sort leaves equal values in an order of its own, which only
// zeros of both signs show (in the median), a group with a zero is sorted as before by
// std::sort.
void SortGroups(const AnalysedVariable& variable, SortedGroups& sorted) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  const bool ranked = variable.outcome != ScreenOutcome::Skip;
  int n = 0;
  for (int g = 1; g <= data.groupCount; ++g) {
    sorted.start[g] = n;
    bool zero = false;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (!(x[j] > variable.missingThreshold)) continue;
      sorted.values[n++] = x[j];
      zero = zero || x[j] == 0;
    }
    double* first = sorted.values.data() + sorted.start[g];
    if (ranked && !zero) {
      PlaceByRanks(variable, g, first);
    } else {
      std::sort(first, sorted.values.data() + n);
    }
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

// The median of group g's valid values of three or more groups, which no other figure
// needs sorted: the middle one by selection and, for an even count, the largest below
// it. A group with a zero is sorted by std::sort as before, for the sign of a zero
// median.
std::optional<double> SelectedMedian(const AnalysedVariable& variable, int g) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  std::array<double, kMaxEntries> values;
  int n = 0;
  bool zero = false;
  for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
    if (!(x[j] > variable.missingThreshold)) continue;
    values[static_cast<std::size_t>(n++)] = x[j];
    zero = zero || x[j] == 0;
  }
  double* const first = values.data();
  double* const last = first + n;
  if (n == 0 || zero) {
    std::sort(first, last);
    return Median(std::span<const double>(first, last));
  }
  double* const middle = first + n / 2;
  std::nth_element(first, middle, last);
  if (n % 2 == 1) return *middle;
  return *std::max_element(first, middle) / 2 + *middle / 2;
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
  const bool tested = variable.outcome != ScreenOutcome::Skip;
  if (data.groupCount == 2) {
    SortedGroups sorted;
    SortGroups(variable, sorted);
    for (int g = 1; g <= 2; ++g) figures.medianPerGroup[g] = Median(SortedGroup(sorted, g));
    if (tested) TwoGroupFigures(variable, sorted, options, figures);
    return;
  }
  for (int g = 1; g <= data.groupCount; ++g) figures.medianPerGroup[g] = SelectedMedian(variable, g);
  if (tested) KGroupFigures(variable, options, figures);
}

}  // namespace torva
