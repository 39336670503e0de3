// The Van der Waerden test: each value rank R becomes the normal score A = z(R/(N+1)),
// and T1 = sum of n_j * mean_j^2 over the groups, divided by the variance S^2 of the
// scores, is referred to chi-square with k - 1 degrees of freedom.
#include "normal/van_der_waerden.h"

#include <numeric>
#include <vector>

#include "normal/chi_square_class.h"
#include "normal/ppnd77.h"
#include "stats/k_group_statistics.h"

namespace torva {
namespace {

bool Inside(double p) { return p > 0 && p < 1; }

// The members of a tie group share a rank and so one division, one check and one
// quantile: a whole or half rank R up to N + 1 keeps its score in slot 2R, found once;
// a rank of any other value is scored on its own.
class ScoreTable {
 public:
  explicit ScoreTable(int N) : N_(N), slots_(2 * static_cast<std::size_t>(N) + 3) {}

  // The score of rank R; inside is false when R / (N + 1) lies outside (0, 1).
  double Score(double R, bool& inside) {
    const double twice = 2 * R;
    if (twice >= 0 && twice < static_cast<double>(slots_.size())) {  // false for a NaN
      const auto at = static_cast<std::size_t>(twice);
      if (static_cast<double>(at) == twice) {
        Slot& slot = slots_[at];
        if (!slot.found) slot = Scored(R);
        inside = slot.inside;
        return slot.score;
      }
    }
    const Slot own = Scored(R);
    inside = own.inside;
    return own.score;
  }

 private:
  struct Slot {
    double score = 0;
    bool inside = false;
    bool found = false;
  };

  Slot Scored(double R) const {
    const double p = VanDerWaerdenProbability(R, N_);
    const bool inside = Inside(p);
    return {inside ? Ppnd77(p).z : 0, inside, true};
  }

  int N_;
  std::vector<Slot> slots_;
};

}  // namespace

double VanDerWaerdenProbability(double R, int N) { return R / (static_cast<double>(N) + 1); }

// The squared scores and each group's scores are added up in entry order.
VanDerWaerdenResult VanDerWaerdenTest(std::span<const double> valueRanks, std::span<const int> validCounts) {
  VanDerWaerdenResult result;
  const int N = std::accumulate(validCounts.begin(), validCounts.end(), 0);
  result.scores.resize(valueRanks.size());
  result.firstOutside = valueRanks.size();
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
      result.scores[at] = A;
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

}  // namespace torva
