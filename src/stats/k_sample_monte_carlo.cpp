// Random reassignment by a Fisher-Yates shuffle of the entry positions; the groups take
// the shuffled positions in contiguous runs of their sizes, and each test's statistic
// is formed from the group sums of its own scores at those positions.
#include "stats/k_sample_monte_carlo.h"

#include <span>
#include <vector>

#include "stats/permutation_stream.h"

namespace torva {
namespace {

GroupValues ShuffledSums(const KSampleScores& s, std::span<const double> order) {
  GroupValues sums{};
  int i = 0;
  for (int j = 1; j <= s.k; ++j) {
    double sum = 0;
    for (const int end = i + s.sizes[j]; i < end; ++i) sum += s.score[static_cast<int>(order[i])];
    sums[j] = sum;
  }
  return sums;
}

}  // namespace

std::array<std::int64_t, 3> KSampleMonteCarloHits(const KSampleTests& tests, std::int64_t permutations,
                                                  std::uint64_t streamSeed) {
  std::array<std::int64_t, 3> hits{};
  int N = 0;
  for (const KSampleScores* s : tests.scores) {
    if (s != nullptr) N = s->N;
  }
  if (N == 0) return hits;
  std::array<double, 3> reaching{};
  for (std::size_t t = 0; t < tests.scores.size(); ++t) {
    if (tests.scores[t] != nullptr) reaching[t] = ReachingStatistic(tests.observed[t], tests.scores[t]->k);
  }
  // Positions held as doubles, as the stream shuffles; a shuffle of the last
  // arrangement is as random as one of the first, so they are never reset.
  std::vector<double> order(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) order[static_cast<std::size_t>(i)] = i;
  PermutationStream stream(streamSeed);
  for (std::int64_t b = 0; b < permutations; ++b) {
    stream.Shuffle(order);
    for (std::size_t t = 0; t < tests.scores.size(); ++t) {
      const KSampleScores* s = tests.scores[t];
      if (s == nullptr) continue;
      if (KSampleStatistic(*s, ShuffledSums(*s, order)) >= reaching[t]) ++hits[t];
    }
  }
  return hits;
}

}  // namespace torva
