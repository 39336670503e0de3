// Times the new two-group figures: the shift algorithm at its cost bound, and the
// figures of a full variable of the largest file (two groups of 250, ties), with and
// without 10000 random reassignments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../tests/analysed_design.h"
#include "stats/hodges_lehmann.h"
#include "stats/shift_algorithm.h"
#include "stats/smirnov_ties.h"

namespace torva {
namespace {

// Values 1 to 200.5 in steps of a half from a fixed linear congruential sequence; the
// second group shifted up by shift.
std::vector<double> Values(int count, unsigned seed, double shift) {
  std::vector<double> v;
  unsigned state = seed;
  for (int j = 0; j < count; ++j) {
    state = state * 1103515245u + 12345u;
    v.push_back(1 + static_cast<double>((state >> 16) % 400) / 2 + shift);
  }
  return v;
}

std::vector<double> Sorted(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Doubled ranks 2, 4, ..., 2N: the Mann-Whitney test without ties, m of N in group 1;
// 66 of 132 is the largest such design under the cost bound.
void BM_ShiftAlgorithmRanks(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int N = static_cast<int>(state.range(1));
  std::vector<std::int64_t> scores;
  for (int r = 1; r <= N; ++r) scores.push_back(2 * r);
  for (auto _ : state) benchmark::DoNotOptimize(ShiftAlgorithmP(scores, m, m * (m + 1)));
}
BENCHMARK(BM_ShiftAlgorithmRanks)->Args({49, 98})->Args({66, 132})->Unit(benchmark::kMicrosecond);

// 4 r^2 of the ranks 1..N: the squared-ranks test without ties.
void BM_ShiftAlgorithmSquares(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int N = static_cast<int>(state.range(1));
  std::vector<std::int64_t> scores;
  for (int r = 1; r <= N; ++r) scores.push_back(4 * r * r);
  for (auto _ : state) benchmark::DoNotOptimize(ShiftAlgorithmP(scores, m, 4 * m));
}
BENCHMARK(BM_ShiftAlgorithmSquares)->Args({10, 20})->Args({20, 40})->Args({23, 46})->Unit(benchmark::kMicrosecond);

void BM_TwoGroupFiguresLargest(benchmark::State& state) {
  const auto a = Analyse(Values(250, 2024, 0), Values(250, 7, 10));
  FigureOptions options;
  options.permutations = state.range(0);
  VariableFigures figures;
  for (auto _ : state) {
    figures = ComputeVariableFigures(a->Variable(), options);
    benchmark::DoNotOptimize(figures);
  }
}
BENCHMARK(BM_TwoGroupFiguresLargest)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Values as the process benchmark writes them: 40 to 60 in tenths, plus 1 on every
// other entry, so that about 210 distinct values each recur in both groups.
std::vector<double> Tenths(int count, unsigned seed) {
  std::vector<double> v;
  unsigned state = seed;
  for (int j = 0; j < count; ++j) {
    state = state * 1103515245u + 12345u;
    v.push_back(40 + static_cast<double>((state >> 16) % 201) / 10 + j % 2);
  }
  return v;
}

void BM_TwoGroupFiguresBenchmarkFile(benchmark::State& state) {
  const auto a = Analyse(Tenths(250, 2024), Tenths(250, 7));
  VariableFigures figures;
  for (auto _ : state) {
    figures = ComputeVariableFigures(a->Variable(), FigureOptions{});
    benchmark::DoNotOptimize(figures);
  }
}
BENCHMARK(BM_TwoGroupFiguresBenchmarkFile)->Unit(benchmark::kMicrosecond);

void BM_HodgesLehmannBenchmarkFile(benchmark::State& state) {
  const std::vector<double> x = Sorted(Tenths(250, 2024));
  const std::vector<double> y = Sorted(Tenths(250, 7));
  for (auto _ : state) benchmark::DoNotOptimize(HodgesLehmann(x, y));
}
BENCHMARK(BM_HodgesLehmannBenchmarkFile)->Unit(benchmark::kMicrosecond);

void BM_SmirnovTiesBenchmarkFile(benchmark::State& state) {
  const std::vector<double> x = Sorted(Tenths(250, 2024));
  const std::vector<double> y = Sorted(Tenths(250, 7));
  for (auto _ : state) benchmark::DoNotOptimize(SmirnovTies(x, y));
}
BENCHMARK(BM_SmirnovTiesBenchmarkFile)->Unit(benchmark::kMicrosecond);

void BM_HodgesLehmannLargest(benchmark::State& state) {
  const std::vector<double> x = Sorted(Values(250, 2024, 0));
  const std::vector<double> y = Sorted(Values(250, 7, 10));
  for (auto _ : state) benchmark::DoNotOptimize(HodgesLehmann(x, y));
}
BENCHMARK(BM_HodgesLehmannLargest)->Unit(benchmark::kMicrosecond);

void BM_SmirnovTiesLargest(benchmark::State& state) {
  const std::vector<double> x = Sorted(Values(250, 2024, 0));
  const std::vector<double> y = Sorted(Values(250, 7, 10));
  for (auto _ : state) benchmark::DoNotOptimize(SmirnovTies(x, y));
}
BENCHMARK(BM_SmirnovTiesLargest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
