// The new figures of one variable: the medians of its groups here, the tests' p-values,
// effect sizes and pairwise comparisons by group count.
#include "stats/variable_figures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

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

// Whether the spans agree with each other: 2..kMaxGroups groups whose sizes add up to
// the values, fewer than 2^31 of them, and the scores the outcome needs, one for each
// value.
bool Consistent(const FigureInput& in) {
  const std::size_t k = in.groupSizes.size();
  if (k < 2 || k > static_cast<std::size_t>(kMaxGroups)) return false;
  std::size_t N = 0;
  for (int n : in.groupSizes) {
    if (n < 0) return false;
    N += static_cast<std::size_t>(n);
  }
  if (N != in.values.size() || N >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  if (in.outcome == ScreenOutcome::Skip) return true;
  if (in.valueRanks.size() != N) return false;
  if (in.outcome != ScreenOutcome::Full) return true;
  return in.deviationRanks.size() == N && (k == 2 || in.normalScores.size() == N);
}

// The values of group g (from 1) in a span laid out as the values.
std::span<const double> GroupPart(const FigureInput& in, std::span<const double> scores, int g) {
  std::size_t first = 0;
  for (int h = 1; h < g; ++h) first += static_cast<std::size_t>(in.groupSizes[h - 1]);
  return scores.subspan(first, static_cast<std::size_t>(in.groupSizes[g - 1]));
}

// The values in place by their doubled midranks, which order them already (a counting
// sort over position, whose size is 2 N + 2 for N values in all); equal values share a
// rank, and 2 r is whole. False, with out left as it was, for a rank outside (0, N] or
// without room to count.
bool PlaceByRanks(std::span<const double> x, std::span<const double> rank, std::span<std::uint32_t> position,
                  double* out) {
  if (position.size() < 2) return false;
  const double top = static_cast<double>(position.size() - 2);
  std::fill(position.begin(), position.end(), 0);
  for (double r : rank) {
    if (!(2 * r > 0 && 2 * r <= top)) return false;
    ++position[static_cast<std::size_t>(2 * r)];
  }
  std::uint32_t placed = 0;
  for (std::uint32_t& p : position) {
    const std::uint32_t count = p;
    p = placed;
    placed += count;
  }
  for (std::size_t i = 0; i < x.size(); ++i) out[position[static_cast<std::size_t>(2 * rank[i])]++] = x[i];
  return true;
}

// Each group's valid values of two groups, sorted. With the groups tested the value
// ranks place them; as a sort leaves equal values in an order of its own, which only
// zeros of both signs show (in the median), a group with a zero is sorted by std::sort,
// and so is one whose ranks cannot place it.
SortedGroups SortGroups(const FigureInput& in) {
  SortedGroups sorted;
  sorted.values.assign(in.values.begin(), in.values.end());
  const bool ranked = in.outcome != ScreenOutcome::Skip;
  // Positions counted in 32 bits, which hold those of any group of fewer than 2^31 values.
  const std::size_t positions = 2 * in.values.size() + 2;
  const bool countable = ranked && positions <= std::numeric_limits<std::uint32_t>::max();
  const auto position = std::make_unique_for_overwrite<std::uint32_t[]>(countable ? positions : 0);
  const std::span<std::uint32_t> counts(position.get(), countable ? positions : 0);
  const int k = static_cast<int>(in.groupSizes.size());
  std::size_t start = 0;
  for (int g = 1; g <= k; ++g) {
    sorted.start[g] = start;
    const std::span<const double> x = GroupPart(in, in.values, g);
    double* const first = sorted.values.data() + start;
    double* const last = first + x.size();
    start += x.size();
    const bool zero = std::find(x.begin(), x.end(), 0.0) != x.end();
    if (ranked && !zero && PlaceByRanks(x, GroupPart(in, in.valueRanks, g), counts, first)) continue;
    std::copy(x.begin(), x.end(), first);
    std::sort(first, last);
  }
  sorted.start[k + 1] = start;
  return sorted;
}

// The median of sorted values: the middle one, or the mean of the two middle ones; none
// without a value.
std::optional<double> Median(std::span<const double> values) {
  const std::size_t n = values.size();
  if (n == 0) return std::nullopt;
  if (n % 2 == 1) return values[n / 2];
  return values[n / 2 - 1] / 2 + values[n / 2] / 2;
}

// The median of a group's valid values of three or more groups, which no other figure
// needs sorted: the middle one by selection and, for an even count, the largest below
// it. A group with a zero is sorted by std::sort, for the sign of a zero median. The
// values are arranged in the caller's buffer.
std::optional<double> SelectedMedian(std::span<const double> group, std::vector<double>& values) {
  values.assign(group.begin(), group.end());
  const bool zero = std::find(values.begin(), values.end(), 0.0) != values.end();
  if (values.empty() || zero) {
    std::sort(values.begin(), values.end());
    return Median(values);
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  return *std::max_element(values.begin(), middle) / 2 + *middle / 2;
}

}  // namespace

std::span<const double> SortedGroup(const SortedGroups& sorted, int g) {
  return std::span(sorted.values).subspan(sorted.start[g], sorted.start[g + 1] - sorted.start[g]);
}

VariableFigures ComputeVariableFigures(const FigureInput& input, const FigureOptions& options) {
  VariableFigures figures;
  figures.alternative = options.alternative;
  if (!Consistent(input)) return figures;
  const int k = static_cast<int>(input.groupSizes.size());
  const bool tested = input.outcome != ScreenOutcome::Skip;
  if (k == 2) {
    const SortedGroups sorted = SortGroups(input);
    for (int g = 1; g <= 2; ++g) figures.medianPerGroup[g] = Median(SortedGroup(sorted, g));
    if (tested) TwoGroupFigures(input, sorted, options, figures);
    return figures;
  }
  std::vector<double> buffer;
  buffer.reserve(input.values.size());
  for (int g = 1; g <= k; ++g) figures.medianPerGroup[g] = SelectedMedian(GroupPart(input, input.values, g), buffer);
  if (tested) KGroupFigures(input, options, figures);
  return figures;
}

}  // namespace torva
