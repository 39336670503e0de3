// Exact k-sample permutation distribution, as the network algorithm of Mehta, Patel and
// Tsiatis (1984, Biometrics 40) lays it out: the groups are filled one after another
// with counts x_l of each distinct score l, each composition weighted by the
// multivariate hypergeometric probability prod C(left_l, x_l) / C(left, n_j); the last
// group takes what is left, and the tables reaching the observed statistic add up.
#include "stats/k_sample_exact.h"

#include <algorithm>
#include <limits>

namespace torva {
namespace {

// The distinct scores in ascending order with the number of scores not yet assigned.
struct Levels {
  int count = 0;
  std::array<double, kMaxEntries> score{};
  std::array<int, kMaxEntries> left{};
};

Levels ScoreLevels(const KSampleScores& s) {
  std::array<double, kMaxEntries> sorted = s.score;
  std::sort(sorted.begin(), sorted.begin() + s.N);
  Levels levels;
  for (int i = 0; i < s.N; ++i) {
    if (levels.count == 0 || sorted[i] != levels.score[levels.count - 1]) {
      levels.score[levels.count++] = sorted[i];
    }
    ++levels.left[levels.count - 1];
  }
  return levels;
}

// C(a, b), or a number above cap once it grows past it.
double CappedBinomial(int a, int b, double cap) {
  b = std::min(b, a - b);
  double c = 1;
  for (int i = 0; i < b && c <= cap; ++i) c = c * (a - i) / (i + 1);
  return c;
}

// The tables of the design bound from above, each product stopped past the cap.
double TableBound(const KSampleScores& s, int levelCount, double cap) {
  double multinomial = 1;
  double compositions = 1;
  int left = s.N;
  for (int j = 1; j < s.k; ++j) {
    if (multinomial <= cap) multinomial *= CappedBinomial(left, s.sizes[j], cap);
    if (compositions <= cap) compositions *= CappedBinomial(s.sizes[j] + levelCount - 1, levelCount - 1, cap);
    left -= s.sizes[j];
  }
  return std::min(multinomial, compositions);
}

// The running state of the enumeration.
struct Walk {
  const KSampleScores& scores;
  double observed;
  Levels levels;
  GroupValues sums{};
  double total = 0;       // the sum of all scores
  double reached = 0;     // probability of the tables reaching the observed statistic
};

void StartGroup(Walk& w, int j, int entriesLeft, double probability);

// Places need more scores of group j from levels l on, leftFromL of them unassigned.
void FillGroup(Walk& w, int j, int l, int need, int leftFromL, int entriesLeft, double sum,
               double probability) {
  if (need == 0) {
    w.sums[j] = sum;
    StartGroup(w, j + 1, entriesLeft - w.scores.sizes[j], probability);
    return;
  }
  const int here = w.levels.left[l];
  const int later = leftFromL - here;
  const int most = std::min(here, need);
  double ways = 1;  // C(here, x)
  for (int x = 0; x <= most; ++x) {
    if (need - x <= later) {
      w.levels.left[l] = here - x;
      FillGroup(w, j, l + 1, need - x, later, entriesLeft, sum + x * w.levels.score[l], probability * ways);
    }
    ways = ways * (here - x) / (x + 1);
  }
  w.levels.left[l] = here;
}

void StartGroup(Walk& w, int j, int entriesLeft, double probability) {
  const KSampleScores& s = w.scores;
  if (j == s.k) {
    double rest = w.total;
    for (int g = 1; g < j; ++g) rest -= w.sums[g];
    w.sums[j] = rest;
    if (ReachesObserved(KSampleStatistic(s, w.sums), w.observed, s.k)) w.reached += probability;
    return;
  }
  const double ways = CappedBinomial(entriesLeft, s.sizes[j], std::numeric_limits<double>::max());
  FillGroup(w, j, 0, s.sizes[j], entriesLeft, entriesLeft, 0, probability / ways);
}

}  // namespace

bool KSampleExactAffordable(const KSampleScores& scores) {
  if (scores.k < 2 || scores.N < 1) return false;
  // Every score distinct is the worst case; the distinct scores are counted only when
  // that bound is too high.
  if (TableBound(scores, scores.N, kMaxExactWork) * scores.N <= kMaxExactWork) return true;
  const int levelCount = ScoreLevels(scores).count;
  return TableBound(scores, levelCount, kMaxExactWork) * levelCount <= kMaxExactWork;
}

std::optional<double> KSampleExactP(const KSampleScores& scores, double observed) {
  if (!KSampleExactAffordable(scores)) return std::nullopt;
  Walk w{scores, observed, ScoreLevels(scores)};
  for (int i = 0; i < scores.N; ++i) w.total += scores.score[i];
  StartGroup(w, 1, scores.N, 1.0);
  return std::min(w.reached, 1.0);
}

}  // namespace torva
