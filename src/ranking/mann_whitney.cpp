// Mann-Whitney U test. U = n1 n2 + n1 (n1 + 1) / 2 - R1 and U' likewise from R2.
// Beyond 20 values in the larger group, Z = |U - n1 n2 / 2| / sigma with the usual
// variance (N + 1) n1 n2 / 12, or with ties n1 n2 ((N^3 - N) / 12 - T) / ((N - 1) N)
// where T is the tie sum over 12; no continuity correction. Otherwise the smaller of
// U and U' is held against exact critical values: entry (s, l) at one-sided level
// alpha is the largest u with P(U <= u) <= alpha over all C(s + l, s) equally likely
// arrangements, and U is significant when strictly below it.
#include "ranking/mann_whitney.h"

#include <cmath>

#include "ranking/sig_class.h"
#include "tables/constant_list.h"

namespace torva {
namespace {

constexpr double kUndefinedZ = 10000.0;

// The rank sums of group 1 (entries 1..split - 1) and group 2 (split..last), each
// added in entry order. The two chains of additions go side by side, so that neither
// waits for the other.
void RankSums(const Column& ranks, int split, int last, double& R1, double& R2) {
  double sum1 = 0;
  double sum2 = 0;
  int i = 1;
  int j = split;
  for (; i < split && j <= last; ++i, ++j) {
    sum1 = sum1 + ranks[i];
    sum2 = sum2 + ranks[j];
  }
  for (; i < split; ++i) sum1 = sum1 + ranks[i];
  for (; j <= last; ++j) sum2 = sum2 + ranks[j];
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

void MannWhitneyTest(const DataSet& data, VariableContext& context, TestResult& result,
                     ReportNotes& notes) {
  const int n1 = context.validCount[1];
  const int n2 = context.validCount[2];
  const int split = data.groupStart[2];
  double R1 = 0;
  double R2 = 0;
  RankSums(context.rankColumn, split, data.entryCount, R1, R2);
  const double U = context.n1n2 + n1 * (n1 + 1) / 2 - R1;
  const double Uprime = context.n1n2 + n2 * (n2 + 1) / 2 - R2;
  context.groupWork[1] = U;
  context.groupWork[2] = Uprime;
  const double T = context.valueTieSum / 12;

  if (context.n_max > 20) {
    const double variance = VarianceOfU(context.n1n2, context.N, T);
    if (!(variance > 0)) {  // all values equal: Z is 0 / 0, the test is not done
      result = {kUndefinedZ, kNoTest};
      return;
    }
    result.statistic = std::fabs(U - context.n1n2 / 2) / std::sqrt(variance);
    result.label = SigClass9(result.statistic, 3.3, 2.879, 2.5758, 2.324, 2.24, 1.96, 1.6449,
                             1.2816);
    return;
  }
  notes.noteMannWhitneyUndefined = true;
  result.statistic = kUndefinedZ;
  const double Umin = Uprime < U ? Uprime : U;
  result.label = SmallSampleClass(Umin, context.n_min, context.n_max);
}

}  // namespace torva
