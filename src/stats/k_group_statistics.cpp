// The three statistics of the tests of three or more groups, each written once for the
// tests and for their exact and Monte Carlo p-values.
#include "stats/k_group_statistics.h"

namespace torva {

std::optional<double> KruskalWallisH(std::span<const double> sums, std::span<const int> sizes, int validTotal,
                                     double tieSum) {
  double sum = 0;
  for (std::size_t j = 0; j < sums.size(); ++j) sum += sums[j] * sums[j] / sizes[j];
  const double N = validTotal;
  // Rank sums 3 and 7 from two groups of two give sum 29 and H = 348 / 20 - 15 = 2.4.
  const double H = 12 * sum / ((N + 1) * N) - 3 * (N + 1);
  if (!(tieSum > 0)) return H;
  // Four equal values give tieSum 60 and C = 1 - 60 / 60 = 0; a single tied pair among four gives
  // 6 and C = 0.9.
  const double C = 1 - tieSum / ((N * N - 1) * N);
  if (C <= 0) return std::nullopt;
  return H / C;
}

std::optional<double> SquaredRanksT2(std::span<const double> sums, std::span<const int> sizes, int validTotal,
                                     double sr4, double tieSum) {
  const double N = validTotal;
  double A = 0;
  double sumS = 0;
  for (std::size_t j = 0; j < sums.size(); ++j) {
    A += sums[j] * sums[j] / sizes[j];
    sumS += sums[j];
  }
  if (tieSum == 0) {
    const double m = (2 * N + 1) * (N + 1) / 6;
    return 30 * (A - N * (m * m)) / (N * m * (8 * N + 11));
  }
  const double meanS = sumS / N;
  // B is the least value A can take, reached when all groups share one mean score; T2 is then 0 up
  // to rounding.
  const double B = N * (meanS * meanS);
  if (sr4 - B <= 0) return std::nullopt;
  return (N - 1) * (A - B) / (sr4 - B);
}

double VanDerWaerdenT1(std::span<const double> sums, std::span<const int> sizes, double S2) {
  double T1 = 0;
  for (std::size_t j = 0; j < sums.size(); ++j) {
    const double mean = sums[j] / sizes[j];
    // Algebraically sum^2 / size, but dividing before squaring rounds differently, so the form
    // used for H could change the last bits of T1.
    T1 += sizes[j] * (mean * mean);
  }
  return T1 / S2;
}

}  // namespace torva
