// The squared-ranks test for k groups: from the sums S_j of squared deviation ranks,
// A = sum(S_j^2 / n_j) and T2 = 30 * (A - N * m^2) / (N * m * (8N + 11)) with the mean
// squared rank m, or with ties T2 = (N - 1) * (A - B) / (sr4 - B), B = N * mean(S)^2;
// T2 is referred to chi-square with k - 1 degrees of freedom.
#include "squared_ranks/squared_ranks_k_groups.h"

#include "normal/chi_square_class.h"

namespace torva {
namespace {

double UntiedT2(double A, double N) {
  const double m = (2 * N + 1) * (N + 1) / 6;
  return 30 * (A - N * (m * m)) / (N * m * (8 * N + 11));
}

}  // namespace

TestResult SquaredRanksKGroups(std::span<const double> S, std::span<const int> validCounts, int validTotal,
                               double sr4, double deviationTieSum) {
  const int k = static_cast<int>(S.size());
  const double N = validTotal;
  double A = 0;
  double sumS = 0;
  for (std::size_t j = 0; j < S.size(); ++j) {
    A += S[j] * S[j] / validCounts[j];
    sumS += S[j];
  }
  double T2 = 0;
  if (deviationTieSum == 0) {
    T2 = UntiedT2(A, N);
  } else {
    const double meanS = sumS / N;
    const double B = N * (meanS * meanS);
    // sr4 - B is N times the variance of the squared ranks: 0 when all ranks are equal.
    if (sr4 - B <= 0) return TestResult{};
    T2 = (N - 1) * (A - B) / (sr4 - B);
  }
  return TestResult{T2, ChiSquareClass(T2, k)};
}

}  // namespace torva
