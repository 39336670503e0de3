// The squared-ranks test for k groups: from the sums S_j of squared deviation ranks,
// A = sum(S_j^2 / n_j) and T2 = 30 * (A - N * m^2) / (N * m * (8N + 11)) with the mean
// squared rank m, or with ties T2 = (N - 1) * (A - B) / (sr4 - B), B = N * mean(S)^2;
// T2 is referred to chi-square with k - 1 degrees of freedom.
#include "k_group/squared_ranks_k_groups.h"

#include <optional>

#include "stats/chi_square_class.h"
#include "stats/k_group_statistics.h"

namespace torva {

TestResult SquaredRanksKGroups(std::span<const double> S, std::span<const int> validCounts, int validTotal,
                               double sr4, double deviationTieSum) {
  const std::optional<double> T2 = SquaredRanksT2(S, validCounts, validTotal, sr4, deviationTieSum);
  // With ties sr4 - B is N times the variance of the squared ranks: 0 when all ranks
  // are equal, and T2 has nothing to divide by.
  if (!T2) return TestResult{};
  return TestResult{*T2, ChiSquareClass(*T2, static_cast<int>(S.size()))};
}

}  // namespace torva
