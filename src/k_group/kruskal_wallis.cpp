// The Kruskal-Wallis test: H = 12 * sum(R_j^2 / n_j) / ((N + 1) * N) - 3 * (N + 1) from
// the groups' rank sums R_j, divided by C = 1 - sum(t^3 - t) / ((N^2 - 1) * N) when
// values are tied. Three groups of at most five values are classed by exact critical
// values at 5 % and 10 %, larger designs by chi-square with k - 1 degrees of freedom.
#include "k_group/kruskal_wallis.h"

#include <optional>
#include <span>

#include "stats/chi_square_class.h"
#include "stats/k_group_statistics.h"
#include "tables/constant_list.h"

namespace torva {
namespace {

// The exact critical values of three groups of two, kept here rather than in the list.
constexpr double kTwos5 = 4.5714;
constexpr double kTwos10 = 3.7143;

// The rank sums of the groups, each in entry order; a missing entry adds its rank 0.
GroupValues RankSums(const DataSet& data, const Column& ranks) {
  GroupValues R{};
  for (int j = 1; j <= data.groupCount; ++j) {
    double sum = 0;
    for (int i = data.groupStart[j]; i < data.groupStart[j + 1]; ++i) sum += ranks[i];
    R[j] = sum;
  }
  return R;
}

ClassText ExactClass(double H, int largest, int middle, int smallest) {
  if (largest == 2) return SmallSampleHClass(H, kTwos5, kTwos10);
  return SmallSampleHClass(H, KruskalWallisExactCritical(largest, middle, smallest, Level::k95),
                           KruskalWallisExactCritical(largest, middle, smallest, Level::k90));
}

}  // namespace

KruskalWallisResult KruskalWallisTest(const DataSet& data, const VariableContext& context,
                                      const Column& valueRanks) {
  const int k = data.groupCount;
  const GroupValues R = RankSums(data, valueRanks);
  const std::optional<double> corrected =
      KruskalWallisH(std::span<const double>(R).subspan(1, k), std::span<const int>(context.validCount).subspan(1, k),
                     context.N, context.valueTieSum);
  // All values equal: H has no tie-corrected value.
  if (!corrected) return {};
  const double H = *corrected;
  if (k > 3 || context.n_max > 5) return {TestResult{H, ChiSquareClass(H, k)}};
  const int n_mid = context.N - context.n_max - context.n_min;
  if (context.N < 6 || n_mid == 1) return {TestResult{H, "Undef. "}, true};
  return {TestResult{H, ExactClass(H, context.n_max, n_mid, context.n_min)}};
}

ClassText SmallSampleHClass(double H, double c5, double c10) {
  if (H > c5) return ">95%  ";
  if (H > c10) return ">90%  ";
  return "<90% ";
}

}  // namespace torva
