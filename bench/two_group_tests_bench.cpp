// Times the ranking and the three two-group tests on a full variable: 500 entries in
// two groups of 250, with ties among the values.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "analysis/variable_analysis.h"
#include "intake/records.h"
#include "ranking/mann_whitney.h"
#include "ranking/rank_with_ties.h"
#include "ranking/smirnov.h"
#include "squared_ranks/squared_ranks_two_groups.h"

namespace torva {
namespace {

// Values 1 to 200.5 in steps of a half, so that most values occur more than once; the
// second group is shifted up by 10. Analysed whole, for the ranks and sums the tests read.
VariableAnalysis FullVariable() {
  std::vector<std::vector<double>> groups(2);
  unsigned state = 2024;
  for (int j = 1; j <= kMaxEntries; ++j) {
    state = state * 1103515245u + 12345u;
    const bool second = j > kMaxEntries / 2;
    groups[second].push_back(1 + static_cast<double>((state >> 16) % 400) / 2 + (second ? 10 : 0));
  }
  return AnalyseVariable(groups);
}

std::span<const double> Part(const std::vector<double>& list, int g) {
  return std::span<const double>(list).subspan(g == 0 ? 0 : kMaxEntries / 2, kMaxEntries / 2);
}

void BM_RankWithTies(benchmark::State& state) {
  const VariableAnalysis v = FullVariable();
  for (auto _ : state) {
    const TieRanking ranking = RankWithTies(v.values);
    benchmark::DoNotOptimize(ranking.ranks.data());
    benchmark::DoNotOptimize(ranking.tieSum);
  }
}
BENCHMARK(BM_RankWithTies);

void BM_MannWhitneyTest(benchmark::State& state) {
  const VariableAnalysis v = FullVariable();
  for (auto _ : state) {
    const MannWhitneyResult result = MannWhitneyTest(Part(v.valueRanks, 0), Part(v.valueRanks, 1),
                                                     v.validCounts[0], v.validCounts[1], v.valueTieSum);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_MannWhitneyTest);

void BM_SmirnovTest(benchmark::State& state) {
  const VariableAnalysis v = FullVariable();
  for (auto _ : state) {
    const SmirnovResult result = SmirnovTest(Part(v.values, 0), Part(v.values, 1), 210.5);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SmirnovTest);

// The lattice walks of a file of ten variables in two groups of 250: n Dmax from 7 to
// 35, bands of 13 to 69 cells a row.
void BM_SmirnovProb(benchmark::State& state) {
  const int nDmax[] = {9, 23, 10, 35, 17, 18, 17, 23, 7, 14};
  for (auto _ : state) {
    for (int k : nDmax) benchmark::DoNotOptimize(SmirnovProb(250, 250, k / 250.0));
  }
}
BENCHMARK(BM_SmirnovProb);

// Unequal groups, whose band edges move by more than one cell from row to row.
void BM_SmirnovProbUnequal(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(SmirnovProb(120, 380, 0.1));
    benchmark::DoNotOptimize(SmirnovProb(249, 251, 0.06));
  }
}
BENCHMARK(BM_SmirnovProbUnequal);

void BM_SquaredRanksTwoGroups(benchmark::State& state) {
  const VariableAnalysis v = FullVariable();
  const double n1n2 = static_cast<double>(v.validCounts[0]) * v.validCounts[1];
  for (auto _ : state) {
    const TestResult result =
        SquaredRanksTwoGroups(v.validCounts[0], v.validCounts[1], v.N, v.n_max, n1n2, v.squaredRankSums[0],
                              v.squaredRankSums[1], v.sr4, v.deviationTieSum);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SquaredRanksTwoGroups);

}  // namespace
}  // namespace torva
