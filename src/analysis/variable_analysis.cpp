// A variable's analysis in its fixed order. Two groups: squared ranks, then
// Kolmogorov-Smirnov, then Mann-Whitney. Three or more: squared ranks, Kruskal-Wallis,
// then Van der Waerden.
#include "analysis/variable_analysis.h"

#include <algorithm>
#include <cmath>

#include "k_group/kruskal_wallis.h"
#include "k_group/squared_ranks_k_groups.h"
#include "k_group/van_der_waerden.h"
#include "stats/rank_with_ties.h"
#include "two_group/mann_whitney.h"
#include "two_group/smirnov.h"
#include "two_group/squared_ranks_two_groups.h"

namespace torva {

ScreeningVerdict ScreenGroups(std::span<const int> validCounts) {
  const int k = static_cast<int>(validCounts.size());
  if (k < 2 || k > kMaxGroups) return {ScreenOutcome::Skip, SkipReason::GroupCount};
  long long N = 0;
  for (const int n : validCounts) N += n;
  if (N <= 0) return {ScreenOutcome::Skip, SkipReason::NoValues};
  if (*std::min_element(validCounts.begin(), validCounts.end()) <= 0) {
    return {ScreenOutcome::Skip, SkipReason::EmptyGroup};
  }
  const int n_min = *std::min_element(validCounts.begin(), validCounts.end());
  const int n_max = *std::max_element(validCounts.begin(), validCounts.end());
  if (n_max <= 1) return {ScreenOutcome::Skip, SkipReason::TooFewValues};
  if (k == 2 && n_min <= 2) {
    return {n_max > 18 ? ScreenOutcome::MannWhitneyOnly : ScreenOutcome::Skip, SkipReason::SmallTwoGroups};
  }
  return {ScreenOutcome::Full, SkipReason::None};
}

namespace {

// The mean of a group's values. When they are all equal it is their value exactly:
// sum / count can miss it by a unit in the last place (eleven times 438.94 gives
// 438.93999999999994), and deviations of 1E-14 would then part a group without spread
// from the others in the deviation ranking.
double GroupMean(std::span<const double> x) {
  double sum = 0;
  bool allEqual = true;
  for (const double value : x) {
    allEqual = allEqual && value == x.front();
    sum += value;
  }
  return allEqual ? x.front() : sum / static_cast<double>(x.size());
}

// The span of group g's entries in a list of the groups one after another.
std::span<const double> GroupPart(const std::vector<double>& list, const std::vector<int>& counts, int g) {
  std::size_t first = 0;
  for (int i = 0; i < g; ++i) first += static_cast<std::size_t>(counts[i]);
  return std::span<const double>(list).subspan(first, static_cast<std::size_t>(counts[g]));
}

// Group means, the absolute deviations from them and their ranking, each group's sum
// of squared ranks and, with ties, the sum of fourth powers, all in entry order.
void RankDeviations(VariableAnalysis& a) {
  const int k = static_cast<int>(a.validCounts.size());
  std::vector<double> deviations;
  deviations.reserve(a.values.size());
  a.groupMeans.reserve(a.validCounts.size());
  a.squaredRankSums.reserve(a.validCounts.size());
  for (int g = 0; g < k; ++g) {
    const std::span<const double> x = GroupPart(a.values, a.validCounts, g);
    const double mean = GroupMean(x);
    a.groupMeans.push_back(mean);
    for (const double value : x) deviations.push_back(std::fabs(value - mean));
  }
  const TieCounts ranking = RankWithTies(deviations, a.deviationRanks);
  a.deviationTieSum = ranking.tieSum;
  a.largestDeviationTie = ranking.largestTie;
  double sr4 = 0;
  for (int g = 0; g < k; ++g) {
    double sum = 0;
    for (const double r : GroupPart(a.deviationRanks, a.validCounts, g)) {
      sum += r * r;
      sr4 += r * r * r * r;
    }
    a.squaredRankSums.push_back(sum);
  }
  if (a.deviationTieSum > 0) a.sr4 = sr4;
}

void TwoGroupTests(VariableAnalysis& a, const AnalysisOptions& options) {
  const int n1 = a.validCounts[0];
  const int n2 = a.validCounts[1];
  const std::span<const double> group1 = GroupPart(a.values, a.validCounts, 0);
  const std::span<const double> group2 = GroupPart(a.values, a.validCounts, 1);
  if (a.outcome == ScreenOutcome::Full) {
    const double n1n2 = static_cast<double>(n1) * static_cast<double>(n2);
    a.statistics.squaredRanks = SquaredRanksTwoGroups(n1, n2, a.N, a.n_max, n1n2, a.squaredRankSums[0],
                                                      a.squaredRankSums[1], a.sr4, a.deviationTieSum);
    double top = 0;
    if (options.smirnovTop) {
      top = *options.smirnovTop;
    } else {
      for (const double x : a.values) top = std::max(top, x);
    }
    const SmirnovResult smirnov = SmirnovTest(group1, group2, top);
    a.statistics.smirnov = smirnov.dmax;
    a.statistics.smirnovProbability = smirnov.probability;
    a.smirnovClassUndefined = smirnov.classUndefined;
    a.smirnovBounds = smirnov.bounds;
    a.smirnovCumulative = smirnov.cumulative;
  }
  const MannWhitneyResult mannWhitney =
      MannWhitneyTest(GroupPart(a.valueRanks, a.validCounts, 0), GroupPart(a.valueRanks, a.validCounts, 1), n1, n2,
                      a.valueTieSum);
  a.statistics.mannWhitney = mannWhitney.z;
  a.statistics.U = mannWhitney.U;
  a.statistics.Uprime = mannWhitney.Uprime;
  a.mannWhitneyTablesUsed = mannWhitney.tablesUsed;
}

void KGroupTests(VariableAnalysis& a) {
  const int k = static_cast<int>(a.validCounts.size());
  a.statistics.squaredRanks = SquaredRanksKGroups(a.squaredRankSums, a.validCounts, a.N, a.sr4, a.deviationTieSum);
  a.chiSquareSmallGroups = (k > 3 && a.n_min < 5) || (k == 3 && a.n_min < 5 && a.n_max > 5);
  const KruskalWallisResult kruskalWallis = KruskalWallisTest(a.valueRanks, a.validCounts, a.valueTieSum);
  a.statistics.kruskalWallis = kruskalWallis.h;
  a.criticalHUnavailable = kruskalWallis.exactUnavailable;
  const VanDerWaerdenStatistic vanDerWaerden = VanDerWaerdenTest(a.valueRanks, a.validCounts, a.normalScores);
  a.statistics.vanDerWaerden = vanDerWaerden.t1;
  a.probabilityOutsideAt = vanDerWaerden.firstOutside;
}

bool AllFinite(std::span<const double> values) {
  for (const double x : values) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

// The record starts over with default fields and the vectors of the one given, whose
// elements the steps overwrite or which are emptied.
void StartOver(VariableAnalysis& a) {
  VariableAnalysis fresh;
  fresh.validCounts.swap(a.validCounts);
  fresh.values.swap(a.values);
  fresh.groupMeans.swap(a.groupMeans);
  fresh.deviationRanks.swap(a.deviationRanks);
  fresh.valueRanks.swap(a.valueRanks);
  fresh.normalScores.swap(a.normalScores);
  fresh.squaredRankSums.swap(a.squaredRankSums);
  fresh.groupMeans.clear();
  fresh.squaredRankSums.clear();
  a = std::move(fresh);
}

}  // namespace

void AnalyseVariable(std::span<const double> values, std::span<const int> validCounts, const AnalysisOptions& options,
                     VariableAnalysis& a) {
  StartOver(a);
  a.values.assign(values.begin(), values.end());
  a.validCounts.assign(validCounts.begin(), validCounts.end());
  a.N = static_cast<int>(a.values.size());
  a.probabilityOutsideAt = a.values.size();
  if (!a.validCounts.empty()) {
    a.n_min = *std::min_element(a.validCounts.begin(), a.validCounts.end());
    a.n_max = *std::max_element(a.validCounts.begin(), a.validCounts.end());
  }
  const ScreeningVerdict verdict = ScreenGroups(a.validCounts);
  a.outcome = verdict.outcome;
  a.skipReason = verdict.reason;
  if (verdict.reason != SkipReason::GroupCount && !AllFinite(a.values)) {
    a.outcome = ScreenOutcome::Skip;
    a.skipReason = SkipReason::NotFinite;
  }
  // Each ranking and the scores fill a vector of one element per value, or none when
  // their step is not taken; resizing keeps what an earlier variable's vector held, and
  // the step overwrites all of it.
  const bool full = a.outcome == ScreenOutcome::Full;
  a.deviationRanks.resize(full ? a.values.size() : 0);
  a.valueRanks.resize(a.outcome == ScreenOutcome::Skip ? 0 : a.values.size());
  a.normalScores.resize(full && a.validCounts.size() > 2 ? a.values.size() : 0);
  if (a.outcome == ScreenOutcome::Skip) return;
  if (full) RankDeviations(a);
  const TieCounts ranking = RankWithTies(a.values, a.valueRanks);
  a.valueTieSum = ranking.tieSum;
  a.largestValueTie = ranking.largestTie;
  if (a.validCounts.size() == 2) {
    TwoGroupTests(a, options);
  } else {
    KGroupTests(a);
  }
}

VariableAnalysis AnalyseVariable(std::span<const double> values, std::span<const int> validCounts,
                                 const AnalysisOptions& options) {
  VariableAnalysis a;
  AnalyseVariable(values, validCounts, options, a);
  return a;
}

VariableAnalysis AnalyseVariable(const std::vector<std::vector<double>>& groups, const AnalysisOptions& options) {
  std::vector<double> values;
  std::vector<int> validCounts;
  validCounts.reserve(groups.size());
  for (const std::vector<double>& group : groups) {
    validCounts.push_back(static_cast<int>(group.size()));
    values.insert(values.end(), group.begin(), group.end());
  }
  return AnalyseVariable(values, validCounts, options);
}

}  // namespace torva
