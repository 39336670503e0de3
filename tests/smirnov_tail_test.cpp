#include "stats/smirnov_tail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "ranking/smirnov.h"

namespace torva {
namespace {

// 40 against 40 fully separated: D = 1 only for the two paths along the edges, of the
// C(80, 40) = 107507208733336176461620 equally likely ones.
TEST(SmirnovTailP, FullySeparatedFortyAgainstFortyIsTwoPathsOfAll) {
  const double expected = 2 / 107507208733336176461620.0;
  const std::optional<double> p = SmirnovTailP(40, 40, 1.0);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(*p, expected, 1e-13 * expected);
}

// For every arrangement of m ones and n twos, the largest |i n - j m| over its prefixes;
// the tail at each reachable value counted from all C(m + n, m) arrangements.
TEST(SmirnovTailP, MatchesAllArrangementsOfSmallDesigns) {
  struct Design {
    int m;
    int n;
  };
  const Design designs[] = {{1, 1}, {1, 4}, {2, 2}, {2, 5}, {3, 3}, {3, 5}, {4, 4}, {4, 7}, {6, 6}, {5, 9}, {8, 8}};
  for (const Design& g : designs) {
    std::map<long, std::int64_t> count;  // arrangements by their largest distance
    std::int64_t total = 0;
    for (std::uint32_t mask = 0; mask < (1u << (g.m + g.n)); ++mask) {
      if (__builtin_popcount(mask) != g.m) continue;
      long i = 0, j = 0, largest = 0;
      for (int k = 0; k < g.m + g.n; ++k) {
        ((mask >> k) & 1u ? i : j) += 1;
        largest = std::max(largest, std::labs(i * g.n - j * g.m));
      }
      ++count[largest];
      ++total;
    }
    std::int64_t atLeast = total;
    for (const auto& [q, c] : count) {
      const double expected = static_cast<double>(atLeast) / static_cast<double>(total);
      const std::optional<double> p = SmirnovTailP(g.m, g.n, static_cast<double>(q) / (g.m * g.n));
      ASSERT_TRUE(p.has_value());
      EXPECT_NEAR(*p, expected, 1e-14 * expected) << g.m << " and " << g.n << ", m n D = " << q;
      atLeast -= c;
    }
  }
}

// For every arrangement of m ones and n twos, the largest i n - j m (D+) and j m - i n
// (D-) over its prefixes; each one-sided tail counted from all C(m + n, m) arrangements.
TEST(SmirnovTailP, OneSidedTailsMatchAllArrangementsOfSmallDesigns) {
  struct Design {
    int m;
    int n;
  };
  const Design designs[] = {{1, 1}, {1, 4}, {4, 1}, {2, 5}, {3, 3}, {5, 3}, {4, 7}, {6, 6}, {9, 5}, {8, 8}};
  for (const Design& g : designs) {
    std::map<long, std::int64_t> plus;  // arrangements by their largest i n - j m
    std::map<long, std::int64_t> minus;
    std::int64_t total = 0;
    for (std::uint32_t mask = 0; mask < (1u << (g.m + g.n)); ++mask) {
      if (__builtin_popcount(mask) != g.m) continue;
      long i = 0, j = 0, up = 0, down = 0;
      for (int k = 0; k < g.m + g.n; ++k) {
        ((mask >> k) & 1u ? i : j) += 1;
        up = std::max(up, i * g.n - j * g.m);
        down = std::max(down, j * g.m - i * g.n);
      }
      ++plus[up];
      ++minus[down];
      ++total;
    }
    for (const auto& [alternative, count] :
         {std::pair{Alternative::Greater, plus}, std::pair{Alternative::Less, minus}}) {
      std::int64_t atLeast = total;
      for (const auto& [q, c] : count) {
        const double expected = static_cast<double>(atLeast) / static_cast<double>(total);
        const std::optional<double> p = SmirnovTailP(g.m, g.n, static_cast<double>(q) / (g.m * g.n), alternative);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(*p, expected, 1e-14 * expected)
            << AlternativeName(alternative) << ", " << g.m << " and " << g.n << ", m n D = " << q;
        atLeast -= c;
      }
    }
  }
}

// 40 against 40 with group 1 wholly below: D+ = 1 for one path of the C(80, 40), kept to
// its digits; without ties D+ and D- have the same law, so the tails of swapped groups agree.
TEST(SmirnovTailP, OneSidedFarTailAndSwappedGroups) {
  const double expected = 1 / 107507208733336176461620.0;
  for (Alternative a : {Alternative::Greater, Alternative::Less}) {
    const std::optional<double> p = SmirnovTailP(40, 40, 1.0, a);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(*p, expected, 1e-13 * expected);
    EXPECT_EQ(SmirnovTailP(7, 9, 0.0, a), 1.0);
    for (int q = 1; q <= 63; ++q) {
      const double d = q / 63.0;
      EXPECT_NEAR(*SmirnovTailP(7, 9, d, a), *SmirnovTailP(9, 7, d, a), 1e-14) << q;
    }
  }
}

// Where the chance of staying inside the band is not close to 1, one less it keeps
// its digits, and the tail agrees with it; the tail is the same with the groups swapped.
TEST(SmirnovTailP, AgreesWithOneLessTheProbabilityOfStayingInside) {
  struct Design {
    int m;
    int n;
  };
  const Design designs[] = {{3, 5}, {10, 12}, {25, 25}, {40, 60}, {100, 150}, {7, 300}};
  for (const Design& g : designs) {
    const int mn = g.m * g.n;
    for (int q = 1; q <= mn; ++q) {
      const double d = static_cast<double>(q) / mn;
      const double staying = 1 - SmirnovProb(g.m, g.n, d) / 100;
      if (staying < 1e-3) break;
      EXPECT_NEAR(*SmirnovTailP(g.m, g.n, d), staying, 1e-12) << g.m << " and " << g.n << ", q " << q;
      EXPECT_NEAR(*SmirnovTailP(g.n, g.m, d), staying, 1e-12) << g.n << " and " << g.m << ", q " << q;
    }
  }
}

TEST(SmirnovTailP, NoDistanceIsCertainAndBadArgumentsHaveNoValue) {
  EXPECT_EQ(SmirnovTailP(5, 7, 0.0), 1.0);
  struct Bad {
    int m;
    int n;
    double d;
  };
  const Bad bad[] = {{0, 5, 0.5}, {5, 0, 0.5}, {-1, 5, 0.5}, {5, 5, -0.1}, {5, 5, 1.5},
                     {5, 5, std::nan("")}, {5, 5, INFINITY}, {2000, 1000, 0.5}};
  for (const Bad& b : bad) EXPECT_FALSE(SmirnovTailP(b.m, b.n, b.d).has_value()) << b.m << ", " << b.n << ", " << b.d;
}

}  // namespace
}  // namespace torva
