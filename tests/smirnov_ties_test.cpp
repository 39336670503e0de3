// The Kolmogorov-Smirnov statistics D, D+ and D- with ties and their exact tails against
// a count over every split of the pooled values into groups of the same sizes.
#include "stats/smirnov_ties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace torva {
namespace {

// m n D+ and m n D- of the split mask (bit k set: the k-th pooled value is in x), read
// after the last of each run of equal values.
struct Distances {
  long plus = 0;
  long minus = 0;
};

Distances DistancesOf(const std::vector<double>& pooled, std::uint32_t mask, long m, long n) {
  Distances d;
  long i = 0, j = 0;
  for (std::size_t k = 0; k < pooled.size(); ++k) {
    ((mask >> k) & 1u ? i : j) += 1;
    if (k + 1 < pooled.size() && pooled[k + 1] == pooled[k]) continue;
    d.plus = std::max(d.plus, i * n - j * m);
    d.minus = std::max(d.minus, j * m - i * n);
  }
  return d;
}

void Split(const std::vector<double>& pooled, std::uint32_t mask, std::vector<double>& x, std::vector<double>& y) {
  x.clear();
  y.clear();
  for (std::size_t k = 0; k < pooled.size(); ++k) ((mask >> k) & 1u ? x : y).push_back(pooled[k]);
}

// Every split of each pooled sample taken as the data in turn; its statistics and tails
// against those of all splits.
TEST(SmirnovTies, EveryTailMatchesACountOverAllSplits) {
  const struct {
    const char* what;
    std::vector<double> pooled;  // ascending
    int m;
  } designs[] = {
      {"4 and 4, no ties", {1, 2, 3, 4, 5, 6, 7, 8}, 4},
      {"3 and 6, no ties", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3},
      {"5 and 4, ties", {1, 1, 2, 3, 3, 3, 4, 5, 5}, 5},
      {"4 and 6, long ties", {2, 2, 2, 2, 7, 7, 7, 8, 9, 9}, 4},
      {"6 and 5, two values", {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 6},
      {"2 and 9, ties", {1, 2, 2, 3, 4, 4, 4, 5, 6, 6, 7}, 2},
  };
  std::vector<double> x, y;
  for (const auto& d : designs) {
    SCOPED_TRACE(d.what);
    const long N = static_cast<long>(d.pooled.size());
    const long m = d.m;
    const long n = N - m;
    std::vector<std::uint32_t> masks;
    std::vector<Distances> all;
    for (std::uint32_t mask = 0; mask < (1u << N); ++mask) {
      if (std::popcount(mask) != d.m) continue;
      masks.push_back(mask);
      all.push_back(DistancesOf(d.pooled, mask, m, n));
    }
    const double total = static_cast<double>(all.size());
    const double mn = static_cast<double>(m * n);
    for (std::size_t s = 0; s < masks.size(); ++s) {
      const Distances o = all[s];
      const long two = std::max(o.plus, o.minus);
      double plusTail = 0, minusTail = 0, twoTail = 0;
      for (const Distances& a : all) {
        plusTail += a.plus >= o.plus ? 1 : 0;
        minusTail += a.minus >= o.minus ? 1 : 0;
        twoTail += std::max(a.plus, a.minus) >= two ? 1 : 0;
      }
      Split(d.pooled, masks[s], x, y);
      const SmirnovD greater = SmirnovTies(x, y, Alternative::Greater);
      const SmirnovD less = SmirnovTies(x, y, Alternative::Less);
      const SmirnovD twoSided = SmirnovTies(x, y);
      ASSERT_TRUE(greater.D && greater.p.value && less.p.value && twoSided.p.value) << s;
      EXPECT_EQ(*greater.D, static_cast<double>(o.plus) / mn) << s;
      EXPECT_EQ(*less.D, static_cast<double>(o.minus) / mn) << s;
      EXPECT_EQ(*twoSided.D, static_cast<double>(two) / mn) << s;
      EXPECT_EQ(*twoSided.Dplus, static_cast<double>(o.plus) / mn) << s;
      EXPECT_EQ(*twoSided.Dminus, static_cast<double>(o.minus) / mn) << s;
      EXPECT_NEAR(*greater.p.value, plusTail / total, 1e-14) << s;
      EXPECT_NEAR(*less.p.value, minusTail / total, 1e-14) << s;
      EXPECT_NEAR(*twoSided.p.value, twoTail / total, 1e-14) << s;
      EXPECT_EQ(greater.p.method, PMethod::Exact);
    }
  }
}

// ks.test(c(1, 2, 3, 4), c(5, 6, 7, 8), alternative = "greater", exact = TRUE): the
// distribution function of x lies above that of y, D^+ = 1, p = 1 / C(8, 4) = 1/70, the
// one split with all of x below all of y; "less": D^- = 0, p = 1 (by hand).
TEST(SmirnovTies, SeparatedGroupsOfFour) {
  const std::vector<double> x{1, 2, 3, 4};
  const std::vector<double> y{5, 6, 7, 8};
  const SmirnovD less = SmirnovTies(x, y, Alternative::Less);
  const SmirnovD greater = SmirnovTies(x, y, Alternative::Greater);
  EXPECT_EQ(less.D, 0.0);
  EXPECT_EQ(less.p.value, 1.0);
  EXPECT_EQ(greater.D, 1.0);
  ASSERT_TRUE(greater.p.value);
  EXPECT_NEAR(*greater.p.value, 1.0 / 70, 1e-16);
}

// Above a million cells the one-sided tail is Smirnov's limit exp(-2 m n / (m + n) D^2).
TEST(SmirnovTies, OneSidedGivesWayToTheLimitAboveAMillionCells) {
  std::vector<double> x(1001), y(1000);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i);
  for (std::size_t j = 0; j < y.size(); ++j) y[j] = static_cast<double>(j) + 100.5;
  const SmirnovD less = SmirnovTies(x, y, Alternative::Less);
  ASSERT_TRUE(less.D && less.p.value);
  EXPECT_EQ(less.p.method, PMethod::Limiting);
  EXPECT_EQ(*less.D, 0.0);
  EXPECT_EQ(*less.p.value, 1.0);
  const SmirnovD greater = SmirnovTies(x, y, Alternative::Greater);
  ASSERT_TRUE(greater.D && greater.p.value);
  // F1 - F2 is largest at x = 100, with 101 of x and none of y below: 101 / 1001.
  EXPECT_EQ(*greater.D, 101.0 * 1000 / (1001.0 * 1000));
  const double D = 101.0 / 1001;
  const double expected = std::exp(-2 * (1001000.0 / 2001) * D * D);  // 1.8e-9
  EXPECT_NEAR(*greater.p.value, expected, 1e-13 * expected);
}

TEST(SmirnovTies, NothingWithAnEmptyGroup) {
  const std::vector<double> x{1, 2};
  const SmirnovD r = SmirnovTies(x, {}, Alternative::Greater);
  EXPECT_FALSE(r.D || r.Dplus || r.Dminus || r.p.value);
}

}  // namespace
}  // namespace torva
