// Dunn (1964, Technometrics 6): z = (Rbar_i - Rbar_j) / sqrt((N(N + 1)/12 - T/(12(N - 1)))
// (1/n_i + 1/n_j)), T = sum(t^3 - t); p = 2 (1 - Phi(|z|)); Holm (1979): the m-th
// smallest of K p-values becomes max over r <= m of min(1, (K - r + 1) p_(r)).
#include "stats/dunn.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/normal_p.h"

namespace torva {
namespace {

constexpr int kMaxPairs = kMaxGroups * (kMaxGroups - 1) / 2;

// A pair's p beside its place in the list, sorted side by side.
struct PlacedP {
  double p;
  int pair;
};

// Holm's step-down adjustment of every pair's p, ties of p kept in pair order.
void HolmAdjust(std::vector<DunnPair>& pairs) {
  const int K = static_cast<int>(pairs.size());
  std::array<PlacedP, kMaxPairs> order;
  for (int m = 0; m < K; ++m) order[m] = PlacedP{*pairs[m].p, m};
  // Equal p-values in pair order, the order a stable sort keeps, without its buffer.
  std::sort(order.begin(), order.begin() + K, [](const PlacedP& a, const PlacedP& b) {
    return a.p < b.p || (a.p == b.p && a.pair < b.pair);
  });
  double running = 0;
  for (int r = 0; r < K; ++r) {
    running = std::max(running, std::min(1.0, (K - r) * order[r].p));
    pairs[order[r].pair].pHolm = running;
  }
}

}  // namespace

std::vector<DunnPair> DunnComparisons(const GroupValues& rankSums, const GroupCounts& sizes, int k, int N,
                                      double tieSum) {
  std::vector<DunnPair> pairs;
  pairs.reserve(static_cast<std::size_t>(k * (k - 1) / 2));
  for (int i = 1; i <= k; ++i) {
    for (int j = i + 1; j <= k; ++j) pairs.push_back(DunnPair{i, j, {}, {}, {}});
  }
  const double n = N;
  if (N < 2) return pairs;
  const double untied = n * (n + 1) / 12;
  const double spread = untied - tieSum / (12 * (n - 1));
  // All values tied leaves a rounding residue of the untied variance; any real spread
  // is at least 3 / (N + 1) of it (one value apart from N - 1 tied ones).
  if (!(spread > 1e-9 * untied)) return pairs;
  // Each group's mean rank and 1 / n once, for all its pairs.
  GroupValues meanRank{};
  GroupValues inverseSize{};
  for (int g = 1; g <= k; ++g) {
    if (sizes[g] < 1) return pairs;
    meanRank[g] = rankSums[g] / sizes[g];
    inverseSize[g] = 1.0 / sizes[g];
  }
  for (DunnPair& pair : pairs) {
    const double difference = meanRank[pair.i] - meanRank[pair.j];
    const double z = difference / std::sqrt(spread * (inverseSize[pair.i] + inverseSize[pair.j]));
    pair.z = z;
    pair.p = TwoSidedNormalP(z);
  }
  HolmAdjust(pairs);
  return pairs;
}

}  // namespace torva
