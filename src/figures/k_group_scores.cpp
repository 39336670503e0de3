// Midranks as the driver's value ranking formed them; the normal scores as the Van der
// Waerden test formed them, and
// their variance summed in entry order, as the test does.
#include "figures/k_group_scores.h"

namespace torva {
namespace {

KSampleScores EmptyScores(KSampleTest test, const DataSet& data) {
  KSampleScores s;
  s.test = test;
  s.k = data.groupCount;
  return s;
}

}  // namespace

KGroupScores KGroupScoresOf(const AnalysedVariable& variable) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  KGroupScores s{EmptyScores(KSampleTest::KruskalWallis, data), EmptyScores(KSampleTest::SquaredRanks, data),
                 EmptyScores(KSampleTest::VanDerWaerden, data)};
  int N = 0;
  for (int g = 1; g <= data.groupCount; ++g) {
    int n = 0;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (!(x[j] > variable.missingThreshold)) continue;
      const double r = variable.deviationRanks[j];
      s.squaredDeviationRanks.score[N] = r * r;
      s.normalScores.score[N] = variable.results.normalScores[j];
      s.midranks.score[N++] = variable.valueRanks[j];
      ++n;
    }
    s.midranks.sizes[g] = s.squaredDeviationRanks.sizes[g] = s.normalScores.sizes[g] = n;
  }
  s.midranks.N = s.squaredDeviationRanks.N = s.normalScores.N = N;
  double sumOfSquares = 0;
  for (int i = 0; i < N; ++i) sumOfSquares += s.normalScores.score[i] * s.normalScores.score[i];
  s.normalScores.S2 = sumOfSquares / (N - 1);
  s.midranks.tieSum = variable.context.valueTieSum;
  s.squaredDeviationRanks.tieSum = variable.context.deviationTieSum;
  s.squaredDeviationRanks.sr4 = variable.context.sr4;
  return s;
}

}  // namespace torva
