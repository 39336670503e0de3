// The new figures of a variable of two groups: exact and approximate p-values of the
// Mann-Whitney, squared-ranks and Kolmogorov-Smirnov tests, and the effect sizes.
#include <array>
#include <cmath>
#include <numeric>
#include <span>

#include "figures/two_group_monte_carlo.h"
#include "figures/variable_figures.h"
#include "stats/hodges_lehmann.h"
#include "stats/kolmogorov_limit.h"
#include "stats/normal_p.h"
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
  std::array<std::int64_t, kMaxEntries> doubledRank;     // 2 r, whole for midranks
  std::array<std::int64_t, kMaxEntries> fourSquaredRank;  // 4 r^2 of the deviation ranks, whole too
  std::size_t N = 0;  // valid values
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

void Gather(const AnalysedVariable& variable, const SortedGroups& sorted, TwoGroupData& d) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  const bool full = variable.outcome == ScreenOutcome::Full;
  for (int g = 1; g <= 2; ++g) {
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (!(x[j] > variable.missingThreshold)) continue;
      const double r = variable.context.rankColumn[j];
      d.doubledRank[d.N] = std::llround(2 * r);
      if (g == 1) d.R1 += r;
      if (full) {
        const double q = variable.deviationRanks[j];
        d.fourSquaredRank[d.N] = std::llround(4 * (q * q));
        (g == 1 ? d.s1 : d.s2) += q * q;
        d.sr4 += q * q * q * q;
      }
      ++d.N;
    }
  }
  d.values[0] = SortedGroup(sorted, 1);
  d.values[1] = SortedGroup(sorted, 2);
  d.n1 = static_cast<double>(d.values[0].size());
  d.n2 = static_cast<double>(d.values[1].size());
}

// The scores the random reassignments read, in entry order.
TwoGroupScores ScoresOf(const AnalysedVariable& variable) {
  const DataSet& data = variable.data;
  const Column& x = data.OX[variable.context.v];
  const bool full = variable.outcome == ScreenOutcome::Full;
  const auto bounds = SmirnovClassBounds(x, data.entryCount, variable.missingThreshold);
  TwoGroupScores scores;
  for (int g = 1; g <= 2; ++g) {
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (!(x[j] > variable.missingThreshold)) continue;
      scores.inFirst.push_back(g == 1 ? 1 : 0);
      scores.rank.push_back(variable.context.rankColumn[j]);
      if (!full) continue;
      const double q = variable.deviationRanks[j];
      scores.squaredRank.push_back(q * q);
      scores.smirnovClass.push_back(SmirnovClass(bounds, x[j]));
    }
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
PValue ExactOrApproximate(std::span<const std::int64_t> scores, std::size_t n1, const PValue& approx) {
  const std::int64_t observed =
      std::accumulate(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n1), std::int64_t{0});
  const auto exact = ShiftAlgorithmP(scores, static_cast<int>(n1), observed);
  return exact ? PValue{exact, PMethod::Exact} : approx;
}

// The normal approximation of R's wilcox.test: tie-corrected variance and continuity
// correction.
PValue MannWhitneyNormalP(const TwoGroupData& d, double valueTieSum) {
  const double z = (d.R1 - d.n1 * (d.n1 + 1) / 2) - d.n1 * d.n2 / 2;
  return {TwoSidedNormalP(ContinuityCorrectedZ(z, RankSumSigma(d.n1, d.n2, valueTieSum))), PMethod::Normal};
}

void MannWhitneyFigures(const AnalysedVariable& variable, const TwoGroupData& d, VariableFigures& f) {
  f.mannWhitney.p.method = PMethod::Exact;
  f.mannWhitney.pApprox.method = PMethod::Normal;
  if (variable.results.mannWhitney.label == kNoTest) return;
  const double A = (d.R1 - d.n1 * (d.n1 + 1) / 2) / (d.n1 * d.n2);
  f.superiority = A;
  f.rankBiserial = 2 * A - 1;
  f.hodgesLehmann = HodgesLehmann(d.values[0], d.values[1]);
  const std::span<const std::int64_t> doubledRank(d.doubledRank.data(), d.N);
  if (AllEqual(doubledRank)) return;  // no spread: the test says nothing
  f.mannWhitney.pApprox = MannWhitneyNormalP(d, variable.context.valueTieSum);
  f.mannWhitney.p = ExactOrApproximate(doubledRank, d.values[0].size(), f.mannWhitney.pApprox);
}

// The deviate of the sum of squared ranks with the tie-corrected variance; it is the
// printed T1 when the deviations have ties.
void SquaredRanksFigures(const AnalysedVariable& variable, const TwoGroupData& d, VariableFigures& f) {
  f.squaredRanks.p.method = PMethod::Exact;
  f.squaredRanks.pApprox.method = PMethod::Normal;
  const std::span<const std::int64_t> fourSquaredRank(d.fourSquaredRank.data(), d.N);
  if (variable.results.squaredRanks.label == kNoTest || AllEqual(fourSquaredRank)) return;
  const double N = d.n1 + d.n2;
  const double Sbar = (d.s1 + d.s2) / N;
  const double variance = (d.n1 * d.n2 / (N - 1)) * (d.sr4 / N - Sbar * Sbar);
  if (!(variance > 0)) return;
  f.squaredRanks.pApprox = {TwoSidedNormalP((d.s1 - d.n1 * Sbar) / std::sqrt(variance)), PMethod::Normal};
  f.squaredRanks.p = ExactOrApproximate(fourSquaredRank, d.values[0].size(), f.squaredRanks.pApprox);
}

void SmirnovFigures(const AnalysedVariable& variable, const TwoGroupData& d, VariableFigures& f) {
  f.smirnov.p.method = PMethod::Lattice;
  f.smirnov.pApprox.method = PMethod::Limiting;
  f.pD.method = PMethod::Exact;
  if (variable.results.smirnov.label == kNoTest || AllEqual({d.doubledRank.data(), d.N})) return;
  const double Dmax = variable.results.smirnov.statistic;
  f.smirnov.p.value = SmirnovTailP(variable.context.n_min, variable.context.n_max, Dmax);
  f.smirnov.pApprox.value = KolmogorovLimitP(static_cast<int>(d.n1), static_cast<int>(d.n2), Dmax);
  const SmirnovD ties = SmirnovTies(d.values[0], d.values[1]);
  f.D = ties.D;
  f.pD = ties.p;
}

}  // namespace

void TwoGroupFigures(const AnalysedVariable& variable, const SortedGroups& sorted, const FigureOptions& options,
                     VariableFigures& figures) {
  TwoGroupData d;
  Gather(variable, sorted, d);
  if (d.values[0].empty() || d.values[1].empty()) return;
  MannWhitneyFigures(variable, d, figures);
  if (variable.outcome == ScreenOutcome::Full) {
    SquaredRanksFigures(variable, d, figures);
    SmirnovFigures(variable, d, figures);
  }
  if (options.permutations > 0) TwoGroupMonteCarlo(ScoresOf(variable), variable.context.v, options, figures);
}

}  // namespace torva
