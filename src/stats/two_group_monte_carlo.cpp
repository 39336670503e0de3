// Random reassignments by a Fisher-Yates shuffle of the group labels; each one is scored
// by the three statistics in one pass over the values, two-sided or one-sided.
#include "stats/two_group_monte_carlo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "stats/permutation_stream.h"

namespace torva {
namespace {

constexpr double kTolerance = 1e-7;
constexpr int kClasses = 15;

struct Statistics {
  double rankSum = 0;
  double squaredRankSum = 0;
  double Dplus = 0;  // max (F1 - F2) on the classes
  double Dminus = 0;  // max (F2 - F1)
};

// The statistics of the arrangement inFirst. classTotals[c] counts the values of
// class c in both groups together.
Statistics Score(const TwoGroupScores& s, std::span<const double> inFirst,
                 const std::array<double, kClasses + 1>& classTotals, double n1, double n2) {
  Statistics t;
  std::array<double, kClasses + 1> first{};
  const bool full = !s.squaredRank.empty();
  // Labels of 0 and 1 multiply the scores, which leaves the sums as they would be
  // without a branch to mispredict on every other value.
  for (std::size_t k = 0; k < inFirst.size(); ++k) t.rankSum += inFirst[k] * s.rank[k];
  for (std::size_t k = 0; full && k < inFirst.size(); ++k) {
    t.squaredRankSum += inFirst[k] * s.squaredRank[k];
    first[s.smirnovClass[k]] += inFirst[k];
  }
  double CF1 = 0;
  double CF2 = 0;
  for (int j = 1; full && j <= kClasses; ++j) {
    CF1 += first[j];
    CF2 += classTotals[j] - first[j];
    const double difference = CF1 / n1 - CF2 / n2;
    t.Dplus = std::max(t.Dplus, difference);
    t.Dminus = std::max(t.Dminus, -difference);
  }
  return t;
}

// |S - E S| of a linear statistic at least that of the observed one, or at a tolerance
// below it; one-sided S - E S at least (greater) or at most (less) the observed.
bool AsExtreme(double S, double observed, double mean, Alternative alternative) {
  const double slack = std::fabs(observed - mean) * kTolerance;
  switch (alternative) {
    case Alternative::Greater: return S - mean >= (observed - mean) - slack;
    case Alternative::Less: return S - mean <= (observed - mean) + slack;
    case Alternative::TwoSided: break;
  }
  return std::fabs(S - mean) >= std::fabs(observed - mean) * (1 - kTolerance);
}

// Dmax, or D+ (greater) or D- (less).
double SmirnovOf(const Statistics& t, Alternative alternative) {
  switch (alternative) {
    case Alternative::Greater: return t.Dplus;
    case Alternative::Less: return t.Dminus;
    case Alternative::TwoSided: break;
  }
  return std::max(t.Dplus, t.Dminus);
}

double MeanOfSample(const std::vector<double>& scores, double n1) {
  return n1 * std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size());
}

}  // namespace

void TwoGroupMonteCarlo(const TwoGroupScores& s, int v, const FigureOptions& options,
                        VariableFigures& figures) {
  const double n1 = std::accumulate(s.inFirst.begin(), s.inFirst.end(), 0.0);
  const double n2 = static_cast<double>(s.inFirst.size()) - n1;
  std::array<double, kClasses + 1> classTotals{};
  for (int c : s.smirnovClass) classTotals[c] += 1;
  const Statistics observed = Score(s, s.inFirst, classTotals, n1, n2);
  const double rankMean = MeanOfSample(s.rank, n1);
  const double squaredMean = s.squaredRank.empty() ? 0 : MeanOfSample(s.squaredRank, n1);
  const Alternative alternative = options.alternative;
  const double observedD = SmirnovOf(observed, alternative);

  std::vector<double> labels = s.inFirst;
  PermutationStream stream(VariableStreamSeed(options.seed, v));
  std::array<std::int64_t, 3> hits{};
  for (std::int64_t b = 0; b < options.permutations; ++b) {
    stream.Shuffle(labels);
    const Statistics t = Score(s, labels, classTotals, n1, n2);
    hits[0] += AsExtreme(t.rankSum, observed.rankSum, rankMean, alternative);
    hits[1] += AsExtreme(t.squaredRankSum, observed.squaredRankSum, squaredMean, alternative);
    hits[2] += SmirnovOf(t, alternative) >= observedD * (1 - kTolerance);
  }
  const std::array<TestFigures*, 3> tests{&figures.mannWhitney, &figures.squaredRanks, &figures.smirnov};
  const MonteCarloP none = NoMonteCarloPValue(options.permutations, options.seed);
  for (std::size_t i = 0; i < tests.size(); ++i) {
    tests[i]->pMonteCarlo =
        tests[i]->p.value ? MonteCarloPValue(hits[i], options.permutations, options.seed) : none;
  }
}

}  // namespace torva
