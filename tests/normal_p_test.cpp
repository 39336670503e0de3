#include "stats/normal_p.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

TEST(TwoSidedNormalP, MatchesR) {
  struct Case {
    double z;
    double p;  // R: 2 * pnorm(-abs(z))
  };
  const Case cases[] = {
      {0, 1.0},
      {1, 0.31731050786291410},
      {-1, 0.31731050786291410},
      {1.959963984540054, 0.050000000000000022},
      {-2.5, 0.012419330651552270},
      {3, 0.0026997960632601891},
      {10, 1.5239706048321052e-23},
  };
  // Far in the tail the rounding of |z| / sqrt 2 is magnified 2 z^2 times in relative
  // terms: about 1e-14 at z = 10.
  for (const Case& c : cases) EXPECT_NEAR(TwoSidedNormalP(c.z), c.p, 1e-13 * c.p) << c.z;
}

}  // namespace
}  // namespace torva
