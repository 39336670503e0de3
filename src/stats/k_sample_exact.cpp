// Exact k-sample permutation distribution, as the network algorithm of Mehta, Patel and
// Tsiatis (1984, Biometrics 40) lays it out: the groups are filled one after another
// with counts x_l of each distinct score l, each composition weighted by the
// multivariate hypergeometric probability prod C(left_l, x_l) / C(left, n_j); the last
// group takes what is left. The statistic being an increasing function of
// Q = sum(S_j^2 / n_j), the tables whose Q reaches that of the observed one add up.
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
  Levels levels;
  double reachingQ;     // the least Q = sum(S_j^2 / n_j) that reaches the observed statistic
  double reached = 0;   // probability of the tables reaching it
};

// What is left when group j starts: its entries, the sum of their scores, and Q of the
// groups before it.
struct GroupStart {
  int entries;
  double scoreSum;
  double Q;
};

void StartGroup(Walk& w, int j, const GroupStart& left, double probability);

// Places need more scores of group j from levels l on, leftFromL of them unassigned.
void FillGroup(Walk& w, int j, const GroupStart& left, int l, int need, int leftFromL, double sum,
               double probability) {
  const int n = w.scores.sizes[j];
  if (need == 0) {
    StartGroup(w, j + 1, GroupStart{left.entries - n, left.scoreSum - sum, left.Q + sum * sum / n}, probability);
    return;
  }
  while (w.levels.left[l] == 0) ++l;
  const int here = w.levels.left[l];
  const int later = leftFromL - here;
  const int most = std::min(here, need);
  double ways = 1;  // C(here, x)
  for (int x = 0; x <= most; ++x) {
    if (x > 0) ways = ways * (here - x + 1) / x;
    if (need - x > later) continue;
    w.levels.left[l] = here - x;
    FillGroup(w, j, left, l + 1, need - x, later, sum + x * w.levels.score[l], probability * ways);
  }
  w.levels.left[l] = here;
}

void StartGroup(Walk& w, int j, const GroupStart& left, double probability) {
  const KSampleScores& s = w.scores;
  if (j == s.k) {  // the last group takes what is left
    if (left.Q + left.scoreSum * left.scoreSum / s.sizes[j] >= w.reachingQ) w.reached += probability;
    return;
  }
  const double ways = CappedBinomial(left.entries, s.sizes[j], std::numeric_limits<double>::max());
  FillGroup(w, j, left, 0, s.sizes[j], left.entries, 0, probability / ways);
}

}  // namespace

bool KSampleExactAffordable(const KSampleScores& scores) {
  if (scores.k < 2 || scores.N < 1) return false;
  // The bound grows with the number of distinct scores: all distinct is the worst
  // case, two the best; the scores are sorted and counted only between the two.
  if (TableBound(scores, scores.N, kMaxExactWork) * scores.N <= kMaxExactWork) return true;
  if (TableBound(scores, 2, kMaxExactWork) * 2 > kMaxExactWork) return false;
  const int levelCount = ScoreLevels(scores).count;
  return TableBound(scores, levelCount, kMaxExactWork) * levelCount <= kMaxExactWork;
}

std::optional<double> KSampleExactP(const KSampleScores& scores, double observed) {
  if (!KSampleExactAffordable(scores)) return std::nullopt;
  Walk w{scores, ScoreLevels(scores), KSampleQuadraticForm(scores, ReachingStatistic(observed, scores.k))};
  double total = 0;
  for (int i = 0; i < scores.N; ++i) total += scores.score[i];
  StartGroup(w, 1, GroupStart{scores.N, total, 0}, 1.0);
  return std::min(w.reached, 1.0);
}

}  // namespace torva
