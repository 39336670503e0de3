// The Van der Waerden test: each value rank R becomes the normal score A = z(R/(N+1)),
// and T1 = sum of n_j * mean_j^2 over the groups, divided by the variance S^2 of the
// scores, is referred to chi-square with k - 1 degrees of freedom.
#include "normal/van_der_waerden.h"

#include <array>
#include <cstddef>

#include "normal/chi_square_class.h"
#include "normal/ppnd77.h"
#include "platform/fatal_stop.h"

namespace torva {
namespace {

[[noreturn]] void StopOnBadProbability() {
  FatalStop({"CALCULATIONS ABORTED--Probability < 0 or > 1 encountered",
             "  in Van der Waerden test", ""},
            kFatalCondition, "Press <ENTER> to continue? ");
}

// The normal scores met so far, by twice the rank: the members of a tie group share
// one rank, and one quantile serves them all.
struct ScoreCache {
  std::array<double, 2 * kMaxEntries + 1> score;
  std::array<bool, 2 * kMaxEntries + 1> known{};
};

double ScoreOf(ScoreCache& cache, double R, double p) {
  const double twice = 2 * R;
  if (!(twice >= 0 && twice < static_cast<double>(cache.known.size()))) return Ppnd77(p);
  const auto slot = static_cast<std::size_t>(twice);
  if (static_cast<double>(slot) != twice) return Ppnd77(p);
  if (!cache.known[slot]) {
    cache.score[slot] = Ppnd77(p);
    cache.known[slot] = true;
  }
  return cache.score[slot];
}

// Replaces every rank by its normal score, writing the trace when asked, and returns
// the sum of the squared scores.
double ScoreRanks(const DataSet& data, VariableContext& context, CompanionSink* companion) {
  const double N = context.N;
  ScoreCache cache;
  double sumOfSquares = 0;
  for (int i = 1; i <= data.entryCount; ++i) {
    const double R = context.rankColumn[i];
    if (R == 0) continue;  // a missing entry
    const double p = R / (N + 1);
    if (!(p > 0 && p < 1)) StopOnBadProbability();
    const double A = ScoreOf(cache, R, p);
    context.rankColumn[i] = A;
    // The fourth item is the quantile's failure flag, never raised for p inside (0, 1).
    if (companion != nullptr) {
      companion->NumberRecord(std::array{R, p, A, 0.0, static_cast<double>(i)});
    }
    sumOfSquares += A * A;
  }
  return sumOfSquares;
}

}  // namespace

void VanDerWaerdenTest(const DataSet& data, VariableContext& context, CompanionSink* companion,
                       TestResult& result) {
  if (companion != nullptr) companion->TextRecord(data.variableNames[context.v]);
  const double sumOfSquares = ScoreRanks(data, context, companion);
  // All values equal: every score is 0 and the scores have no variance to refer to.
  if (sumOfSquares == 0) {
    result = TestResult{};
    return;
  }
  const double S2 = sumOfSquares / (context.N - 1);
  const int k = data.groupCount;
  double T1 = 0;
  for (int j = 1; j <= k; ++j) {
    double sum = 0;
    for (int i = data.groupStart[j]; i < data.groupStart[j + 1]; ++i) sum += context.rankColumn[i];
    const double mean = sum / context.validCount[j];
    T1 += context.validCount[j] * (mean * mean);
  }
  T1 = T1 / S2;
  result = TestResult{T1, ChiSquareClass(T1, k)};
}

}  // namespace torva
