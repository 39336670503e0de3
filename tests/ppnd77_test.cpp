/*
 * Checks the normal quantile function against known values on both sides of its switch between
 * formulas, and its failure result for a p with no finite quantile.
 */
#include "stats/ppnd77.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>


namespace torva {
namespace {

TEST(Ppnd77, MatchesPublishedQuantilesInTheCentreAndTheTails) {
  struct Case {
    double p;
    double z;
    double tolerance;
  };
  // At 0.92 the two formulas differ by about 5.7e-9, which a tolerance of 5e-8 would let through,
  // so those rows use 1e-12.
  const Case cases[] = {
      {0.9, 1.2815516, 5e-8},     {0.75, 0.6744897, 5e-8},   {0.6, 0.2533471, 5e-8},
      {0.1, -1.2815516, 5e-8},    {0.975, 1.9599640, 5e-8},  {0.025, -1.9599640, 5e-8},
      {0.999, 3.0902322, 5e-8},   {0.05, -1.6448536, 5e-8},
      // |q| = 0.42 belongs to the tails: the tail formula gives 1.405071562959 here,
      // the central one would give 1.405071557302.
      {0.92, 1.405071562959, 1e-12}, {0.08, -1.405071562959, 1e-12},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Ppnd77(c.p).z, c.z, c.tolerance) << "p = " << c.p;
    EXPECT_FALSE(Ppnd77(c.p).failed) << "p = " << c.p;
  }
  EXPECT_EQ(Ppnd77(0.5).z, 0.0);
  EXPECT_FALSE(Ppnd77(0.5).failed);
}

TEST(Ppnd77, FailsWithASmallValueOutsideTheOpenUnitInterval) {
  // NaN makes p <= 0 and p >= 1 both false, so a range check built on those alone would miss it.
  for (double p : {0.0, 1.0, -0.3, 1.7, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(Ppnd77(p).z, 0.00001) << "p = " << p;
    EXPECT_TRUE(Ppnd77(p).failed) << "p = " << p;
  }
}

}  // namespace
}  // namespace torva
