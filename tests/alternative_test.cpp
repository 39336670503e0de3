/*
 * Checks the normal tail probability for the three alternatives against R, from the centre to the
 * far tails, and the text that names each alternative.
 */
#include "stats/alternative.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torva {
namespace {

TEST(NormalTailP, EachSideMatchesR) {
  struct Case {
    double z;
    Alternative alternative;
    double p;  // R
  };
  const Case cases[] = {
      {1, Alternative::Greater, 0.15865525393145707},          // pnorm(1, lower.tail = FALSE)
      {1, Alternative::Less, 0.8413447460685429},              // pnorm(1)
      {-1, Alternative::Greater, 0.8413447460685429},          // pnorm(-1, lower.tail = FALSE)
      {1.959963984540054, Alternative::Greater, 0.025},        // pnorm(qnorm(0.975), lower.tail = FALSE)
      {1.959963984540054, Alternative::TwoSided, 0.05},        // 2 * pnorm(-qnorm(0.975))
      {-8, Alternative::Less, 6.220960574271785e-16},          // pnorm(-8)
      {10, Alternative::Greater, 7.619853024160527e-24},       // pnorm(10, lower.tail = FALSE)
      {0, Alternative::Less, 0.5},
  };
  for (const Case& c : cases) {
    // The tolerance is relative: for z = 10 it is about 7.6e-38. A fixed 1e-14 would accept 0
    // there, which is what 1 minus the lower tail gives in double arithmetic.
    EXPECT_NEAR(NormalTailP(c.z, c.alternative), c.p, 1e-14 * c.p) << c.z << " " << AlternativeName(c.alternative);
  }
}

TEST(AlternativeName, NamesEach) {
  EXPECT_EQ(AlternativeName(Alternative::TwoSided), "two-sided");
  EXPECT_EQ(AlternativeName(Alternative::Less), "less");
  EXPECT_EQ(AlternativeName(Alternative::Greater), "greater");
}

}  // namespace
}  // namespace torva
