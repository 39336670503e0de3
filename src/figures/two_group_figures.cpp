// The new figures of a variable of two groups: exact and approximate p-values of the
// Mann-Whitney, squared-ranks and Kolmogorov-Smirnov tests, two-sided or one-sided, and
// the effect sizes.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>
#include <vector>

#include "figures/two_group_monte_carlo.h"
#include "figures/variable_figures.h"
#include "stats/alternative.h"
#include "stats/hodges_lehmann.h"
#include "stats/kolmogorov_limit.h"
#include "stats/rank_sum_normal.h"
#include "stats/shift_algorithm.h"
#include "stats/smirnov_tail.h"
#include "stats/smirnov_ties.h"
#include "two_group/smirnov.h"

namespace torva {
namespace {

// The valid values of both groups, sorted, and their scores in entry order, sums formed
// in entry order as the tests form them.
struct TwoGroupData {
  std::span<const double> values[2];  // valid values of group 1 and of group 2, ascending
  std::vector<std::int64_t> doubledRank;      // 2 r, whole for midranks
  std::vector<std::int64_t> fourSquaredRank;  // 4 r^2 of the deviation ranks, whole too
  double n1 = 0;
  double n2 = 0;
  double R1 = 0;  // rank sum of group 1
  double s1 = 0;  // squared deviation ranks of group 1
  double s2 = 0;
  double sr4 = 0;  // fourth powers of all deviation ranks
};

// Index of the first class whose upper bound is not below x.
int SmirnovClass(const std::array<double, 16>& b, double x) {
  int j = 1;
  while (j < 15 && x > b[j]) ++j;
  return j;
}

TwoGroupData Gather(const FigureInput& in, const SortedGroups& sorted) {
  TwoGroupData d;
  const bool full = in.outcome == ScreenOutcome::Full;
  const std::size_t N = in.values.size();
  const auto inFirst = static_cast<std::size_t>(in.groupSizes[0]);
  d.doubledRank.reserve(N);
  if (full) d.fourSquaredRank.reserve(N);
  for (std::size_t i = 0; i < N; ++i) {
    const double r = in.valueRanks[i];
    d.doubledRank.push_back(std::llround(2 * r));
    if (i < inFirst) d.R1 += r;
    if (!full) continue;
    const double q = in.deviationRanks[i];
    d.fourSquaredRank.push_back(std::llround(4 * (q * q)));
    (i < inFirst ? d.s1 : d.s2) += q * q;
    d.sr4 += q * q * q * q;
  }
  d.values[0] = SortedGroup(sorted, 1);
  d.values[1] = SortedGroup(sorted, 2);
  d.n1 = static_cast<double>(d.values[0].size());
  d.n2 = static_cast<double>(d.values[1].size());
  return d;
}

// The scores the random reassignments read, in entry order.
TwoGroupScores ScoresOf(const FigureInput& in) {
  const bool full = in.outcome == ScreenOutcome::Full;
  const std::size_t N = in.values.size();
  const auto inFirst = static_cast<std::size_t>(in.groupSizes[0]);
  TwoGroupScores scores;
  scores.inFirst.reserve(N);
  scores.rank.assign(in.valueRanks.begin(), in.valueRanks.end());
  for (std::size_t i = 0; i < N; ++i) scores.inFirst.push_back(i < inFirst ? 1 : 0);
  if (!full) return scores;
  scores.squaredRank.reserve(N);
  scores.smirnovClass.reserve(N);
  for (std::size_t i = 0; i < N; ++i) {
    const double q = in.deviationRanks[i];
    scores.squaredRank.push_back(q * q);
    scores.smirnovClass.push_back(SmirnovClass(in.smirnovClassBounds, in.values[i]));
  }
  return scores;
}

bool AllEqual(std::span<const std::int64_t> scores) {
  for (std::int64_t s : scores) {
    if (s != scores.front()) return false;
  }
  return true;
}

// The exact p-value where the shift algorithm affords it, else the approximation.
PValue ExactOrApproximate(std::span<const std::int64_t> scores, std::size_t n1, const PValue& approx,
                          Alternative alternative) {
  const std::int64_t observed =
      std::accumulate(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n1), std::int64_t{0});
  const auto exact = ShiftAlgorithmP(scores, static_cast<int>(n1), observed, alternative);
  return exact ? PValue{exact, PMethod::Exact} : approx;
}

// The normal approximation of R's wilcox.test: tie-corrected variance and continuity
// correction.
PValue MannWhitneyNormalP(const TwoGroupData& d, double valueTieSum, Alternative alternative) {
  const double z = (d.R1 - d.n1 * (d.n1 + 1) / 2) - d.n1 * d.n2 / 2;
  const double sigma = RankSumSigma(d.n1, d.n2, valueTieSum);
  return {NormalTailP(ContinuityCorrectedZ(z, sigma, alternative), alternative), PMethod::Normal};
}

void MannWhitneyFigures(const FigureInput& in, const TwoGroupData& d, const FigureOptions& options,
                        VariableFigures& f) {
  const Alternative alternative = options.alternative;
  f.mannWhitney.p.method = PMethod::Exact;
  f.mannWhitney.pApprox.method = PMethod::Normal;
  if (in.statistics.mannWhitney.label == kNoTest) return;
  const double A = (d.R1 - d.n1 * (d.n1 + 1) / 2) / (d.n1 * d.n2);
  f.superiority = A;
  f.rankBiserial = 2 * A - 1;
  f.hodgesLehmann = HodgesLehmann(d.values[0], d.values[1], alternative, options.confidenceLevel);
  const std::span<const std::int64_t> doubledRank(d.doubledRank);
  if (AllEqual(doubledRank)) return;  // no spread: the test says nothing
  f.mannWhitney.pApprox = MannWhitneyNormalP(d, in.valueTieSum, alternative);
  f.mannWhitney.p = ExactOrApproximate(doubledRank, d.values[0].size(), f.mannWhitney.pApprox, alternative);
}

// The deviate of the sum of squared ranks with the tie-corrected variance; it is the
// printed T1 when the deviations have ties. Greater: group 1 spreads more.
void SquaredRanksFigures(const FigureInput& in, const TwoGroupData& d, Alternative alternative, VariableFigures& f) {
  f.squaredRanks.p.method = PMethod::Exact;
  f.squaredRanks.pApprox.method = PMethod::Normal;
  const std::span<const std::int64_t> fourSquaredRank(d.fourSquaredRank);
  if (in.statistics.squaredRanks.label == kNoTest || AllEqual(fourSquaredRank)) return;
  const double N = d.n1 + d.n2;
  const double Sbar = (d.s1 + d.s2) / N;
  const double variance = (d.n1 * d.n2 / (N - 1)) * (d.sr4 / N - Sbar * Sbar);
  if (!(variance > 0)) return;
  f.squaredRanks.pApprox = {NormalTailP((d.s1 - d.n1 * Sbar) / std::sqrt(variance), alternative), PMethod::Normal};
  f.squaredRanks.p = ExactOrApproximate(fourSquaredRank, d.values[0].size(), f.squaredRanks.pApprox, alternative);
}

// n1 n2 D+ or n1 n2 D- on the classes of the printed Dmax: the largest C1 n2 - C2 n1
// (greater) or C2 n1 - C1 n2 (less), C1 and C2 the values of each group up to a class's
// upper bound.
long ClassDistance(const FigureInput& in, Alternative alternative) {
  std::array<long, 16> first{};
  std::array<long, 16> second{};
  const auto inFirst = static_cast<std::size_t>(in.groupSizes[0]);
  for (std::size_t i = 0; i < in.values.size(); ++i) {
    ++(i < inFirst ? first : second)[SmirnovClass(in.smirnovClassBounds, in.values[i])];
  }
  const long n1 = in.groupSizes[0];
  const long n2 = in.groupSizes[1];
  const long sign = alternative == Alternative::Greater ? 1 : -1;
  long C1 = 0, C2 = 0, largest = 0;
  for (std::size_t j = 1; j < first.size(); ++j) {
    C1 += first[j];
    C2 += second[j];
    largest = std::max(largest, sign * (C1 * n2 - C2 * n1));
  }
  return largest;
}

// One-sided: the lattice and limiting tails of D+ or D- on the printed Dmax's classes.
void OneSidedClassP(const FigureInput& in, Alternative alternative, VariableFigures& f) {
  const int n1 = in.groupSizes[0];
  const int n2 = in.groupSizes[1];
  const double D = static_cast<double>(ClassDistance(in, alternative)) / (static_cast<double>(n1) * n2);
  f.smirnov.p.value = SmirnovTailP(n1, n2, D, alternative);
  f.smirnov.pApprox.value = SmirnovOneSidedLimitP(n1, n2, D);
}

void SmirnovFigures(const FigureInput& in, const TwoGroupData& d, Alternative alternative, VariableFigures& f) {
  f.smirnov.p.method = PMethod::Lattice;
  f.smirnov.pApprox.method = PMethod::Limiting;
  f.pD.method = PMethod::Exact;
  if (in.statistics.smirnov.label == kNoTest || AllEqual(d.doubledRank)) return;
  if (alternative == Alternative::TwoSided) {
    const double Dmax = in.statistics.smirnov.statistic;
    const int n1 = in.groupSizes[0];
    const int n2 = in.groupSizes[1];
    f.smirnov.p.value = SmirnovTailP(std::min(n1, n2), std::max(n1, n2), Dmax);
    f.smirnov.pApprox.value = KolmogorovLimitP(n1, n2, Dmax);
  } else {
    OneSidedClassP(in, alternative, f);
  }
  const SmirnovD ties = SmirnovTies(d.values[0], d.values[1], alternative);
  f.Dplus = ties.Dplus;
  f.Dminus = ties.Dminus;
  f.D = std::max(*ties.Dplus, *ties.Dminus);
  f.pD = ties.p;
}

}  // namespace

void TwoGroupFigures(const FigureInput& input, const SortedGroups& sorted, const FigureOptions& options,
                     VariableFigures& figures) {
  const TwoGroupData d = Gather(input, sorted);
  if (d.values[0].empty() || d.values[1].empty()) return;
  const Alternative alternative = options.alternative;
  MannWhitneyFigures(input, d, options, figures);
  if (input.outcome == ScreenOutcome::Full) {
    SquaredRanksFigures(input, d, alternative, figures);
    SmirnovFigures(input, d, alternative, figures);
  }
  if (options.permutations > 0) TwoGroupMonteCarlo(ScoresOf(input), input.v, options, figures);
}

}  // namespace torva
