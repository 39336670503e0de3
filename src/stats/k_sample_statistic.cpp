// H = (12 * sum(R_j^2 / n_j) / ((N + 1) * N) - 3 * (N + 1)) / C with C the tie
// correction; T2 = 30 * (A - N * m^2) / (N * m * (8N + 11)), or with ties
// (N - 1) * (A - B) / (sr4 - B); T1 = sum(n_j * mean_j^2) / S^2. Each is an increasing
// affine function of A = sum(S_j^2 / n_j), S_j the group sums of its scores.
#include "stats/k_sample_statistic.h"

#include <span>

#include "stats/k_group_statistics.h"

namespace torva {

// The observed statistic was formed, and the tie correction and sr4 - B do not change
// when the scores are reassigned, so neither statistic is ever missing here.
double KSampleStatistic(const KSampleScores& s, const GroupValues& sums) {
  const std::span<const double> S = std::span<const double>(sums).subspan(1, s.k);
  const std::span<const int> n = std::span<const int>(s.sizes).subspan(1, s.k);
  switch (s.test) {
    case KSampleTest::KruskalWallis: return KruskalWallisH(S, n, s.N, s.tieSum).value_or(0);
    case KSampleTest::SquaredRanks: return SquaredRanksT2(S, n, s.N, s.sr4, s.tieSum).value_or(0);
    case KSampleTest::VanDerWaerden: return VanDerWaerdenT1(S, n, s.S2);
  }
  return 0;
}

double KSampleQuadraticForm(const KSampleScores& s, double statistic) {
  const double N = s.N;
  switch (s.test) {
    case KSampleTest::KruskalWallis: {
      const double C = s.tieSum > 0 ? 1 - s.tieSum / ((N * N - 1) * N) : 1;
      return (statistic * C + 3 * (N + 1)) * ((N + 1) * N) / 12;
    }
    case KSampleTest::SquaredRanks: {
      if (s.tieSum == 0) {
        const double m = (2 * N + 1) * (N + 1) / 6;
        return statistic * (N * m * (8 * N + 11)) / 30 + N * (m * m);
      }
      double sumS = 0;
      for (int i = 0; i < s.N; ++i) sumS += s.score[i];
      const double meanS = sumS / N;
      const double B = N * (meanS * meanS);
      return statistic * (s.sr4 - B) / (N - 1) + B;
    }
    case KSampleTest::VanDerWaerden: return statistic * s.S2;
  }
  return 0;
}

GroupValues KSampleGroupSums(const KSampleScores& scores) {
  GroupValues sums{};
  int i = 0;
  for (int j = 1; j <= scores.k; ++j) {
    for (int m = 0; m < scores.sizes[j]; ++m) sums[j] += scores.score[i++];
  }
  return sums;
}

}  // namespace torva
