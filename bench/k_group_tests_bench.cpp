// Times the three tests of three or more groups on the largest design a file may hold:
// 500 entries in 15 groups, every value distinct; and the Van der Waerden test on
// values with ties, as measured data of one decimal have them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>

#include "core/records.h"
#include "k_group/kruskal_wallis.h"
#include "k_group/squared_ranks_k_groups.h"
#include "k_group/van_der_waerden.h"
#include "stats/rank_with_ties.h"

namespace torva {
namespace {

struct Design {
  DataSet data;
  VariableContext context;
};

// Groups 1..5 hold 34 entries, groups 6..15 hold 33. Entry j has the value rank
// (7j mod 500) + 1 and the deviation rank (13j mod 500) + 1, two shuffles of 1..500.
std::unique_ptr<Design> LargestDesign() {
  auto design = std::make_unique<Design>();
  DataSet& data = design->data;
  VariableContext& context = design->context;
  data.groupCount = kMaxGroups;
  data.entryCount = kMaxEntries;
  context.N = kMaxEntries;
  context.n_min = 33;
  context.n_max = 34;
  int entry = 1;
  for (int g = 1; g <= kMaxGroups; ++g) {
    const int size = g <= 5 ? 34 : 33;
    data.groupSizes[g] = size;
    data.groupStart[g] = entry;
    context.validCount[g] = size;
    for (int i = 0; i < size; ++i, ++entry) {
      context.rankColumn[entry] = (7 * entry) % kMaxEntries + 1;
      const double deviationRank = (13 * entry) % kMaxEntries + 1;
      context.groupWork[g] += deviationRank * deviationRank;
    }
  }
  data.groupStart[kMaxGroups + 1] = entry;
  return design;
}

// The same groups with values in tenths from 40.0 to 73.9, drawn by a fixed linear
// congruential sequence and shifted by the group: 228 distinct values, so most ranks
// are shared by two or three entries.
std::unique_ptr<Design> TiedDesign() {
  auto design = LargestDesign();
  VariableContext& context = design->context;
  std::uint32_t state = 7;
  for (int g = 1; g <= kMaxGroups; ++g) {
    for (int j = design->data.groupStart[g]; j < design->data.groupStart[g + 1]; ++j) {
      state = state * 1664525u + 1013904223u;
      context.workColumn[j] = 400 + (state >> 8) % 200 + 10 * (g - 1);
    }
  }
  RankWithTies(context.workColumn, context.rankColumn, context.valueTieSum, 0, kMissingMarker,
               kMaxEntries, kMaxEntries);
  return design;
}

void BM_SquaredRanksKGroups(benchmark::State& state) {
  const auto design = LargestDesign();
  for (auto _ : state) {
    const VariableContext& c = design->context;
    benchmark::DoNotOptimize(SquaredRanksKGroups(std::span<const double>(c.groupWork).subspan(1, kMaxGroups),
                                                 std::span<const int>(c.validCount).subspan(1, kMaxGroups), c.N,
                                                 c.sr4, c.deviationTieSum));
  }
}
BENCHMARK(BM_SquaredRanksKGroups);

void BM_KruskalWallisTest(benchmark::State& state) {
  const auto design = LargestDesign();
  for (auto _ : state) {
    const KruskalWallisResult result = KruskalWallisTest(design->data, design->context, design->context.rankColumn);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_KruskalWallisTest);

void TimeVanDerWaerden(benchmark::State& state, const std::unique_ptr<Design>& design) {
  for (auto _ : state) {
    const VanDerWaerdenResult result =
        VanDerWaerdenTest(design->data, design->context, design->context.rankColumn, nullptr);
    benchmark::DoNotOptimize(result);
  }
}

void BM_VanDerWaerdenTest(benchmark::State& state) { TimeVanDerWaerden(state, LargestDesign()); }
BENCHMARK(BM_VanDerWaerdenTest);

void BM_VanDerWaerdenTestTied(benchmark::State& state) { TimeVanDerWaerden(state, TiedDesign()); }
BENCHMARK(BM_VanDerWaerdenTestTied);

}  // namespace
}  // namespace torva
