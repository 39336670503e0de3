// Mann-Whitney U test. U = n1 n2 + n1 (n1 + 1) / 2 - R1 and U' likewise from R2.
// Beyond 20 values in the larger group, Z = |U - n1 n2 / 2| / sigma with the usual
// variance (N + 1) n1 n2 / 12, or with ties n1 n2 ((N^3 - N) / 12 - T) / ((N - 1) N)
// where T is the tie sum over 12; no continuity correction. Otherwise the smaller of
// U and U' is held against exact critical values: entry (s, l) at one-sided level
// alpha is the largest u with P(U <= u) <= alpha over all C(s + l, s) equally likely
// arrangements, and U is significant when strictly below it.
#include "two_group/mann_whitney.h"

#include <cmath>

#include "stats/sig_class.h"
#include "tables/constant_list.h"

namespace torva {
namespace {

// The rank sums of the two groups, each added in entry order. The two chains of
// additions go side by side, so that neither waits for the other.
void RankSums(std::span<const double> ranks1, std::span<const double> ranks2, double& R1, double& R2) {
  double sum1 = 0;
  double sum2 = 0;
  std::size_t i = 0;
  std::size_t j = 0;
  for (; i < ranks1.size() && j < ranks2.size(); ++i, ++j) {
    sum1 = sum1 + ranks1[i];
    sum2 = sum2 + ranks2[j];
  }
  for (; i < ranks1.size(); ++i) sum1 = sum1 + ranks1[i];
  for (; j < ranks2.size(); ++j) sum2 = sum2 + ranks2[j];
  R1 = sum1;
  R2 = sum2;
}

ClassText SmallSampleClass(double Umin, int s, int l) {
  const double a99 = MannWhitneyCritical(s, l, Level::k99);
  const double a95 = MannWhitneyCritical(s, l, Level::k95);
  const double a90 = MannWhitneyCritical(s, l, Level::k90);
  const double a80 = MannWhitneyCritical(s, l, Level::k80);
  return SigClass5(-Umin, -a99, -a95, -a90, -a80);
}

// The variance of U under the null hypothesis; 0 when all values are tied.
double VarianceOfU(double n1n2, int N, double T) {
  const double Nd = N;
  if (T == 0) return (Nd + 1) * n1n2 / 12;
  return n1n2 * ((Nd * Nd * Nd - Nd) / 12 - T) / ((Nd - 1) * Nd);
}

}  // namespace

MannWhitneyResult MannWhitneyTest(std::span<const double> ranks1, std::span<const double> ranks2, int n1,
                                  int n2, double valueTieSum) {
  double R1 = 0;
  double R2 = 0;
  RankSums(ranks1, ranks2, R1, R2);
  const double n1d = n1;
  const double n2d = n2;
  const double n1n2 = n1d * n2d;
  MannWhitneyResult r;
  // n (n + 1) / 2 is a whole number, exact in a double for any group that fits memory.
  r.U = n1n2 + n1d * (n1d + 1) / 2 - R1;
  r.Uprime = n1n2 + n2d * (n2d + 1) / 2 - R2;
  const double T = valueTieSum / 12;
  const int n_min = n1 < n2 ? n1 : n2;
  const int n_max = n1 < n2 ? n2 : n1;

  if (n_max > 20) {
    const double variance = VarianceOfU(n1n2, n1 + n2, T);
    if (!(variance > 0)) {  // all values equal: Z is 0 / 0, the test is not done
      r.z = {kUndefinedZ, kNoTest};
      return r;
    }
    const double Z = std::fabs(r.U - n1n2 / 2) / std::sqrt(variance);
    r.z = {Z, SigClass9(Z, 3.3, 2.879, 2.5758, 2.324, 2.24, 1.96, 1.6449, 1.2816)};
    return r;
  }
  r.tablesUsed = true;
  const double Umin = r.Uprime < r.U ? r.Uprime : r.U;
  r.z = {kUndefinedZ, SmallSampleClass(Umin, n_min, n_max)};
  return r;
}

}  // namespace torva
