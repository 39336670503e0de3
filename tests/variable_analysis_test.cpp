#include "analysis/variable_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace torva {
namespace {

using Groups = std::vector<std::vector<double>>;

TEST(ScreenGroups, DecidesWhichTestsFitTheValidCounts) {
  const struct {
    std::vector<int> counts;
    ScreenOutcome outcome;
    SkipReason reason;
  } cases[] = {
      {{}, ScreenOutcome::Skip, SkipReason::GroupCount},
      {{5}, ScreenOutcome::Skip, SkipReason::GroupCount},
      {std::vector<int>(16, 3), ScreenOutcome::Skip, SkipReason::GroupCount},
      {{0, 0}, ScreenOutcome::Skip, SkipReason::NoValues},
      {{3, 0}, ScreenOutcome::Skip, SkipReason::EmptyGroup},
      {{0, 4, 4}, ScreenOutcome::Skip, SkipReason::EmptyGroup},
      {{1, 1}, ScreenOutcome::Skip, SkipReason::TooFewValues},
      {{1, 1, 1}, ScreenOutcome::Skip, SkipReason::TooFewValues},
      {{2, 18}, ScreenOutcome::Skip, SkipReason::SmallTwoGroups},
      {{19, 2}, ScreenOutcome::MannWhitneyOnly, SkipReason::SmallTwoGroups},
      {{1, 600}, ScreenOutcome::MannWhitneyOnly, SkipReason::SmallTwoGroups},
      {{3, 3}, ScreenOutcome::Full, SkipReason::None},
      {{2, 2, 2}, ScreenOutcome::Full, SkipReason::None},
      {{1, 2, 5}, ScreenOutcome::Full, SkipReason::None},
      {std::vector<int>(15, 1000), ScreenOutcome::Full, SkipReason::None},
  };
  for (const auto& c : cases) {
    const ScreeningVerdict verdict = ScreenGroups(c.counts);
    EXPECT_EQ(verdict.outcome, c.outcome) << c.counts.size() << " groups";
    EXPECT_EQ(verdict.reason, c.reason) << c.counts.size() << " groups";
  }
}

TEST(AnalyseVariable, SkipsValuesThatAreNotFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double bad : {inf, -inf, std::nan("")}) {
    const VariableAnalysis a = AnalyseVariable(Groups{{1, bad, 3}, {4, 5, 6}});
    EXPECT_EQ(a.outcome, ScreenOutcome::Skip);
    EXPECT_EQ(a.skipReason, SkipReason::NotFinite);
    EXPECT_TRUE(a.valueRanks.empty());
  }
}

