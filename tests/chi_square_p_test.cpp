#include "stats/chi_square_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace torva {
namespace {

TEST(ChiSquareUpperP, MatchesR) {
  struct Case {
    double x;
    int df;
    double p;
  };
  const Case cases[] = {
      {12.5, 2, 0.0019304541362277093},               // pchisq(12.5, 2, lower.tail = FALSE)
      {7.3220338983050883, 2, 0.025706357370937433},  // kruskal.test(list(c(10,20,20), c(30,30,40), c(50,60,70)))
      {2.5445547533092645, 3, 0.46729282539881267},   // pchisq(2.5445547533092645, 3, lower.tail = FALSE)
      {36.12, 14, 0.0010011307968398326},            // pchisq(36.12, 14, lower.tail = FALSE)
      {400, 14, 1.2679754825669758e-76},              // pchisq(400, 14, lower.tail = FALSE)
  };
  for (const Case& c : cases) {
    const auto p = ChiSquareUpperP(c.x, c.df);
    ASSERT_TRUE(p.has_value()) << c.x;
    EXPECT_NEAR(*p, c.p, 1e-13 * c.p) << c.x << " on " << c.df;
  }
}

TEST(ChiSquareUpperP, GivesOneAtZeroAndNothingOutsideItsDomain) {
  EXPECT_EQ(ChiSquareUpperP(0, 2), 1.0);
  EXPECT_EQ(ChiSquareUpperP(-1e-15, 4), 1.0);  // a zero statistic with a rounding residue
  EXPECT_FALSE(ChiSquareUpperP(std::numeric_limits<double>::quiet_NaN(), 2).has_value());
  EXPECT_FALSE(ChiSquareUpperP(std::numeric_limits<double>::infinity(), 2).has_value());
  EXPECT_FALSE(ChiSquareUpperP(3, 0).has_value());
}

}  // namespace
}  // namespace torva
