// Shift algorithm (Streitberg and Roehmel 1986, Statistical Software Newsletter 12,
// 10-17): counts of the k-samples of the first i scores by their sum, built score by score.
#include "stats/shift_algorithm.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace torva {
namespace {

// The scores in units of the greatest common divisor of their distances from the
// smallest, in which they are 0, 1, 2, ... at most, so that the table of sums stays as
// short as it can; sorted, with prefix[i] the sum of the i smallest.
struct ReducedScores {
  std::vector<std::int64_t> a;
  std::vector<std::int64_t> prefix;
  std::int64_t smallest = 0;
  std::int64_t step = 1;
};

ReducedScores Reduce(std::span<const std::int64_t> scores) {
  ReducedScores r;
  r.smallest = *std::min_element(scores.begin(), scores.end());
  std::int64_t divisor = 0;
  for (std::size_t i = 0; i < scores.size() && divisor != 1; ++i) divisor = std::gcd(divisor, scores[i] - r.smallest);
  r.step = divisor == 0 ? 1 : divisor;
  for (std::int64_t s : scores) r.a.push_back((s - r.smallest) / r.step);
  return r;
}

// The number of reduced sums k of the scores can have: from the sum of the k smallest
// to that of the k largest, found without sorting.
double SumRange(std::vector<std::int64_t> a, int k) {
  const auto kth = a.begin() + k;
  std::nth_element(a.begin(), kth, a.end());
  const std::int64_t low = std::accumulate(a.begin(), kth, std::int64_t{0});
  const auto top = a.end() - k;
  std::nth_element(a.begin(), top, a.end());
  return static_cast<double>(std::accumulate(top, a.end(), std::int64_t{0}) - low + 1);
}

// counts[t] of the k-samples with reduced sum t, k <= N / 2. prefix[i] is the sum of
// the i smallest reduced scores. Row k of a sample size is filled only for the scores
// after which m can still be reached, and only over the sums k scores can have.
std::vector<double> SampleSums(const std::vector<std::int64_t>& a,
                               const std::vector<std::int64_t>& prefix, int k) {
  const int N = static_cast<int>(a.size());
  const std::int64_t width = prefix[N] - prefix[N - k] + 1;
  std::vector<double> f(static_cast<std::size_t>((k + 1) * width), 0.0);
  f[0] = 1;
  for (int i = 1; i <= N; ++i) {
    const std::int64_t score = a[i - 1];
    for (int row = std::min(i, k); row >= std::max(1, k - (N - i)); --row) {
      const double* from = &f[static_cast<std::size_t>((row - 1) * width)];
      double* to = &f[static_cast<std::size_t>(row * width + score)];
      const std::int64_t last = prefix[i - 1] - prefix[i - row];  // largest sum of row - 1
      for (std::int64_t t = prefix[row - 1]; t <= last; ++t) to[t] += from[t];
    }
  }
  return {f.begin() + k * width + prefix[k], f.end()};
}

// A bound the recursion's cost cannot fall below, found without a copy: the sum of the
// k largest of the reduced scores exceeds that of the k smallest, 2 k <= N, by at least
// the largest less the smallest.
double LeastCost(std::span<const std::int64_t> scores, int k) {
  const auto [smallest, largest] = std::minmax_element(scores.begin(), scores.end());
  std::int64_t divisor = 0;
  for (std::size_t i = 0; i < scores.size() && divisor != 1; ++i) divisor = std::gcd(divisor, scores[i] - *smallest);
  const std::int64_t range = divisor == 0 ? 0 : (*largest - *smallest) / divisor;
  const int N = static_cast<int>(scores.size());
  return static_cast<double>(k) * (N - k + 1) * static_cast<double>(range + 1);
}

}  // namespace

bool ShiftAlgorithm(std::span<const std::int64_t> scores, int m, SumDistribution& distribution) {
  const int N = static_cast<int>(scores.size());
  if (m <= 0 || m >= N) return false;
  const int k = std::min(m, N - m);  // the m-sample's sum is the total less its complement's
  if (LeastCost(scores, k) > kShiftCostBound) return false;
  ReducedScores r = Reduce(scores);
  if (static_cast<double>(k) * (N - k + 1) * SumRange(r.a, k) > kShiftCostBound) return false;

  std::sort(r.a.begin(), r.a.end());
  r.prefix.assign(N + 1, 0);
  std::partial_sum(r.a.begin(), r.a.end(), r.prefix.begin() + 1);
  const std::vector<std::int64_t>& prefix = r.prefix;
  distribution.count = SampleSums(r.a, prefix, k);
  distribution.step = r.step;
  distribution.lowest = k * r.smallest + r.step * prefix[k];
  if (k != m) {
    std::reverse(distribution.count.begin(), distribution.count.end());
    const std::int64_t total = std::accumulate(scores.begin(), scores.end(), std::int64_t{0});
    distribution.lowest = total - (N - m) * r.smallest - r.step * (prefix[N] - prefix[m]);
  }
  distribution.total = 0;
  for (double c : distribution.count) distribution.total += c;
  return true;
}

std::optional<double> ShiftAlgorithmP(std::span<const std::int64_t> scores, int m, std::int64_t observed,
                                      Alternative alternative) {
  SumDistribution d;
  if (!ShiftAlgorithm(scores, m, d)) return std::nullopt;
  const std::int64_t offset = observed - d.lowest;
  if (offset < 0 || offset % d.step != 0 || offset / d.step >= static_cast<std::int64_t>(d.count.size())) {
    return std::nullopt;
  }
  // |S - E S| >= |s - E S| with E S = m T / N, multiplied through by N.
  const std::int64_t N = static_cast<std::int64_t>(scores.size());
  const std::int64_t mT = m * std::accumulate(scores.begin(), scores.end(), std::int64_t{0});
  const std::int64_t observedDistance = std::llabs(N * observed - mT);
  auto inTail = [&](std::int64_t sum) {
    switch (alternative) {
      case Alternative::Greater: return sum >= observed;
      case Alternative::Less: return sum <= observed;
      case Alternative::TwoSided: break;
    }
    return std::llabs(N * sum - mT) >= observedDistance;
  };
  double hits = 0;
  for (std::size_t i = 0; i < d.count.size(); ++i) {
    if (inTail(d.lowest + d.step * static_cast<std::int64_t>(i))) hits += d.count[i];
  }
  return std::min(1.0, hits / d.total);
}

}  // namespace torva
