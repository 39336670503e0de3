#include "stats/k_group_statistics.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace torva {
namespace {

struct Case {
  const char* name;
  std::vector<double> sums;
  std::vector<int> sizes;
  int N;
  double sr4;
  double tieSum;
  std::optional<double> expected;
};

TEST(KruskalWallisH, FormsHFromTheRankSumsWithTheTieCorrection) {
  // Ranks 1-2, 3-4, 5-6: sum(R^2 / n) = (9 + 49 + 121) / 2 = 89.5, H = 12 x 89.5 / 42 - 21
  // = 32 / 7; one tie of two (tieSum 6) divides it by C = 1 - 6 / 210 = 34 / 35.
  const Case cases[] = {
      {"untied", {3, 7, 11}, {2, 2, 2}, 6, 0, 0, 32.0 / 7},
      {"one tie", {3, 7, 11}, {2, 2, 2}, 6, 0, 6, 32.0 / 7 * 35 / 34},
      // All six values equal: tieSum = 6^3 - 6 and C = 0.
      {"all equal", {7, 7, 7}, {2, 2, 2}, 6, 0, 210, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> H = KruskalWallisH(c.sums, c.sizes, c.N, c.tieSum);
    ASSERT_EQ(H.has_value(), c.expected.has_value()) << c.name;
    if (H) {
      EXPECT_NEAR(*H, *c.expected, 1e-12) << c.name;
    }
  }
}

TEST(SquaredRanksT2, FormsT2UntiedAndTied) {
  // The squared deviation ranks 1-3, 4-6, 7-9 summed per group: 14, 77, 194; sr4 of
  // 1..9 is 15333. Worked by hand: T2 = 7.0538998 either way.
  const Case cases[] = {
      {"untied", {14, 77, 194}, {3, 3, 3}, 9, 0, 0, 7.0538998},
      {"tie formula", {14, 77, 194}, {3, 3, 3}, 9, 15333, 1, 7.0538998},
      // Every rank 5: sr4 = 9 x 625 = B, nothing to divide by.
      {"all ranks equal", {75, 75, 75}, {3, 3, 3}, 9, 5625, 720, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> T2 = SquaredRanksT2(c.sums, c.sizes, c.N, c.sr4, c.tieSum);
    ASSERT_EQ(T2.has_value(), c.expected.has_value()) << c.name;
    if (T2) {
      EXPECT_NEAR(*T2, *c.expected, 5e-8) << c.name;
    }
  }
}

TEST(VanDerWaerdenT1, FormsT1FromTheGroupMeans) {
  // Means 1, -1 and 0 of two scores each over S2 = 2: (2 + 2 + 0) / 2.
  const std::vector<double> sums{2, -2, 0};
  const std::vector<int> sizes{2, 2, 2};
  EXPECT_EQ(VanDerWaerdenT1(sums, sizes, 2), 2);
}

}  // namespace
}  // namespace torva
