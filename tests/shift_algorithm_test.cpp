// The tails of the sum of a sample of scores against a count over every sample: the
// two-sided and both one-sided p-values for every sum a sample can have.
#include "stats/shift_algorithm.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <vector>

namespace torva {
namespace {

// Of all C(N, m) samples of m of the scores: how many have each sum.
std::map<std::int64_t, double> CountSums(const std::vector<std::int64_t>& scores, int m) {
  std::map<std::int64_t, double> count;
  const int N = static_cast<int>(scores.size());
  for (std::uint32_t mask = 0; mask < (1u << N); ++mask) {
    if (std::popcount(mask) != m) continue;
    std::int64_t sum = 0;
    for (int i = 0; i < N; ++i) {
      if ((mask >> i) & 1u) sum += scores[i];
    }
    count[sum] += 1;
  }
  return count;
}

struct Tails {
  double greater = 0;  // P(S >= s)
  double less = 0;     // P(S <= s)
  double twoSided = 0;  // P(|N S - m T| >= |N s - m T|)
};

Tails TailsOf(const std::map<std::int64_t, double>& count, std::int64_t s, std::int64_t N, std::int64_t mT) {
  Tails t;
  double total = 0;
  for (const auto& [sum, c] : count) {
    total += c;
    if (sum >= s) t.greater += c;
    if (sum <= s) t.less += c;
    if (std::llabs(N * sum - mT) >= std::llabs(N * s - mT)) t.twoSided += c;
  }
  t.greater /= total;
  t.less /= total;
  t.twoSided /= total;
  return t;
}

// Doubled midranks and four times the squared midranks, with ties, as the two-group
// tests hand them over; and scores of no common step.
TEST(ShiftAlgorithmP, EveryTailMatchesACountOverAllSamples) {
  const struct {
    const char* what;
    std::vector<std::int64_t> scores;
    int m;
  } designs[] = {
      {"ranks 1 to 9, 4 of them", {2, 4, 6, 8, 10, 12, 14, 16, 18}, 4},
      {"midranks of 1 1 2 2 2 3 4 4", {3, 3, 8, 8, 8, 12, 15, 15}, 3},
      {"midranks of 1 1 2 2 2 3 4 4, 5 of them", {3, 3, 8, 8, 8, 12, 15, 15}, 5},
      {"squared midranks 1.5 1.5 3 4 5.5 5.5 7 8 9 10", {9, 9, 36, 64, 121, 121, 196, 256, 324, 400}, 6},
      {"all but one tied", {2, 7, 7, 7, 7, 7, 7}, 2},
      {"odd scores", {-5, 0, 3, 3, 11, 40, 41}, 3},
  };
  for (const auto& d : designs) {
    SCOPED_TRACE(d.what);
    const std::map<std::int64_t, double> count = CountSums(d.scores, d.m);
    const auto N = static_cast<std::int64_t>(d.scores.size());
    const std::int64_t mT = d.m * std::accumulate(d.scores.begin(), d.scores.end(), std::int64_t{0});
    for (const auto& [s, c] : count) {
      const Tails expected = TailsOf(count, s, N, mT);
      const auto greater = ShiftAlgorithmP(d.scores, d.m, s, Alternative::Greater);
      const auto less = ShiftAlgorithmP(d.scores, d.m, s, Alternative::Less);
      const auto twoSided = ShiftAlgorithmP(d.scores, d.m, s);
      ASSERT_TRUE(greater && less && twoSided) << s;
      EXPECT_NEAR(*greater, expected.greater, 1e-14) << s;
      EXPECT_NEAR(*less, expected.less, 1e-14) << s;
      EXPECT_NEAR(*twoSided, expected.twoSided, 1e-14) << s;
    }
  }
}

// wilcox.test(x, y, alternative = "greater", exact = TRUE) for R's example x = 0.80,
// 0.83, 1.89, 1.04, 1.45, 1.38, 1.91, 1.64, 0.73, 1.46 and y = 1.15, 0.88, 0.90, 0.74,
// 1.21: W = 35, p-value = 0.1272 (R's manual; half the two-sided 0.2544122544, so 382
// of the C(15, 5) = 3003 splits). The ranks of x are 1, 3, 4, 7, 10 to 15, sum 90;
// "less", P(W <= 35), is 2693 of the splits (counted in Python with
// itertools.combinations(range(1, 16), 10)).
TEST(ShiftAlgorithmP, OneSidedTailsOfRsExample) {
  std::vector<std::int64_t> ranks(15);
  std::iota(ranks.begin(), ranks.end(), 1);
  const auto greater = ShiftAlgorithmP(ranks, 10, 90, Alternative::Greater);
  const auto less = ShiftAlgorithmP(ranks, 10, 90, Alternative::Less);
  ASSERT_TRUE(greater && less);
  EXPECT_NEAR(*greater, 382.0 / 3003, 1e-16);
  EXPECT_NEAR(*less, 2693.0 / 3003, 1e-15);
}

// The one sample of 40 among 80 with the largest sum: 1 / C(80, 40) = 9.3017e-24, kept
// to its last digits where one less the other side would give 0.
TEST(ShiftAlgorithmP, AFarTailKeepsItsDigits) {
  std::vector<std::int64_t> ranks(80);
  std::iota(ranks.begin(), ranks.end(), 1);
  const std::int64_t largest = (41 + 80) * 40 / 2;
  const std::int64_t smallest = (1 + 40) * 40 / 2;
  const double expected = 1 / 107507208733336176461620.0;
  const auto greater = ShiftAlgorithmP(ranks, 40, largest, Alternative::Greater);
  const auto less = ShiftAlgorithmP(ranks, 40, smallest, Alternative::Less);
  ASSERT_TRUE(greater && less);
  EXPECT_NEAR(*greater, expected, 1e-12 * expected);
  EXPECT_NEAR(*less, expected, 1e-12 * expected);
  EXPECT_EQ(ShiftAlgorithmP(ranks, 40, largest, Alternative::Less), 1.0);
  EXPECT_EQ(ShiftAlgorithmP(ranks, 40, smallest, Alternative::Greater), 1.0);
}

// A sum no sample of m reaches has no tail on either side.
TEST(ShiftAlgorithmP, NoTailForASumNoSampleHas) {
  const std::vector<std::int64_t> doubled{2, 4, 6, 8};
  for (Alternative a : {Alternative::TwoSided, Alternative::Less, Alternative::Greater}) {
    EXPECT_FALSE(ShiftAlgorithmP(doubled, 2, 7, a)) << AlternativeName(a);   // off the step
    EXPECT_FALSE(ShiftAlgorithmP(doubled, 2, 16, a)) << AlternativeName(a);  // beyond 6 + 8
    EXPECT_FALSE(ShiftAlgorithmP(doubled, 0, 0, a)) << AlternativeName(a);
  }
}

}  // namespace
}  // namespace torva
