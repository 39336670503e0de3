#include "stats/dunn.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

TEST(DunnComparisons, MatchesTheFormulaInR) {
  // Ranks 1-5, 6-10, 11-15, no ties. R, with r = 1:15, g = rep(1:3, each = 5):
  //   z = (mean(r[g == i]) - mean(r[g == j])) / sqrt(15 * 16 / 12 * (1/5 + 1/5)),
  //   p = 2 * pnorm(-abs(z)), p.adjust(p, "holm").
  struct Case {
    int i, j;
    double z, p, pHolm;
  };
  const Case cases[] = {
      {1, 2, -1.767766952966368654, 0.077099871743541798, 0.154199743487083596},
      {1, 3, -3.5355339059327373086, 0.0004069520174449593, 0.0012208560523348779},
      {2, 3, -1.767766952966368654, 0.077099871743541798, 0.154199743487083596},
  };
  const GroupValues rankSums{0, 15, 40, 65};
  const GroupCounts sizes{0, 5, 5, 5};
  const std::vector<DunnPair> pairs = DunnComparisons(rankSums, sizes, 3, 15, 0);
  ASSERT_EQ(pairs.size(), 3u);
  for (std::size_t m = 0; m < pairs.size(); ++m) {
    const Case& c = cases[m];
    EXPECT_EQ(pairs[m].i, c.i);
    EXPECT_EQ(pairs[m].j, c.j);
    EXPECT_NEAR(*pairs[m].z, c.z, 1e-14);
    EXPECT_NEAR(*pairs[m].p, c.p, 1e-14 * c.p);
    EXPECT_NEAR(*pairs[m].pHolm, c.pHolm, 1e-14 * c.pHolm);
  }
}

TEST(DunnComparisons, HasNoValuesWhenEveryValueIsTied) {
  // Twelve equal values: mean ranks 6.5, tie sum 12^3 - 12.
  const GroupValues rankSums{0, 26, 26, 26};
  const GroupCounts sizes{0, 4, 4, 4};
  const std::vector<DunnPair> pairs = DunnComparisons(rankSums, sizes, 3, 12, 12.0 * 12 * 12 - 12);
  ASSERT_EQ(pairs.size(), 3u);
  for (const DunnPair& pair : pairs) {
    EXPECT_FALSE(pair.z || pair.p || pair.pHolm);
  }
}

}  // namespace
}  // namespace torva
