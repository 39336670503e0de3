// H = (12 * sum(R_j^2 / n_j) / ((N + 1) * N) - 3 * (N + 1)) / C with C the tie
// correction; T2 = 30 * (A - N * m^2) / (N * m * (8N + 11)), or with ties
// (N - 1) * (A - B) / (sr4 - B); T1 = sum(n_j * mean_j^2) / S^2. Each is an increasing
// affine function of A = sum(S_j^2 / n_j), S_j the group sums of its scores.
#include "stats/k_sample_statistic.h"

namespace torva {
namespace {

double KruskalWallisH(const KSampleScores& s, const GroupValues& R) {
  double sum = 0;
  for (int j = 1; j <= s.k; ++j) sum += R[j] * R[j] / s.sizes[j];
  const double N = s.N;
  const double H = 12 * sum / ((N + 1) * N) - 3 * (N + 1);
  if (s.tieSum > 0) return H / (1 - s.tieSum / ((N * N - 1) * N));
  return H;
}

double SquaredRanksT2(const KSampleScores& s, const GroupValues& S) {
  const double N = s.N;
  double A = 0;
  double sumS = 0;
  for (int j = 1; j <= s.k; ++j) {
    A += S[j] * S[j] / s.sizes[j];
    sumS += S[j];
  }
  if (s.tieSum == 0) {
    const double m = (2 * N + 1) * (N + 1) / 6;
    return 30 * (A - N * (m * m)) / (N * m * (8 * N + 11));
  }
  const double meanS = sumS / N;
  const double B = N * (meanS * meanS);
  return (N - 1) * (A - B) / (s.sr4 - B);
}

double VanDerWaerdenT1(const KSampleScores& s, const GroupValues& sums) {
  double T1 = 0;
  for (int j = 1; j <= s.k; ++j) {
    const double mean = sums[j] / s.sizes[j];
    T1 += s.sizes[j] * (mean * mean);
  }
  return T1 / s.S2;
}

}  // namespace

double KSampleStatistic(const KSampleScores& scores, const GroupValues& sums) {
  switch (scores.test) {
    case KSampleTest::KruskalWallis: return KruskalWallisH(scores, sums);
    case KSampleTest::SquaredRanks: return SquaredRanksT2(scores, sums);
    case KSampleTest::VanDerWaerden: return VanDerWaerdenT1(scores, sums);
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
