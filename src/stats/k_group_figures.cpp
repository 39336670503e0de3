// The new figures of a variable of three or more groups: for the squared-ranks,
// Kruskal-Wallis and Van der Waerden tests the exact or chi-square p-value, the
// chi-square one and, when asked for, the Monte Carlo one; epsilon squared and Dunn's
// pairwise comparisons after Kruskal-Wallis.
#include <algorithm>

#include "stats/chi_square_p.h"
#include "stats/dunn.h"
#include "stats/k_group_scores.h"
#include "stats/k_sample_exact.h"
#include "stats/k_sample_monte_carlo.h"
#include "stats/permutation_stream.h"
#include "stats/variable_figures.h"

namespace torva {
namespace {

bool Done(const TestResult& result) { return result.label != kNoTest; }

// The exact p where affordable, else the chi-square one; both without value for a test
// not done.
void PValues(const KSampleScores& scores, const TestResult& result, TestFigures& figures) {
  figures.pApprox.method = PMethod::ChiSquare;
  const bool exact = KSampleExactAffordable(scores);
  figures.p.method = exact ? PMethod::Exact : PMethod::ChiSquare;
  if (!Done(result)) return;
  figures.pApprox.value = ChiSquareUpperP(result.statistic, scores.k - 1);
  figures.p.value = exact ? KSampleExactP(scores, result.statistic) : figures.pApprox.value;
}

void MonteCarloPValues(const FigureInput& input, const KGroupScores& s, const FigureOptions& options,
                       VariableFigures& figures) {
  const PrintedStatistics& r = input.statistics;
  const std::array<const TestResult*, 3> results{&r.squaredRanks, &r.kruskalWallis, &r.vanDerWaerden};
  const std::array<const KSampleScores*, 3> scores{&s.squaredDeviationRanks, &s.midranks, &s.normalScores};
  const std::array<TestFigures*, 3> tests{&figures.squaredRanks, &figures.kruskalWallis, &figures.vanDerWaerden};
  KSampleTests asked;
  for (std::size_t t = 0; t < 3; ++t) {
    if (!Done(*results[t])) continue;
    asked.scores[t] = scores[t];
    asked.observed[t] = results[t]->statistic;
  }
  const auto hits =
      KSampleMonteCarloHits(asked, options.permutations, VariableStreamSeed(options.seed, input.v));
  const MonteCarloP none = NoMonteCarloPValue(options.permutations, options.seed);
  for (std::size_t t = 0; t < 3; ++t) {
    tests[t]->pMonteCarlo =
        asked.scores[t] == nullptr ? none : MonteCarloPValue(hits[t], options.permutations, options.seed);
  }
}

}  // namespace

void KGroupFigures(const FigureInput& input, const FigureOptions& options, VariableFigures& figures) {
  if (input.outcome != ScreenOutcome::Full || input.groupSizes.size() < 3) return;
  const KGroupScores s = KGroupScoresOf(input);
  const PrintedStatistics& r = input.statistics;
  PValues(s.squaredDeviationRanks, r.squaredRanks, figures.squaredRanks);
  PValues(s.midranks, r.kruskalWallis, figures.kruskalWallis);
  PValues(s.normalScores, r.vanDerWaerden, figures.vanDerWaerden);
  // H / (N - 1) lies in [0, 1]; the rounding of H can carry it a few units past either end.
  if (Done(r.kruskalWallis)) {
    figures.epsilonSquared = std::clamp(r.kruskalWallis.statistic / (s.midranks.N - 1), 0.0, 1.0);
  }
  figures.dunn = DunnComparisons(KSampleGroupSums(s.midranks), s.midranks.sizes, s.midranks.k, s.midranks.N,
                                 s.midranks.tieSum);
  if (options.permutations > 0) MonteCarloPValues(input, s, options, figures);
}

}  // namespace torva
