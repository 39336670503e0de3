// Times the figures of three or more groups: the largest design (500 entries in 15
// groups) without and with 10000 permutations, three groups of five distinct values
// (756756 tables per test), and the exact p alone over the observed statistic for
// designs near the bound on its work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "normal/kruskal_wallis.h"
#include "normal/van_der_waerden.h"
#include "squared_ranks/squared_ranks_k_groups.h"
#include "stats/k_sample_exact.h"
#include "stats/analysed_figures.h"

namespace torva {
namespace {

struct Variable {
  DataSet data;
  VariableContext context;
  Column deviationRanks{};
  Column valueRanks{};
  VariableResults results;
};

// Entries of groups of the given sizes, every value distinct: entry j has the value
// rank (7j mod N) + 1 and the deviation rank (13j mod N) + 1 (N prime to 7 and 13), the
// statistics from the program's own tests.
std::unique_ptr<Variable> Design(int k, int N) {
  auto v = std::make_unique<Variable>();
  DataSet& data = v->data;
  VariableContext& c = v->context;
  data.variableCount = 1;
  data.groupCount = k;
  data.entryCount = N;
  c.v = 1;
  c.N = N;
  c.n_min = N;
  int entry = 1;
  std::vector<double> squaredRankSums(static_cast<std::size_t>(k));
  for (int g = 1; g <= k; ++g) {
    const int size = N / k + (g <= N % k);
    data.groupSizes[g] = c.validCount[g] = size;
    data.groupStart[g] = entry;
    c.n_min = std::min(c.n_min, size);
    c.n_max = std::max(c.n_max, size);
    for (int i = 0; i < size; ++i, ++entry) {
      data.OX[1][entry] = c.rankColumn[entry] = v->valueRanks[entry] = (7 * entry) % N + 1;
      v->deviationRanks[entry] = (13 * entry) % N + 1;
      squaredRankSums[g - 1] += v->deviationRanks[entry] * v->deviationRanks[entry];
    }
  }
  data.groupStart[k + 1] = entry;
  const std::span<const int> counts = std::span<const int>(c.validCount).subspan(1, k);
  const std::span<const double> ranks = std::span<const double>(c.rankColumn).subspan(1, N);
  v->results.squaredRanks = SquaredRanksKGroups(squaredRankSums, counts, c.N, c.sr4, c.deviationTieSum);
  v->results.kruskalWallis = KruskalWallisTest(ranks, counts, c.valueTieSum).h;
  const VanDerWaerdenResult vanDerWaerden = VanDerWaerdenTest(ranks, counts);
  v->results.vanDerWaerden = vanDerWaerden.t1;
  std::copy(vanDerWaerden.scores.begin(), vanDerWaerden.scores.end(), v->results.normalScores.begin() + 1);
  return v;
}

void Figures(benchmark::State& state, int k, int N, std::int64_t permutations) {
  const auto v = Design(k, N);
  const AnalysedVariable variable{v->data, -10000000.0, v->context, v->deviationRanks, v->valueRanks,
                                  v->results, ScreenOutcome::Full};
  VariableFigures figures;
  for (auto _ : state) {
    figures = ComputeVariableFigures(variable, FigureOptions{permutations, 1});
    benchmark::DoNotOptimize(figures);
  }
}

void BM_KGroupFiguresLargest(benchmark::State& state) { Figures(state, kMaxGroups, kMaxEntries, 0); }
BENCHMARK(BM_KGroupFiguresLargest);

void BM_KGroupFiguresLargest10000Permutations(benchmark::State& state) {
  Figures(state, kMaxGroups, kMaxEntries, 10000);
}
BENCHMARK(BM_KGroupFiguresLargest10000Permutations)->Unit(benchmark::kMillisecond);

void BM_KGroupFiguresWorstExact(benchmark::State& state) { Figures(state, 3, 15, 0); }
BENCHMARK(BM_KGroupFiguresWorstExact)->Unit(benchmark::kMillisecond);

// Distinct ranks 1..N in groups of the given sizes.
KSampleScores Ranks(std::initializer_list<int> sizes) {
  KSampleScores s;
  for (int n : sizes) s.sizes[++s.k] = n;
  for (int j = 1; j <= s.k; ++j) {
    for (int m = 0; m < s.sizes[j]; ++m, ++s.N) s.score.push_back(s.N + 1);
  }
  return s;
}

void ExactP(benchmark::State& state, const KSampleScores& s) {
  const double observed = static_cast<double>(state.range(0)) / 2;
  for (auto _ : state) benchmark::DoNotOptimize(KSampleExactP(s, observed));
  state.SetLabel("p = " + std::to_string(*KSampleExactP(s, observed)));
}

// The exact p of H at observed H = arg / 2: pruning decides most tables early in the
// tails, fewest in the middle. Three groups of five: 756756 tables of 15 distinct
// ranks; groups of 4, 3, 3 and 3: 1201200 tables of 13, near the bound on the work.
void BM_KSampleExactP(benchmark::State& state) { ExactP(state, Ranks({5, 5, 5})); }
BENCHMARK(BM_KSampleExactP)->DenseRange(0, 24, 2)->Unit(benchmark::kMillisecond);

void BM_KSampleExactPFourGroups(benchmark::State& state) { ExactP(state, Ranks({4, 3, 3, 3})); }
BENCHMARK(BM_KSampleExactPFourGroups)->DenseRange(2, 10, 2)->Unit(benchmark::kMillisecond);

// Three groups of 55 on a three-point scale (midranks 28, 83, 138): within the bound
// by its 1596^2 compositions, at an observed H in the bulk of the distribution.
void BM_KSampleExactPTied(benchmark::State& state) {
  KSampleScores s = Ranks({55, 55, 55});
  for (int i = 0; i < s.N; ++i) s.score[i] = 28 + 55 * (i % 3);
  s.tieSum = 3 * (55.0 * 55 * 55 - 55);
  ExactP(state, s);
}
BENCHMARK(BM_KSampleExactPTied)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva
