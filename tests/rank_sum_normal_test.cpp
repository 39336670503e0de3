#include "stats/rank_sum_normal.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

TEST(RankSumSigma, IsTheTieCorrectedStandardDeviation) {
  struct Case {
    double m, n, tieSum;
    double sigma;  // by hand: sqrt(m n / 12 ((N + 1) - T / (N (N - 1))))
  };
  const Case cases[] = {
      {3, 4, 0, 2.8284271247461903},       // sqrt(8)
      {3, 4, 6, 2.8030595529069404},       // one pair: sqrt(8 - 6 / 42)
      {20, 21, 1320, 37.971426998371854},  // eleven tied: sqrt(35 (42 - 1320 / 1640))
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RankSumSigma(c.m, c.n, c.tieSum), c.sigma) << c.tieSum;
}

TEST(ContinuityCorrectedZ, MovesTheDeviationHalfAUnitTowardsZero) {
  EXPECT_EQ(ContinuityCorrectedZ(2.5, 2), 1.0);
  EXPECT_EQ(ContinuityCorrectedZ(-2.5, 2), -1.0);
  EXPECT_EQ(ContinuityCorrectedZ(0.25, 2), -0.125);  // a deviation below the half crosses 0
  EXPECT_EQ(ContinuityCorrectedZ(0, 2), 0.0);
}

// R's wilcox.test: CORRECTION is 0.5 for "greater" and -0.5 for "less" whatever the
// sign of the deviation.
TEST(ContinuityCorrectedZ, OneSidedMovesTheDeviationTowardsItsTail) {
  struct Case {
    double deviation;
    Alternative alternative;
    double z;
  };
  const Case cases[] = {
      {2.5, Alternative::Greater, 1.0},   {-2.5, Alternative::Greater, -1.5}, {0, Alternative::Greater, -0.25},
      {2.5, Alternative::Less, 1.5},      {-2.5, Alternative::Less, -1.0},    {0, Alternative::Less, 0.25},
      {-2.5, Alternative::TwoSided, -1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContinuityCorrectedZ(c.deviation, 2, c.alternative), c.z) << c.deviation << AlternativeName(c.alternative);
  }
}

}  // namespace
}  // namespace torva
