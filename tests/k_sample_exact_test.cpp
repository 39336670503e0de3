// The exact p-values of the three tests of three or more groups against brute force:
// every assignment of the valid values to groups of their sizes, each statistic
// formed from its textbook formula with ranks counted here.
#include "stats/k_sample_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysed_variable.h"
#include "normal/ppnd77.h"
#include "stats/k_group_scores.h"
#include "stats/k_sample_monte_carlo.h"
#include "stats/permutation_stream.h"

namespace torva {
namespace {

// One valid value's scores for the three tests.
struct EntryScores {
  double rank = 0;
  // Squared from the deviationRanks of the analysis; the other two scores are worked out from the
  // values in BruteForceP.
  double squaredDeviationRank = 0;
  double normalScore = 0;
};

// BruteForceP fills the sizes, entries, tie sum and observed statistics; Assign then only counts,
// in reached and assignments, whose quotient is the p-value.
struct BruteForce {
  int k = 0;
  std::vector<int> sizes;  // from 0
  std::vector<EntryScores> entries;
  double tieSum = 0;
  // The order T2, H, T1 is shared by reached, by the result of Statistics and by the arrays of the
  // test that compares them, so it must change in all of them together.
  std::array<double, 3> observed{};  // T2, H, T1
  std::array<double, 3> reached{};
  double assignments = 0;
};

// Takes group numbers from 0, one for each entry. For the untied ranks 1-3, 4-6, 7-9 the rank sums
// are 6, 15 and 24, so qR = (36 + 225 + 576) / 3 = 279 and H = 12 / 90 x 279 - 30 = 7.2.
std::array<double, 3> Statistics(const BruteForce& b, const std::vector<int>& group) {
  const double N = static_cast<double>(b.entries.size());
  std::vector<double> R(b.k), S(b.k), A(b.k);
  double sumS = 0, sumS2 = 0, sumA2 = 0;
  for (std::size_t i = 0; i < b.entries.size(); ++i) {
    const EntryScores& e = b.entries[i];
    R[group[i]] += e.rank;
    S[group[i]] += e.squaredDeviationRank;
    A[group[i]] += e.normalScore;
    sumS += e.squaredDeviationRank;
    sumS2 += e.squaredDeviationRank * e.squaredDeviationRank;
    sumA2 += e.normalScore * e.normalScore;
  }
  double qR = 0, qS = 0, qA = 0;
  for (int j = 0; j < b.k; ++j) {
    qR += R[j] * R[j] / b.sizes[j];
    qS += S[j] * S[j] / b.sizes[j];
    qA += A[j] * A[j] / b.sizes[j];
  }
  const double H = (12 / (N * (N + 1)) * qR - 3 * (N + 1)) / (1 - b.tieSum / (N * N * N - N));
  // N times the squared mean score. With it one formula serves tied and untied squared ranks
  // alike.
  const double B = sumS * sumS / N;
  const double T2 = (N - 1) * (qS - B) / (sumS2 - B);
  const double T1 = (N - 1) * qA / sumA2;
  return {T2, H, T1};
}

// Puts entry i into each group that still has room and recurses for the next entry. The places in
// room must add up to the number of entries, so that every group is full at the end. Tied values
// count as separate entries, which keeps all assignments equally likely: sizes 4, 3, 3 give 10! /
// (4! 3! 3!) = 4200.
void Assign(BruteForce& b, std::vector<int>& group, std::vector<int>& room, std::size_t i) {
  if (i == b.entries.size()) {
    const std::array<double, 3> s = Statistics(b, group);
    for (int t = 0; t < 3; ++t) {
      // These formulas round differently from the analysis, so a plain comparison with the
      // observed value could miss assignments that equal it.
      if (s[t] >= ReachingStatistic(b.observed[t], b.k)) ++b.reached[t];
    }
    ++b.assignments;
    return;
  }
  for (int j = 0; j < b.k; ++j) {
    if (room[j] == 0) continue;
    --room[j];
    group[i] = j;
    Assign(b, group, room, i + 1);
    // Gives the place back before the next group is tried; group[i] needs no reset, as it is
    // overwritten.
    ++room[j];
  }
}

// The p-values of the three tests by enumeration of every assignment.
std::array<double, 3> BruteForceP(const Analysed& a) {
  const DataSet& data = a.design->data;
  BruteForce b;
  b.k = data.groupCount;
  std::vector<double> values;
  for (int g = 1; g <= b.k; ++g) {
    int n = 0;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      // A value at or below the threshold is missing. In "missing zeros" the two zeros drop out,
      // and the sizes become 3, 3, 3.
      if (data.OX[1][j] <= a.missingThreshold) continue;
      values.push_back(data.OX[1][j]);
      const double r = a.deviationRanks[j];
      // Rank and normal score wait for the second loop, since they need the complete list of valid
      // values.
      b.entries.push_back(EntryScores{0, r * r, 0});
      ++n;
    }
    b.sizes.push_back(n);
  }
  const double N = static_cast<double>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    double below = 0, equal = 0;
    for (double y : values) {
      below += y < values[i];
      equal += y == values[i];
    }
    // The mean of the ranks a tie covers; equal counts the value itself. In "tied 4, 4, 4" a 2 has
    // two values below and three equal, so its rank is 2 + 4 / 2 = 4.
    b.entries[i].rank = below + (equal + 1) / 2;
    // Ranks run from 1 to N, so the division by N + 1 keeps the argument strictly between 0 and 1,
    // where the normal quantile is finite.
    b.entries[i].normalScore = Ppnd77(b.entries[i].rank / (N + 1)).z;
    b.tieSum += equal * equal - 1;  // t^2 - 1 from each of a tie's t members: t^3 - t
  }
  b.observed = {a.results.squaredRanks.statistic, a.results.kruskalWallis.statistic,
                a.results.vanDerWaerden.statistic};
  std::vector<int> group(values.size());
  // A copy, because Assign counts it down while Statistics still divides by b.sizes.
  std::vector<int> room = b.sizes;
  Assign(b, group, room, 0);
  return {b.reached[0] / b.assignments, b.reached[1] / b.assignments, b.reached[2] / b.assignments};
}

