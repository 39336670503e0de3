// Times the three tests of three or more groups on the largest design a file may hold:
// 500 entries in 15 groups, every value distinct; and the Van der Waerden test on
// values with ties, as measured data of one decimal have them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "intake/records.h"
#include "normal/kruskal_wallis.h"
#include "normal/van_der_waerden.h"
#include "ranking/rank_with_ties.h"
#include "squared_ranks/squared_ranks_k_groups.h"

namespace torva {
namespace {

struct Design {
  std::vector<int> counts;
  std::vector<double> values;
  std::vector<double> valueRanks;
  std::vector<double> squaredRankSums;
  double valueTieSum = 0;
};

// Groups 1..5 hold 34 entries, groups 6..15 hold 33. Entry j has the value rank
// (7j mod 500) + 1 and the deviation rank (13j mod 500) + 1, two shuffles of 1..500.
std::unique_ptr<Design> LargestDesign() {
  auto design = std::make_unique<Design>();
  int entry = 1;
  for (int g = 1; g <= kMaxGroups; ++g) {
    const int size = g <= 5 ? 34 : 33;
    design->counts.push_back(size);
    double sum = 0;
    for (int i = 0; i < size; ++i, ++entry) {
      design->valueRanks.push_back((7 * entry) % kMaxEntries + 1);
      const double deviationRank = (13 * entry) % kMaxEntries + 1;
      sum += deviationRank * deviationRank;
    }
    design->squaredRankSums.push_back(sum);
  }
  return design;
}

// The same groups with values in tenths from 40.0 to 73.9, drawn by a fixed linear
// congruential sequence and shifted by the group: 228 distinct values, so most ranks
// are shared by two or three entries.
std::unique_ptr<Design> TiedDesign() {
  auto design = LargestDesign();
  std::uint32_t state = 7;
  for (int g = 0; g < kMaxGroups; ++g) {
    for (int i = 0; i < design->counts[g]; ++i) {
      state = state * 1664525u + 1013904223u;
      design->values.push_back(400 + (state >> 8) % 200 + 10 * g);
    }
  }
  const TieRanking ranking = RankWithTies(design->values);
  design->valueRanks = ranking.ranks;
  design->valueTieSum = ranking.tieSum;
  return design;
}

void BM_SquaredRanksKGroups(benchmark::State& state) {
  const auto design = LargestDesign();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SquaredRanksKGroups(design->squaredRankSums, design->counts, kMaxEntries, 0, 0));
  }
}
BENCHMARK(BM_SquaredRanksKGroups);

void BM_KruskalWallisTest(benchmark::State& state) {
  const auto design = LargestDesign();
  for (auto _ : state) {
    const KruskalWallisResult result = KruskalWallisTest(design->valueRanks, design->counts, design->valueTieSum);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_KruskalWallisTest);

void TimeVanDerWaerden(benchmark::State& state, const std::unique_ptr<Design>& design) {
  for (auto _ : state) {
    const VanDerWaerdenResult result = VanDerWaerdenTest(design->valueRanks, design->counts);
    benchmark::DoNotOptimize(result);
  }
}

void BM_VanDerWaerdenTest(benchmark::State& state) { TimeVanDerWaerden(state, LargestDesign()); }
BENCHMARK(BM_VanDerWaerdenTest);

void BM_VanDerWaerdenTestTied(benchmark::State& state) { TimeVanDerWaerden(state, TiedDesign()); }
BENCHMARK(BM_VanDerWaerdenTestTied);

}  // namespace
}  // namespace torva
