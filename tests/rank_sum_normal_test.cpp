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

}  // namespace
}  // namespace torva