struct Design {
  const char* name;
  EntryGroups groups;
  double missingThreshold;
};

// The sizes stay small because the enumeration grows fast: the five groups of two already need 10!
// / 2^5 = 113400 assignments, the most here. The threshold -10000000 lies below all values, so
// none is missing.
const Design kDesigns[] = {
    {"untied 4, 3, 3", {{3.1, 7.4, 1.2, 9.9}, {4.4, 2.2, 8.1}, {5.5, 6.6, 10.3}}, -10000000},
    {"tied 4, 4, 4", {{1, 2, 2, 3}, {2, 3, 3, 4}, {1, 4, 5, 5}}, -10000000},
    {"separated 3, 3, 3", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, -10000000},
    {"missing zeros", {{0, 2.5, 3.5, 1.0}, {4.0, 0, 6.0, 2.5}, {7.0, 8.0, 1.0}}, 0.0001},
    {"four tied groups", {{1.5, 2, 2}, {3, 3, 7}, {2, 9}, {4, 4, 1.5}}, -10000000},
    {"a group of one", {{5.5}, {1, 2, 9, 2}, {3, 4, 7, 8, 6}}, -10000000},
    {"five untied groups", {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {10, 11}}, -10000000},
};

TEST(KSampleExactP, AgreesWithBruteForceForEveryTest) {
  for (const Design& d : kDesigns) {
    const auto analysed = Analyse(d.groups, d.missingThreshold);
    ASSERT_EQ(analysed->outcome, ScreenOutcome::Full) << d.name;
    const AnalysedFigureInput input(analysed->Variable(), FigureOptions{});
    const KGroupScores s = KGroupScoresOf(input.Input());
    const std::array<const KSampleScores*, 3> scores{&s.squaredDeviationRanks, &s.midranks, &s.normalScores};
    const std::array<const TestResult*, 3> printed{&analysed->results.squaredRanks, &analysed->results.kruskalWallis,
                                                   &analysed->results.vanDerWaerden};
    const std::array<double, 3> brute = BruteForceP(*analysed);
    for (int t = 0; t < 3; ++t) {
      // A test not done has a marker in place of its statistic, so there is nothing to compare.
      if (printed[t]->label == kNoTest) continue;
      // The scores give back the printed statistic, bit for bit.
      EXPECT_EQ(KSampleStatistic(*scores[t], KSampleGroupSums(*scores[t])), printed[t]->statistic)
          << d.name << " test " << t;
      const auto p = KSampleExactP(*scores[t], printed[t]->statistic);
      ASSERT_TRUE(p.has_value()) << d.name;
      // One assignment more or less would change p by at least 1 / 113400, so this tolerance
      // admits rounding but no miscount.
      EXPECT_NEAR(*p, brute[t], 1e-12) << d.name << " test " << t;
    }
  }
}

