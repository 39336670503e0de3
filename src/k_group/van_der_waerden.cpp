// The Van der Waerden test: each value rank R becomes the normal score A = z(R/(N+1)),
// and T1 = sum of n_j * mean_j^2 over the groups, divided by the variance S^2 of the
// scores, is referred to chi-square with k - 1 degrees of freedom.
#include "k_group/van_der_waerden.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "stats/chi_square_class.h"
#include "stats/k_group_statistics.h"
#include "stats/ppnd77.h"

namespace torva {
namespace {

bool Inside(double p) { return p > 0 && p < 1; }

// The members of a tie group share a rank and so one division, one check and one
// quantile: a whole or half rank R up to N + 1 keeps its score in slot 2R, found once
// (a NaN marks a slot not yet found; no score is a NaN); a rank of any other value,
// and one whose probability lies outside (0, 1), is scored on its own.
class ScoreTable {
 public:
  explicit ScoreTable(int N) : N_(N), slots_(2 * static_cast<std::size_t>(N) + 3, kNotFound) {}

  // The score of rank R; inside is false when R / (N + 1) lies outside (0, 1).
  double Score(double R, bool& inside) {
    const double twice = 2 * R;
    if (twice >= 0 && twice < static_cast<double>(slots_.size())) {  // false for a NaN
      const auto at = static_cast<std::size_t>(twice);
      if (static_cast<double>(at) == twice) {
        double& slot = slots_[at];
        if (slot == slot) {
          inside = true;
          return slot;
        }
        const double score = Scored(R, inside);
        if (inside) slot = score;
        return score;
      }
    }
    return Scored(R, inside);
  }

 private:
  static constexpr double kNotFound = std::numeric_limits<double>::quiet_NaN();

  double Scored(double R, bool& inside) const {
    const double p = VanDerWaerdenProbability(R, N_);
    inside = Inside(p);
    return inside ? Ppnd77(p).z : 0;
  }

  int N_;
  std::vector<double> slots_;
};

}  // namespace

double VanDerWaerdenProbability(double R, int N) { return R / (static_cast<double>(N) + 1); }

// The squared scores and each group's scores are added up in entry order.
VanDerWaerdenStatistic VanDerWaerdenTest(std::span<const double> valueRanks, std::span<const int> validCounts,
                                         std::span<double> scores) {
  VanDerWaerdenStatistic result;
  result.firstOutside = valueRanks.size();
  const bool counted = std::all_of(validCounts.begin(), validCounts.end(), [](int n) { return n >= 0; });
  const int N = counted ? std::accumulate(validCounts.begin(), validCounts.end(), 0) : -1;
  // Spans that do not agree in size give no test, and nothing is written.
  if (N < 0 || static_cast<std::size_t>(N) != valueRanks.size() || scores.size() != valueRanks.size()) return result;
  ScoreTable table(N);
  double squares = 0;
  std::vector<double> groupSums;
  groupSums.reserve(validCounts.size());
  std::size_t at = 0;
  for (const int n : validCounts) {
    double sum = 0;
    for (const std::size_t end = at + static_cast<std::size_t>(n); at < end; ++at) {
      bool inside = true;
      const double A = table.Score(valueRanks[at], inside);
      if (!inside && result.firstOutside == valueRanks.size()) result.firstOutside = at;
      scores[at] = A;
      squares += A * A;
      sum += A;
    }
    groupSums.push_back(sum);
  }
  // A probability outside (0, 1) has no score; all values equal: every score is 0 and
  // the scores have no variance to refer to.
  if (result.firstOutside < valueRanks.size() || squares == 0) return result;
  const double S2 = squares / (N - 1);
  const double T1 = VanDerWaerdenT1(groupSums, validCounts, S2);
  result.t1 = TestResult{T1, ChiSquareClass(T1, static_cast<int>(validCounts.size()))};
  return result;
}

VanDerWaerdenResult VanDerWaerdenTest(std::span<const double> valueRanks, std::span<const int> validCounts) {
  VanDerWaerdenResult result;
  result.scores.resize(valueRanks.size());
  static_cast<VanDerWaerdenStatistic&>(result) = VanDerWaerdenTest(valueRanks, validCounts, result.scores);
  return result;
}

}  // namespace torva
