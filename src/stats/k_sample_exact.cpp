// Exact k-sample permutation distribution, as the network algorithm of Mehta, Patel and
// Tsiatis (1984, Biometrics 40) lays it out: the groups are filled one after another
// with counts x_l of each distinct score l, each composition weighted by the
// multivariate hypergeometric probability prod C(left_l, x_l) / C(left, n_j); the last
// group takes what is left. The statistic being an increasing function of
// Q = sum(S_j^2 / n_j), the tables whose Q reaches that of the observed one add up.
// In the last group filled, Q is convex in the group's sum: a subtree whose sums all
// fall on one side of the observed Q is counted or dropped whole (the network
// algorithm's bounds on the remaining path).
#include "stats/k_sample_exact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace torva {
namespace {

// The distinct scores in ascending order with the number of scores not yet assigned.
struct Levels {
  int count = 0;
  std::vector<double> score;
  std::vector<int> left;
};

Levels ScoreLevels(const KSampleScores& s) {
  std::vector<double> sorted(s.score.begin(), s.score.begin() + s.N);
  std::sort(sorted.begin(), sorted.end());
  Levels levels;
  for (double x : sorted) {
    if (levels.count == 0 || x != levels.score.back()) {
      levels.score.push_back(x);
      levels.left.push_back(0);
      ++levels.count;
    }
    ++levels.left.back();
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
  // For the last group filled: the scores left in ascending order as prefix sums, and
  // where each level's scores begin among them.
  std::vector<double> prefix{};
  std::vector<int> first{};
};

// What is left when group j starts: its entries, the sum of their scores, and Q of the
// groups before it.
struct GroupStart {
  int entries;
  double scoreSum;
  double Q;
};

void StartGroup(Walk& w, int j, const GroupStart& left, double probability);

enum class Reach { All, None, Some };

// Whether all, none or some of the tables reach the observed Q when the sum S of the
// last group filled (n scores, nLast left after it) lies in [a, b]: Q = Q0 + S^2 / n +
// (T - S)^2 / nLast is convex in S, least at S = T n / (n + nLast). A margin far above
// rounding leaves the tables near the bound to the exact comparison.
Reach Completions(const Walk& w, const GroupStart& left, int n, int nLast, double a, double b) {
  const double T = left.scoreSum;
  const auto Q = [&](double S) { return left.Q + S * S / n + (T - S) * (T - S) / nLast; };
  const double vertex = T * n / (n + nLast);
  const double least = vertex > a && vertex < b ? Q(vertex) : std::min(Q(a), Q(b));
  const double most = std::max(Q(a), Q(b));
  const double margin = 1e-12 * std::fabs(w.reachingQ);
  if (least >= w.reachingQ + margin) return Reach::All;
  if (most < w.reachingQ - margin) return Reach::None;
  return Reach::Some;
}

// Decides the tables below a node of the last group filled at once where it can: the
// need scores still to come are at least the smallest and at most the largest left.
// The probabilities below the node add up to C(leftFromL, need) times its own.
bool Decided(Walk& w, int j, const GroupStart& left, int l, int need, int leftFromL, double sum,
             double probability) {
  const KSampleScores& s = w.scores;
  if (j != s.k - 1) return false;
  const int from = w.first[l];
  const double a = sum + (w.prefix[from + need] - w.prefix[from]);
  const double b = sum + (w.prefix[left.entries] - w.prefix[left.entries - need]);
  switch (Completions(w, left, s.sizes[j], s.sizes[s.k], a, b)) {
    case Reach::All:
      w.reached += probability * CappedBinomial(leftFromL, need, std::numeric_limits<double>::max());
      return true;
    case Reach::None: return true;
    case Reach::Some: return false;
  }
  return false;
}

// Lays out the scores left for the last group filled.
void PrepareLastFill(Walk& w) {
  int m = 0;
  for (int l = 0; l < w.levels.count; ++l) {
    w.first[l] = m;
    for (int c = 0; c < w.levels.left[l]; ++c, ++m) w.prefix[m + 1] = w.prefix[m] + w.levels.score[l];
  }
}

// Places need more scores of group j from levels l on, leftFromL of them unassigned.
void FillGroup(Walk& w, int j, const GroupStart& left, int l, int need, int leftFromL, double sum,
               double probability) {
  const int n = w.scores.sizes[j];
  if (need == 0) {
    StartGroup(w, j + 1, GroupStart{left.entries - n, left.scoreSum - sum, left.Q + sum * sum / n}, probability);
    return;
  }
  // need > 0 scores are still unassigned from level l on, so a level with some left
  // comes before the last level is passed.
  // The levels never change size during the walk: their counts are held by address.
  int* const levelLeft = w.levels.left.data();
  while (levelLeft[l] == 0) ++l;
  if (Decided(w, j, left, l, need, leftFromL, sum, probability)) return;
  const int here = levelLeft[l];
  const double score = w.levels.score[l];
  const int later = leftFromL - here;
  const int most = std::min(here, need);
  double ways = 1;  // C(here, x)
  for (int x = 0; x <= most; ++x) {
    if (x > 0) ways = ways * (here - x + 1) / x;
    if (need - x > later) continue;
    levelLeft[l] = here - x;
    FillGroup(w, j, left, l + 1, need - x, later, sum + x * score, probability * ways);
  }
  levelLeft[l] = here;
}

void StartGroup(Walk& w, int j, const GroupStart& left, double probability) {
  const KSampleScores& s = w.scores;
  if (j == s.k) {  // the last group takes what is left
    if (left.Q + left.scoreSum * left.scoreSum / s.sizes[j] >= w.reachingQ) w.reached += probability;
    return;
  }
  if (j == s.k - 1) PrepareLastFill(w);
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
  w.prefix.assign(static_cast<std::size_t>(scores.N) + 1, 0.0);
  w.first.assign(static_cast<std::size_t>(w.levels.count), 0);
  double total = 0;
  for (int i = 0; i < scores.N; ++i) total += scores.score[i];
  StartGroup(w, 1, GroupStart{scores.N, total, 0}, 1.0);
  return std::min(w.reached, 1.0);
}

}  // namespace torva
