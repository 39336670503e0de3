// The scores as the tests read them: the midranks as the value ranking formed them, the
// squares of the deviation midranks with their fourth powers, and the normal scores of
// the Van der Waerden test with their variance, every sum formed in entry order as the
// tests form it.
#include "stats/k_group_scores.h"

namespace torva {
namespace {

KSampleScores ScoresOf(KSampleTest test, const FigureInput& input, double tieSum) {
  KSampleScores s;
  s.test = test;
  s.k = static_cast<int>(input.groupSizes.size());
  s.N = static_cast<int>(input.values.size());
  for (int g = 1; g <= s.k; ++g) s.sizes[g] = input.groupSizes[g - 1];
  s.tieSum = tieSum;
  return s;
}

}  // namespace

KGroupScores KGroupScoresOf(const FigureInput& input) {
  KGroupScores s{ScoresOf(KSampleTest::KruskalWallis, input, input.valueTieSum),
                 ScoresOf(KSampleTest::SquaredRanks, input, input.deviationTieSum),
                 ScoresOf(KSampleTest::VanDerWaerden, input, 0)};
  s.midranks.score.assign(input.valueRanks.begin(), input.valueRanks.end());
  s.normalScores.score.assign(input.normalScores.begin(), input.normalScores.end());
  const std::span<const double> ranks = input.deviationRanks;
  std::vector<double>& squared = s.squaredDeviationRanks.score;
  squared.resize(ranks.size());
  for (std::size_t i = 0; i < ranks.size(); ++i) squared[i] = ranks[i] * ranks[i];
  // Only the statistic of tied deviations reads sr4; without ties the test leaves it 0.
  if (input.deviationTieSum > 0) {
    double sr4 = 0;
    for (double r : ranks) sr4 += r * r * r * r;
    s.squaredDeviationRanks.sr4 = sr4;
  }
  double sumOfSquares = 0;
  for (double z : s.normalScores.score) sumOfSquares += z * z;
  s.normalScores.S2 = sumOfSquares / (s.normalScores.N - 1);
  return s;
}

}  // namespace torva
