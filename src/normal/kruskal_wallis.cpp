// The Kruskal-Wallis test: H = 12 * sum(R_j^2 / n_j) / ((N + 1) * N) - 3 * (N + 1) from
// the groups' rank sums R_j, divided by C = 1 - sum(t^3 - t) / ((N^2 - 1) * N) when
// values are tied. Three groups of at most five values are classed by exact critical
// values at 5 % and 10 %, larger designs by chi-square with k - 1 degrees of freedom.
#include "normal/kruskal_wallis.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "normal/chi_square_class.h"
#include "stats/k_group_statistics.h"
#include "tables/constant_list.h"

namespace torva {
namespace {

// The exact critical values of three groups of two, kept here rather than in the list.
constexpr double kTwos5 = 4.5714;
constexpr double kTwos10 = 3.7143;

// The rank sums of the groups, each in entry order.
std::vector<double> RankSums(std::span<const double> ranks, std::span<const int> counts) {
  std::vector<double> R;
  R.reserve(counts.size());
  std::size_t at = 0;
  for (const int n : counts) {
    double sum = 0;
    for (const std::size_t end = at + static_cast<std::size_t>(n); at < end; ++at) sum += ranks[at];
    R.push_back(sum);
  }
  return R;
}

ClassText ExactClass(double H, int largest, int middle, int smallest) {
  if (largest == 2) return SmallSampleHClass(H, kTwos5, kTwos10);
  return SmallSampleHClass(H, KruskalWallisExactCritical(largest, middle, smallest, Level::k95),
                           KruskalWallisExactCritical(largest, middle, smallest, Level::k90));
}

}  // namespace

KruskalWallisResult KruskalWallisTest(std::span<const double> valueRanks, std::span<const int> validCounts,
                                      double valueTieSum) {
  const int k = static_cast<int>(validCounts.size());
  const auto [smallest, largest] = std::minmax_element(validCounts.begin(), validCounts.end());
  const int n_min = *smallest;
  const int n_max = *largest;
  const int N = std::accumulate(validCounts.begin(), validCounts.end(), 0);
  const std::vector<double> R = RankSums(valueRanks, validCounts);
  const std::optional<double> corrected = KruskalWallisH(R, validCounts, N, valueTieSum);
  // All values equal: H has no tie-corrected value.
  if (!corrected) return {};
  const double H = *corrected;
  if (k > 3 || n_max > 5) return {TestResult{H, ChiSquareClass(H, k)}};
  const int n_mid = N - n_max - n_min;
  if (N < 6 || n_mid == 1) return {TestResult{H, "Undef. "}, true};
  return {TestResult{H, ExactClass(H, n_max, n_mid, n_min)}};
}

ClassText SmallSampleHClass(double H, double c5, double c10) {
  if (H > c5) return ">95%  ";
  if (H > c10) return ">90%  ";
  return "<90% ";
}

}  // namespace torva
