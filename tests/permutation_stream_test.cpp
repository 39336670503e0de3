/*
 * Pins the numbers that permutation results rest on: the draws and shuffles of a seeded stream,
 * the seed derived for a variable, and a p-value with its 99% interval. The expected values come
 * from the C++ standard, hand arithmetic and R rather than from earlier runs.
 */
#include "stats/permutation_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace torva {
namespace {

TEST(PermutationStream, DrawsFromTheStandardEngine) {
  // The standard fixes mt19937_64: seeded with 5489 its first output is
  // 14514284786278117030, and its 10000th is 9981545732273789042.
  PermutationStream first(5489);
  EXPECT_EQ(first.Index(UINT64_MAX), 14514284786278117030ULL);
  // The first output reduced by remainder: 14514284786278117030 mod 1000 is 30.
  EXPECT_EQ(PermutationStream(5489).Index(1000), 14514284786278117030ULL % 1000);
  PermutationStream stream(5489);
  // Discards 9999 outputs so that the next is the 10000th, which holds only if each call takes one
  // draw from the engine.
  for (int i = 1; i < 10000; ++i) stream.Index(UINT64_MAX);
  EXPECT_EQ(stream.Index(UINT64_MAX), 9981545732273789042ULL);
}

TEST(PermutationStream, ShufflesToAPermutationAlikeForOneSeed) {
  std::array<double, 9> a{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<double, 9> b = a;
  PermutationStream(42).Shuffle(a);
  PermutationStream(42).Shuffle(b);
  EXPECT_EQ(a, b);
  // Equal arrays could both have lost the same value; sorting back to 1 to 9 rules that out.
  std::array<double, 9> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<double, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(VariableStreamSeed, MovesTheSeedByGoldenRatioStepsModulo2To64) {
  struct Case {
    std::uint64_t seed;
    int v;
    std::uint64_t streamSeed;  // seed + v * 0x9E3779B97F4A7C15, worked by hand mod 2^64
  };
  // Two steps from 99 sum to 0x13C6EF372FE94F88D, and dropping the carry leaves
  // 0x3C6EF372FE94F88D.
  const Case cases[] = {
      {99, 0, 99},
      {99, 1, 0x9E3779B97F4A7C78ULL},
      {99, 2, 0x3C6EF372FE94F88DULL},
      {UINT64_MAX, 1, 0x9E3779B97F4A7C14ULL},
      {0, 3, 0xDAA66D2C7DDF743FULL},
  };
  for (const Case& c : cases) EXPECT_EQ(VariableStreamSeed(c.seed, c.v), c.streamSeed) << c.seed << " " << c.v;
}

TEST(MonteCarloPValue, GivesTheClopperPearsonInterval) {
  struct Case {
    std::int64_t hits, permutations;
    double lower, upper;  // R: binom.test(hits, permutations, conf.level = 0.99)$conf.int
  };
  const Case cases[] = {
      {5, 100, 0.010940333584790025, 0.135144682535623506},
      {0, 50, 0.0, 0.10054508337476264},
      {50, 50, 0.89945491662523736, 1.0},
  };
  for (const Case& c : cases) {
    const MonteCarloP p = MonteCarloPValue(c.hits, c.permutations, 7);
    EXPECT_DOUBLE_EQ(*p.value, static_cast<double>(c.hits) / static_cast<double>(c.permutations));
    // With 0 hits the relative part vanishes and the absolute 1e-12 remains.
    EXPECT_NEAR(*p.lower, c.lower, 1e-12 + c.lower * 1e-10) << c.hits;
    EXPECT_NEAR(*p.upper, c.upper, 1e-10) << c.hits;
    EXPECT_EQ(p.permutations, c.permutations);
    EXPECT_EQ(p.seed, 7u);
  }
}

}  // namespace
}  // namespace torva
