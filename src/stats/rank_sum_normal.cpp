// sigma = sqrt(m n / 12 ((N + 1) - T / (N (N - 1)))), N = m + n, T = sum(t^3 - t), and
// the deviation moved half a unit towards 0 for the continuity of the discrete sum, in
// R's order of operations.
#include "stats/rank_sum_normal.h"

#include <cmath>

namespace torva {

double RankSumSigma(double m, double n, double tieSum) {
  const double N = m + n;
  return std::sqrt((m * n / 12) * ((N + 1) - tieSum / (N * (N - 1))));
}

double ContinuityCorrectedZ(double deviation, double sigma) {
  const double correction = deviation > 0 ? 0.5 : (deviation < 0 ? -0.5 : 0.0);
  return (deviation - correction) / sigma;
}

double ContinuityCorrectedZ(double deviation, double sigma, Alternative alternative) {
  switch (alternative) {
    case Alternative::Greater: return (deviation - 0.5) / sigma;
    case Alternative::Less: return (deviation + 0.5) / sigma;
    case Alternative::TwoSided: break;
  }
  return ContinuityCorrectedZ(deviation, sigma);
}

}  // namespace torva
