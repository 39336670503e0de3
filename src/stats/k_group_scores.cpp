// Midranks by sorting the valid values, ties by equality of the stored doubles; normal
// scores Ppnd77(R / (N + 1)) and their variance summed in entry order, as the tests do.
#include "stats/k_group_scores.h"

#include <algorithm>
#include <numeric>

#include "normal/ppnd77.h"

namespace torva {
namespace {

KSampleScores EmptyScores(KSampleTest test, const DataSet& data) {
  KSampleScores s;
  s.test = test;
  s.k = data.groupCount;
  return s;
}

// Midranks of the values, ties by equality of the stored doubles, as the value ranking
// gives them.
void AssignMidranks(const std::array<double, kMaxEntries>& values, int N, std::array<double, kMaxEntries>& ranks) {
  std::array<int, kMaxEntries> order{};
  std::iota(order.begin(), order.begin() + N, 0);
  std::sort(order.begin(), order.begin() + N, [&](int a, int b) { return values[a] < values[b]; });
  for (int first = 0; first < N;) {
    int last = first;
    while (last + 1 < N && values[order[last + 1]] == values[order[first]]) ++last;
    for (int i = first; i <= last; ++i) ranks[order[i]] = (first + 1 + last + 1) / 2.0;
    first = last + 1;
  }
}

}  // namespace

KGroupScores KGroupScoresOf(const AnalysedVariable& variable) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  KGroupScores s{EmptyScores(KSampleTest::KruskalWallis, data), EmptyScores(KSampleTest::SquaredRanks, data),
                 EmptyScores(KSampleTest::VanDerWaerden, data)};
  std::array<double, kMaxEntries> values{};
  int N = 0;
  for (int g = 1; g <= data.groupCount; ++g) {
    int n = 0;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (!(x[j] > variable.missingThreshold)) continue;
      const double r = variable.deviationRanks[j];
      s.squaredDeviationRanks.score[N] = r * r;
      values[N++] = x[j];
      ++n;
    }
    s.midranks.sizes[g] = s.squaredDeviationRanks.sizes[g] = s.normalScores.sizes[g] = n;
  }
  s.midranks.N = s.squaredDeviationRanks.N = s.normalScores.N = N;
  AssignMidranks(values, N, s.midranks.score);
  double sumOfSquares = 0;
  for (int i = 0; i < N; ++i) {
    const double A = Ppnd77(s.midranks.score[i] / (N + 1.0));
    s.normalScores.score[i] = A;
    sumOfSquares += A * A;
  }
  s.normalScores.S2 = sumOfSquares / (N - 1);
  s.midranks.tieSum = variable.context.valueTieSum;
  s.squaredDeviationRanks.tieSum = variable.context.deviationTieSum;
  s.squaredDeviationRanks.sr4 = variable.context.sr4;
  return s;
}

}  // namespace torva