// Groups count from 1 and the scores run 1 to N in group order: sizes 2 and 1 give k = 2, N = 3
// and the scores 1, 2, 3.
KSampleScores Untied(std::initializer_list<int> sizes) {
  KSampleScores s;
  for (int n : sizes) s.sizes[++s.k] = n;
  for (int j = 1; j <= s.k; ++j) {
    for (int m = 0; m < s.sizes[j]; ++m, ++s.N) s.score.push_back(s.N + 1);
  }
  return s;
}

TEST(KSampleExactAffordable, CoversThreeGroupsUpToFifteenValues) {
  for (int n1 = 1; n1 <= 13; ++n1) {
    for (int n2 = 1; n1 + n2 <= 14; ++n2) {
      for (int n3 = 1; n1 + n2 + n3 <= 15; ++n3) {
        EXPECT_TRUE(KSampleExactAffordable(Untied({n1, n2, n3}))) << n1 << " " << n2 << " " << n3;
      }
    }
  }
  EXPECT_FALSE(KSampleExactAffordable(Untied({4, 4, 4, 4})));      // 63063000 tables
  EXPECT_FALSE(KSampleExactAffordable(Untied({170, 170, 160})));
  EXPECT_FALSE(KSampleExactP(Untied({4, 4, 4, 4}), 5).has_value());
}

TEST(KSampleExactAffordable, CountsTablesOverTiedScores) {
  // 120 values on a scale of three points: C(42, 2)^2 compositions of the first two
  // groups over the three levels.
  KSampleScores s = Untied({40, 40, 40});
  for (int i = 0; i < s.N; ++i) s.score[i] = 1 + i % 3;
  // That is at most 861^2 = 741321 tables, far fewer than the 63063000 refused for 16 untied
  // values: the number of distinct scores matters, not just N.
  EXPECT_TRUE(KSampleExactAffordable(s));
}

TEST(KSampleExactP, LiesInTheMonteCarloIntervalBeyondBruteForce) {
  // 60 values on a three-point scale in groups of 25, 20 and 15 (midranks 10.5, 30.5,
  // 50.5, tie sum 3 * (20^3 - 20)); H = 1.5 is in the bulk of its distribution.
  KSampleScores s;
  s.k = 3;
  s.N = 60;
  // Index 0 is a filler, as groups count from 1.
  s.sizes = {0, 25, 20, 15};
  for (int i = 0; i < s.N; ++i) s.score.push_back(10.5 + 20 * (i % 3));
  s.tieSum = 3 * (20.0 * 20 * 20 - 20);
  const double H = 1.5;
  const auto exact = KSampleExactP(s, H);
  ASSERT_TRUE(exact.has_value());
  KSampleTests tests;
  tests.scores[1] = &s;
  // Slot 1 belongs to H, and the hits are read from the same slot below.
  tests.observed[1] = H;
  const std::int64_t permutations = 20000;
  // The permutation count must be the same in both calls, as the interval is formed from the hits
  // out of that number. The fixed seed makes the outcome repeatable.
  const MonteCarloP mc = MonteCarloPValue(KSampleMonteCarloHits(tests, permutations, 99)[1], permutations, 99);
  EXPECT_LE(*mc.lower, *exact);
  EXPECT_GE(*mc.upper, *exact);
}

}  // namespace
}  // namespace torva
