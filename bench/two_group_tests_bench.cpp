// Times the ranking and the three two-group tests on a full variable: 500 entries in
// two groups of 250, with ties among the values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <span>

#include "core/records.h"
#include "stats/rank_with_ties.h"
#include "two_group/mann_whitney.h"
#include "two_group/smirnov.h"
#include "two_group/squared_ranks_two_groups.h"

namespace torva {
namespace {

constexpr double kThreshold = 0.0001;

struct Variable {
  DataSet data;
  VariableContext context;
};

// Values 1 to 200.5 in steps of a half, so that most values occur more than once; the
// second group is shifted up by 10. The context holds the value ranks, and groupWork
// the sums of squared deviation ranks.
Variable FullVariable() {
  Variable v;
  DataSet& d = v.data;
  d.variableCount = 1;
  d.variableNames[1] = "X1";
  d.groupCount = 2;
  d.groupSizes[1] = d.groupSizes[2] = kMaxEntries / 2;
  d.groupStart[1] = 1;
  d.groupStart[2] = kMaxEntries / 2 + 1;
  d.groupStart[3] = kMaxEntries + 1;
  d.entryCount = kMaxEntries;
  unsigned state = 2024;
  for (int j = 1; j <= kMaxEntries; ++j) {
    state = state * 1103515245u + 12345u;
    const double shift = j > kMaxEntries / 2 ? 10 : 0;
    d.OX[1][j] = 1 + static_cast<double>((state >> 16) % 400) / 2 + shift;
  }
  VariableContext& c = v.context;
  c.v = 1;
  c.validCount[1] = c.validCount[2] = kMaxEntries / 2;
  c.N = kMaxEntries;
  c.n_min = c.n_max = kMaxEntries / 2;
  c.n1n2 = static_cast<double>(c.validCount[1]) * c.validCount[2];

  for (int g = 1; g <= 2; ++g) {
    double sum = 0;
    for (int j = d.groupStart[g]; j < d.groupStart[g + 1]; ++j) sum += d.OX[1][j];
    const double mean = sum / c.validCount[g];
    for (int j = d.groupStart[g]; j < d.groupStart[g + 1]; ++j) {
      c.workColumn[j] = std::fabs(d.OX[1][j] - mean);
    }
  }
  RankWithTies(c.workColumn, c.rankColumn, c.deviationTieSum, 0, kMissingMarker, d.entryCount,
               c.N);
  for (int g = 1; g <= 2; ++g) {
    c.groupWork[g] = 0;
    for (int j = d.groupStart[g]; j < d.groupStart[g + 1]; ++j) {
      c.groupWork[g] += c.rankColumn[j] * c.rankColumn[j];
    }
  }
  for (int j = 1; j <= d.entryCount; ++j) {
    const double square = c.rankColumn[j] * c.rankColumn[j];
    c.sr4 += square * square;
  }
  c.workColumn = d.OX[1];
  RankWithTies(c.workColumn, c.rankColumn, c.valueTieSum, 0, kThreshold, d.entryCount, c.N);
  return v;
}

void BM_RankWithTies(benchmark::State& state) {
  const Variable v = FullVariable();
  Column work{};
  Column ranks{};
  double tieSum = 0;
  for (auto _ : state) {
    work = v.data.OX[1];
    RankWithTies(work, ranks, tieSum, 0, kThreshold, v.data.entryCount, v.context.N);
    benchmark::DoNotOptimize(ranks.data());
    benchmark::DoNotOptimize(tieSum);
  }
}
BENCHMARK(BM_RankWithTies);

void BM_MannWhitneyTest(benchmark::State& state) {
  const Variable v = FullVariable();
  const std::span<const double> ranks(v.context.rankColumn);
  const int split = v.data.groupStart[2];
  for (auto _ : state) {
    const MannWhitneyResult result =
        MannWhitneyTest(ranks.subspan(1, split - 1), ranks.subspan(split, v.data.entryCount + 1 - split),
                        v.context.validCount[1], v.context.validCount[2], v.context.valueTieSum);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_MannWhitneyTest);

void BM_SmirnovTest(benchmark::State& state) {
  const Variable v = FullVariable();
  for (auto _ : state) {
    const SmirnovResult result = SmirnovTest(v.data, v.context, kThreshold, nullptr);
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
  const Variable v = FullVariable();
  const VariableContext& c = v.context;
  for (auto _ : state) {
    const TestResult result =
        SquaredRanksTwoGroups(c.validCount[1], c.validCount[2], c.N, c.n_max, c.n1n2,
                              c.groupWork[1], c.groupWork[2], c.sr4, c.deviationTieSum);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SquaredRanksTwoGroups);

}  // namespace
}  // namespace torva