// Worked by hand. Means 2 and 5, deviations 1 0 1 | 1 0 1: the two zeros share rank
// 1.5, the four ones 4.5; tie sum (2^3 - 2) + (4^3 - 4) = 66; squared sums 42.75 each;
// sr4 = 4 * 4.5^4 + 2 * 1.5^4 = 1650.375. Sbar = 14.25, so T1 = 0. U = 9 + 6 - 6 = 9,
// U' = 0. The Kolmogorov-Smirnov classes from 1 to 6: Dmax 1, 100 * 18 / 20 = 90.
TEST(AnalyseVariable, TwoGroupsWorkedByHand) {
  const VariableAnalysis a = AnalyseVariable(Groups{{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(a.outcome, ScreenOutcome::Full);
  EXPECT_EQ(a.validCounts, (std::vector<int>{3, 3}));
  EXPECT_EQ(a.N, 6);
  EXPECT_EQ(a.groupMeans, (std::vector<double>{2, 5}));
  EXPECT_EQ(a.deviationRanks, (std::vector<double>{4.5, 1.5, 4.5, 4.5, 1.5, 4.5}));
  EXPECT_EQ(a.deviationTieSum, 66);
  EXPECT_EQ(a.largestDeviationTie, 4);
  EXPECT_EQ(a.squaredRankSums, (std::vector<double>{42.75, 42.75}));
  EXPECT_EQ(a.sr4, 1650.375);
  EXPECT_EQ(a.valueRanks, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(a.valueTieSum, 0);
  EXPECT_EQ(a.largestValueTie, 1);
  EXPECT_EQ(a.statistics.squaredRanks.statistic, 0);
  EXPECT_EQ(a.statistics.squaredRanks.label, "<80%  ");
  EXPECT_EQ(a.statistics.U, 9);
  EXPECT_EQ(a.statistics.Uprime, 0);
  EXPECT_EQ(a.statistics.mannWhitney.statistic, kUndefinedZ);
  EXPECT_TRUE(a.mannWhitneyTablesUsed);
  EXPECT_EQ(a.statistics.smirnov.statistic, 1);
  EXPECT_NEAR(a.statistics.smirnovProbability, 90, 1e-12);
  EXPECT_EQ(a.statistics.smirnov.label, ">90.0% ");
  EXPECT_EQ(a.smirnovBounds[0], 1);
  EXPECT_EQ(a.smirnovBounds[15], 6);
  EXPECT_EQ(a.statistics.kruskalWallis.label, kNoTest);
  EXPECT_TRUE(a.normalScores.empty());
}

// Three pairs of ranks 1..6: H = 12 (9/2 + 49/2 + 121/2) / 42 - 21 = 32/7; T1 from the
// scores z(R / 7) = 4.4699289.
TEST(AnalyseVariable, ThreeGroupsWorkedByHand) {
  const VariableAnalysis a = AnalyseVariable(Groups{{10, 20}, {30, 40}, {50, 60}});
  EXPECT_EQ(a.outcome, ScreenOutcome::Full);
  EXPECT_NEAR(a.statistics.kruskalWallis.statistic, 32.0 / 7, 1e-12);
  EXPECT_EQ(a.statistics.kruskalWallis.label, ">95%  ");
  EXPECT_NEAR(a.statistics.vanDerWaerden.statistic, 4.4699289, 5e-8);
  EXPECT_EQ(a.statistics.vanDerWaerden.label, ">80.0% ");
  ASSERT_EQ(a.normalScores.size(), 6u);
  EXPECT_NEAR(a.normalScores[0], -1.0675705, 5e-8);
  EXPECT_NEAR(a.normalScores[5], 1.0675705, 5e-8);
  EXPECT_EQ(a.probabilityOutsideAt, 6u);
  EXPECT_FALSE(a.chiSquareSmallGroups);  // three groups of at most 5 take the exact values
  EXPECT_EQ(a.statistics.U, 0) << "no Mann-Whitney test";
}

// A group without spread deviates by exactly 0 from its mean (eleven times 438.94
// summed and divided would miss it), so its zeros tie with the other group's: twelve
// zeros at rank 6.5, two ones at 13.5.
TEST(AnalyseVariable, AGroupOfEqualValuesDeviatesByExactlyZero) {
  const VariableAnalysis a = AnalyseVariable(Groups{std::vector<double>(11, 438.94), {1, 2, 3}});
  std::vector<double> expected(11, 6.5);
  expected.insert(expected.end(), {13.5, 6.5, 13.5});
  EXPECT_EQ(a.deviationRanks, expected);
  EXPECT_EQ(a.largestDeviationTie, 12);
  EXPECT_EQ(a.deviationTieSum, 12 * 12 * 12 - 12 + 6);
}

// More values than a data file holds and a tie of 250, which the program refuses:
// group 1 holds 250 fives and 10..59, group 2 100..399, all above group 1.
// R1 = 300 * 301 / 2, so U = 90000 and U' = 0; the tie sum is 250^3 - 250; with ties
// Z = 45000 / sqrt(90000 ((600^3 - 600) / 12 - T) / (599 * 600)), T = 15624750 / 12:
// 22.006426725224074 (by the formula in double precision). Group 1 lies wholly below
// the classes that hold group 2, so Dmax = 1.
TEST(AnalyseVariable, TakesAnySizeAndAnyTie) {
  Groups groups(2);
  groups[0].assign(250, 5);
  for (int x = 10; x < 60; ++x) groups[0].push_back(x);
  for (int x = 100; x < 400; ++x) groups[1].push_back(x);
  const VariableAnalysis a = AnalyseVariable(groups);
  ASSERT_EQ(a.outcome, ScreenOutcome::Full);
  EXPECT_EQ(a.N, 600);
  EXPECT_EQ(a.largestValueTie, 250);
  EXPECT_EQ(a.valueTieSum, 15624750);
  EXPECT_EQ(a.valueRanks[0], 125.5);
  EXPECT_EQ(a.valueRanks[599], 600);
  // Deviations: 250 equal ones in group 1, and 150 pairs in group 2 (x - 249.5 = +-h).
  EXPECT_EQ(a.largestDeviationTie, 250);
  EXPECT_EQ(a.deviationTieSum, 15624750 + 150 * 6);
  EXPECT_EQ(a.statistics.U, 90000);
  EXPECT_EQ(a.statistics.Uprime, 0);
  EXPECT_NEAR(a.statistics.mannWhitney.statistic, 22.006426725224074, 1e-12);
  EXPECT_EQ(a.statistics.mannWhitney.label, ">99.9% ");
  EXPECT_FALSE(a.mannWhitneyTablesUsed);
  EXPECT_EQ(a.statistics.smirnov.statistic, 1);
  EXPECT_EQ(a.statistics.smirnov.label, ">99.0% ");  // 1 > 2.3018 / sqrt(300)
}

// Three groups of 200 in order: R = 20100, 60100, 100100, and
// H = 12 * 70180150 / (600 * 601) - 3 * 601 = 532.4459234608985.
TEST(AnalyseVariable, ThreeLargeGroupsInOrder) {
  Groups groups(3);
  for (int x = 1; x <= 600; ++x) groups[static_cast<std::size_t>((x - 1) / 200)].push_back(x);
  const VariableAnalysis a = AnalyseVariable(groups);
  EXPECT_NEAR(a.statistics.kruskalWallis.statistic, 532.4459234608985, 1e-9);
  EXPECT_EQ(a.statistics.kruskalWallis.label, ">99.9% ");
  EXPECT_EQ(a.normalScores.size(), 600u);
  EXPECT_FALSE(a.chiSquareSmallGroups);
  // Four groups, one of them under 5 values: their chi-square classes get the note.
  EXPECT_TRUE(AnalyseVariable(Groups{{1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19}})
                  .chiSquareSmallGroups);
}

// The classes end at the largest valid value and never below 0, or where asked.
TEST(AnalyseVariable, EndsTheKolmogorovSmirnovClassesAtTheTopGiven) {
  const Groups negative{{-15, -14, -13}, {-3, -2, -1}};
  const struct {
    const char* what;
    Groups groups;
    std::optional<double> top;
    double last;
  } cases[] = {
      {"negative data: 0", negative, std::nullopt, 0},
      {"negative data, top given", negative, -1, -1},
      {"positive data", {{1, 2, 3}, {4, 5, 6}}, std::nullopt, 6},
      {"a missing entry above every value", {{1, 2, 3}, {4, 5, 6}}, 9, 9},
  };
  for (const auto& c : cases) {
    AnalysisOptions options;
    options.smirnovTop = c.top;
    const VariableAnalysis a = AnalyseVariable(c.groups, options);
    EXPECT_EQ(a.smirnovBounds[15], c.last) << c.what;
    EXPECT_EQ(a.smirnovBounds[0], c.groups[0][0]) << c.what;
  }
}

// With one group of at most 2 values and more than 18 in the other, only the value
// ranking and the Mann-Whitney test are done.
TEST(AnalyseVariable, MannWhitneyOnlyRanksTheValuesAlone) {
  std::vector<double> many;
  for (int x = 1; x <= 21; ++x) many.push_back(x);
  const VariableAnalysis a = AnalyseVariable(Groups{{0.5, 30}, many});
  ASSERT_EQ(a.outcome, ScreenOutcome::MannWhitneyOnly);
  EXPECT_TRUE(a.deviationRanks.empty());
  EXPECT_EQ(a.sr4, 0);
  EXPECT_EQ(a.valueRanks.front(), 1);
  EXPECT_EQ(a.valueRanks[1], 23);
  EXPECT_EQ(a.statistics.U, 2 * 21 + 3 - 24);  // n1 n2 + n1 (n1 + 1) / 2 - R1
  EXPECT_EQ(a.statistics.squaredRanks.label, kNoTest);
  EXPECT_EQ(a.statistics.smirnov.label, kNoTest);
}

void ExpectSameResult(const TestResult& x, const TestResult& y, const std::string& what) {
  EXPECT_EQ(x.statistic, y.statistic) << what;
  EXPECT_EQ(x.label, y.label) << what;
}

// Every field of two analyses, bit for bit.
void ExpectSameAnalysis(const VariableAnalysis& x, const VariableAnalysis& y, const std::string& what) {
  EXPECT_EQ(x.outcome, y.outcome) << what;
  EXPECT_EQ(x.skipReason, y.skipReason) << what;
  EXPECT_EQ(x.validCounts, y.validCounts) << what;
  EXPECT_EQ(x.N, y.N) << what;
  EXPECT_EQ(x.n_min, y.n_min) << what;
  EXPECT_EQ(x.n_max, y.n_max) << what;
  EXPECT_EQ(x.values, y.values) << what;
  EXPECT_EQ(x.groupMeans, y.groupMeans) << what;
  EXPECT_EQ(x.deviationRanks, y.deviationRanks) << what;
  EXPECT_EQ(x.valueRanks, y.valueRanks) << what;
  EXPECT_EQ(x.normalScores, y.normalScores) << what;
  EXPECT_EQ(x.squaredRankSums, y.squaredRankSums) << what;
  EXPECT_EQ(x.deviationTieSum, y.deviationTieSum) << what;
  EXPECT_EQ(x.valueTieSum, y.valueTieSum) << what;
  EXPECT_EQ(x.sr4, y.sr4) << what;
  EXPECT_EQ(x.largestDeviationTie, y.largestDeviationTie) << what;
  EXPECT_EQ(x.largestValueTie, y.largestValueTie) << what;
  const TestStatistics& s = x.statistics;
  const TestStatistics& t = y.statistics;
  ExpectSameResult(s.squaredRanks, t.squaredRanks, what + ", squared ranks");
  ExpectSameResult(s.mannWhitney, t.mannWhitney, what + ", Mann-Whitney");
  EXPECT_EQ(s.U, t.U) << what;
  EXPECT_EQ(s.Uprime, t.Uprime) << what;
  ExpectSameResult(s.smirnov, t.smirnov, what + ", Kolmogorov-Smirnov");
  EXPECT_EQ(s.smirnovProbability, t.smirnovProbability) << what;
  ExpectSameResult(s.kruskalWallis, t.kruskalWallis, what + ", Kruskal-Wallis");
  ExpectSameResult(s.vanDerWaerden, t.vanDerWaerden, what + ", Van der Waerden");
  EXPECT_EQ(x.smirnovBounds, y.smirnovBounds) << what;
  EXPECT_EQ(x.smirnovCumulative, y.smirnovCumulative) << what;
  EXPECT_EQ(x.smirnovClassUndefined, y.smirnovClassUndefined) << what;
  EXPECT_EQ(x.mannWhitneyTablesUsed, y.mannWhitneyTablesUsed) << what;
  EXPECT_EQ(x.criticalHUnavailable, y.criticalHUnavailable) << what;
  EXPECT_EQ(x.chiSquareSmallGroups, y.chiSquareSmallGroups) << what;
  EXPECT_EQ(x.probabilityOutsideAt, y.probabilityOutsideAt) << what;
}

// One record analysing design after design, larger and smaller, of every outcome,
// holds what a fresh analysis of each finds: nothing of an earlier design stays in it.
TEST(AnalyseVariable, IntoARecordOfAnEarlierVariable) {
  Groups fifteen(15);
  for (int x = 0; x < 500; ++x) fifteen[static_cast<std::size_t>(x % 15)].push_back((x * 37) % 101 * 0.5);
  std::vector<double> many;
  for (int x = 1; x <= 21; ++x) many.push_back(x);
  const struct {
    const char* what;
    Groups groups;
    std::optional<double> top;
  } designs[] = {
      {"15 groups of 500 values", fifteen, std::nullopt},
      {"three small groups", {{10, 20}, {30, 40}, {50, 60}}, std::nullopt},
      {"Mann-Whitney only", {{0.5, 30}, many}, std::nullopt},
      {"not finite", {{1, std::numeric_limits<double>::infinity(), 3}, {4, 5, 6}}, std::nullopt},
      {"two groups, top given", {{1, 2, 3, 3}, {4, 5, 6}}, 9},
      {"an empty group", {{1, 2}, {}, {3, 4}}, std::nullopt},
      {"15 groups again", fifteen, std::nullopt},
      {"two groups with ties", {{1, 0, 1, 0}, {2, 2, 7}}, std::nullopt},
  };
  VariableAnalysis reused;
  for (const auto& d : designs) {
    AnalysisOptions options;
    options.smirnovTop = d.top;
    std::vector<double> values;
    std::vector<int> counts;
    for (const std::vector<double>& group : d.groups) {
      values.insert(values.end(), group.begin(), group.end());
      counts.push_back(static_cast<int>(group.size()));
    }
    AnalyseVariable(values, counts, options, reused);
    ExpectSameAnalysis(reused, AnalyseVariable(d.groups, options), d.what);
  }
}

}  // namespace
}  // namespace torva
