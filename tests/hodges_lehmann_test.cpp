// The one-sided and two-sided bounds of the Hodges-Lehmann shift against R's method
// worked independently: the exact ones from the distribution of U counted over every
// split, the normal ones from R's equation solved over the gaps between the differences.
#include "stats/hodges_lehmann.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace torva {
namespace {

std::vector<double> SortedDifferences(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> all;
  for (double a : x) {
    for (double b : y) all.push_back(a - b);
  }
  std::sort(all.begin(), all.end());
  return all;
}

// P(U <= u) for u = 0 .. m n, U of a random split of m + n untied values, by counting.
std::vector<double> UDistribution(int m, int n) {
  std::vector<double> count(static_cast<std::size_t>(m * n) + 1, 0.0);
  double total = 0;
  for (std::uint32_t mask = 0; mask < (1u << (m + n)); ++mask) {
    if (std::popcount(mask) != m) continue;
    int rankSum = 0;
    for (int k = 0; k < m + n; ++k) rankSum += (mask >> k) & 1u ? k + 1 : 0;
    count[static_cast<std::size_t>(rankSum - m * (m + 1) / 2)] += 1;
    total += 1;
  }
  std::vector<double> cumulative(count.size());
  double sum = 0;
  for (std::size_t u = 0; u < count.size(); ++u) cumulative[u] = (sum += count[u]) / total;
  return cumulative;
}

struct Bounds {
  std::optional<double> lower;
  std::optional<double> upper;
};

// R's wilcox.test(x, y, conf.int = TRUE, conf.level = level), exact branch: with
// alpha = 1 - level, qu = qwilcox(a, m, n), at least 1, a = alpha / 2 two-sided and
// alpha one-sided; nothing when P(U < qu) (twice that, two-sided) exceeds 1.5 alpha.
Bounds ExactBounds(const std::vector<double>& x, const std::vector<double>& y, Alternative alternative,
                   double level = 0.95) {
  const int m = static_cast<int>(x.size());
  const int n = static_cast<int>(y.size());
  const std::vector<double> cdf = UDistribution(m, n);
  const bool two = alternative == Alternative::TwoSided;
  const double alpha = 1 - level;
  const double a = two ? alpha / 2 : alpha;
  std::size_t qu = 0;
  while (cdf[qu] < a - 1e-12) ++qu;
  if (qu == 0) qu = 1;
  const double achieved = (two ? 2 : 1) * cdf[qu - 1];
  if (achieved - alpha > alpha / 2) return {};
  const std::vector<double> d = SortedDifferences(x, y);
  Bounds b;
  if (alternative != Alternative::Less) b.lower = d[qu - 1];
  if (alternative != Alternative::Greater) b.upper = d[d.size() - qu];
  return b;
}

struct Design {
  const char* what;
  std::vector<double> x, y;  // ascending
};

const Design kUntied[] = {
    // R's example of wilcox.test: x = 0.80, 0.83, 1.89, ..., y = 1.15, 0.88, ...
    {"10 and 5", {0.73, 0.80, 0.83, 1.04, 1.38, 1.45, 1.46, 1.64, 1.89, 1.91}, {0.74, 0.88, 0.90, 1.15, 1.21}},
    {"3 and 3, separated", {1, 2, 3}, {4, 5, 6}},
    {"2 and 2, no bound reaches 95 %", {1, 4}, {2, 3}},
    {"4 and 3", {-1.5, 0.25, 3, 7}, {-2, 1, 1.75}},
    {"6 and 7, interleaved", {2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 11, 13}},
    {"8 and 6", {0.1, 0.4, 1.3, 2.2, 2.9, 3.5, 4.8, 6.1}, {-1.2, 0.2, 0.9, 1.1, 1.6, 2.5}},
};

TEST(HodgesLehmann, ExactBoundsMatchTheCountedDistribution) {
  for (const auto& d : kUntied) {
    for (Alternative a : {Alternative::TwoSided, Alternative::Greater, Alternative::Less}) {
      SCOPED_TRACE(std::string(d.what) + ", " + std::string(AlternativeName(a)));
      const Bounds expected = ExactBounds(d.x, d.y, a);
      const ShiftEstimate e = HodgesLehmann(d.x, d.y, a);
      EXPECT_EQ(e.method, PMethod::Exact);
      EXPECT_EQ(e.lower, expected.lower);
      EXPECT_EQ(e.upper, expected.upper);
      EXPECT_EQ(e.estimate, HodgesLehmann(d.x, d.y).estimate);  // the estimate has no side
    }
  }
}

// R's normal branch: the root in d of (dz - c) / sigma - zq, dz = sum(rank(c(x - d,
// y))[1:m]) - m (m + 1) / 2 - m n / 2 with midranks, sigma with the ties of those ranks,
// c = 0.5 with zq = qnorm(level) for the lower bound (greater), c = -0.5 with zq =
// -qnorm(level) for the upper (less), c = sign(dz) 0.5 with zq = +-qnorm(1 - alpha / 2)
// for the two ends of the interval. The left side falls in steps at the differences;
// evaluated at the midpoints of the gaps between them, the bound is the difference where
// it first falls to 0 or below, the largest where it never does.
double Side(const std::vector<double>& x, const std::vector<double>& y, double d, Alternative alternative,
            double zq) {
  std::vector<double> pooled;
  for (double v : x) pooled.push_back(v - d);
  pooled.insert(pooled.end(), y.begin(), y.end());
  const double m = static_cast<double>(x.size());
  const double n = static_cast<double>(y.size());
  const double N = m + n;
  double rankSum = 0;
  std::map<double, double> ties;
  for (double v : pooled) ties[v] += 1;
  for (std::size_t i = 0; i < x.size(); ++i) {
    double below = 0;
    for (double v : pooled) below += v < pooled[i] ? 1 : 0;
    rankSum += below + (ties[pooled[i]] + 1) / 2;
  }
  double tieSum = 0;
  for (const auto& [v, t] : ties) tieSum += t * t * t - t;
  const double sigma = std::sqrt((m * n / 12) * ((N + 1) - tieSum / (N * (N - 1))));
  const double dz = rankSum - m * (m + 1) / 2 - m * n / 2;
  double c = alternative == Alternative::Greater ? 0.5 : -0.5;
  if (alternative == Alternative::TwoSided) c = dz > 0 ? 0.5 : dz < 0 ? -0.5 : 0;
  return (dz - c) / sigma - zq;
}

double NormalBound(const std::vector<double>& x, const std::vector<double>& y, Alternative alternative,
                   double zq) {
  std::vector<double> d = SortedDifferences(x, y);
  d.erase(std::unique(d.begin(), d.end()), d.end());
  for (std::size_t k = 0; k + 1 < d.size(); ++k) {
    if (Side(x, y, (d[k] + d[k + 1]) / 2, alternative, zq) <= 0) return d[k];
  }
  return d.back();
}

const Design kTied[] = {
    // R's example of wilcox.test (Hollander and Wolfe), ties in y.
    {"9 and 9, ties", {0.50, 1.30, 1.55, 1.62, 1.68, 1.83, 1.88, 2.48, 3.06},
     {0.598, 0.647, 0.878, 1.06, 1.06, 1.29, 1.29, 2.05, 3.14}},
    {"15 and 18, many ties", {3, 4, 5, 5, 6, 6, 7, 7, 7, 7, 8, 9, 9, 10, 12},
     {1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 7, 8, 9, 11}},
    {"6 and 5, shared values", {1, 2, 2, 3, 5, 8}, {2, 3, 3, 4, 9}},
};

TEST(HodgesLehmann, NormalOneSidedBoundsSolveRsEquation) {
  const double z95 = 1.6448536269514722;  // qnorm(0.95)
  for (const auto& d : kTied) {
    SCOPED_TRACE(d.what);
    const ShiftEstimate greater = HodgesLehmann(d.x, d.y, Alternative::Greater);
    const ShiftEstimate less = HodgesLehmann(d.x, d.y, Alternative::Less);
    EXPECT_EQ(greater.method, PMethod::Normal);
    EXPECT_EQ(greater.lower, NormalBound(d.x, d.y, Alternative::Greater, z95));
    EXPECT_FALSE(greater.upper);
    EXPECT_EQ(less.upper, NormalBound(d.x, d.y, Alternative::Less, -z95));
    EXPECT_FALSE(less.lower);
    // A one-sided 95 % bound is nearer the estimate than the two-sided 95 % end.
    const ShiftEstimate two = HodgesLehmann(d.x, d.y);
    ASSERT_TRUE(two.lower && two.upper && greater.lower && less.upper);
    EXPECT_LE(*two.lower, *greater.lower);
    EXPECT_LE(*greater.lower, *two.estimate);
    EXPECT_LE(*less.upper, *two.upper);
    EXPECT_GE(*less.upper, *two.estimate);
  }
}

// Levels beside the program's 95 %, with R's normal quantiles for alpha = 1 - level:
// 0.3 puts one-sided bounds beyond the estimate and takes qwilcox above one half, 1e-300
// leaves alpha at 1 (zOne = qnorm(0) = -Inf: the bound is the largest difference).
const struct Level {
  double level;
  double zTwo;  // qnorm(1 - alpha / 2)
  double zOne;  // qnorm(1 - alpha)
} kLevels[] = {
    {0.8, 1.2815515655446004, 0.8416212335729143},    // qnorm(0.9), qnorm(0.8)
    {0.9, 1.6448536269514722, 1.2815515655446004},    // qnorm(0.95), qnorm(0.9)
    {0.99, 2.5758293035489004, 2.3263478740408408},   // qnorm(0.995), qnorm(0.99)
    {0.3, 0.38532046640756773, -0.5244005127080407},  // qnorm(0.65), qnorm(0.3)
    {1e-300, 0.0, -HUGE_VAL},                         // qnorm(0.5), qnorm(0)
};

TEST(HodgesLehmann, ExactBoundsAtOtherLevelsMatchTheCountedDistribution) {
  for (const auto& d : kUntied) {
    for (const Level& l : kLevels) {
      for (Alternative a : {Alternative::TwoSided, Alternative::Greater, Alternative::Less}) {
        SCOPED_TRACE(std::string(d.what) + ", " + std::string(AlternativeName(a)) + ", " + std::to_string(l.level));
        const Bounds expected = ExactBounds(d.x, d.y, a, l.level);
        const ShiftEstimate e = HodgesLehmann(d.x, d.y, a, l.level);
        EXPECT_EQ(e.method, PMethod::Exact);
        EXPECT_EQ(e.lower, expected.lower);
        EXPECT_EQ(e.upper, expected.upper);
      }
    }
  }
}

// R's example of wilcox.test with conf.int = TRUE, worked by hand over the 3003 splits of
// 10 and 5 values: qwilcox(0.025, 10, 5) = 9, qwilcox(0.1, 10, 5) = 14 and
// qwilcox(0.005, 10, 5) = 5, the ends being the qu-th and the (51 - qu)-th of the 50
// differences x - y (R prints -0.15 and 0.76 at the default level).
TEST(HodgesLehmann, ExactIntervalOfRsExampleAtOtherLevels) {
  const std::vector<double> x{0.73, 0.80, 0.83, 1.04, 1.38, 1.45, 1.46, 1.64, 1.89, 1.91};
  const std::vector<double> y{0.74, 0.88, 0.90, 1.15, 1.21};
  const struct {
    double level;
    double lower, upper;
  } cases[] = {
      {0.95, -0.15000000000000002, 0.7599999999999999},  // 0.73 - 0.88, 1.64 - 0.88
      {0.8, -0.050000000000000044, 0.7},                 // 0.83 - 0.88, 1.91 - 1.21
      {0.99, -0.34999999999999987, 1.0099999999999998},  // 0.80 - 1.15, 1.89 - 0.88
  };
  for (const auto& c : cases) {
    const ShiftEstimate e = HodgesLehmann(x, y, Alternative::TwoSided, c.level);
    EXPECT_EQ(e.lower, c.lower) << c.level;
    EXPECT_EQ(e.upper, c.upper) << c.level;
  }
}

TEST(HodgesLehmann, NormalBoundsAtOtherLevelsSolveRsEquation) {
  for (const auto& d : kTied) {
    for (const Level& l : kLevels) {
      SCOPED_TRACE(std::string(d.what) + ", " + std::to_string(l.level));
      const ShiftEstimate two = HodgesLehmann(d.x, d.y, Alternative::TwoSided, l.level);
      EXPECT_EQ(two.method, PMethod::Normal);
      EXPECT_EQ(two.lower, NormalBound(d.x, d.y, Alternative::TwoSided, l.zTwo));
      EXPECT_EQ(two.upper, NormalBound(d.x, d.y, Alternative::TwoSided, -l.zTwo));
      const ShiftEstimate greater = HodgesLehmann(d.x, d.y, Alternative::Greater, l.level);
      EXPECT_EQ(greater.lower, NormalBound(d.x, d.y, Alternative::Greater, l.zOne));
      EXPECT_FALSE(greater.upper);
      const ShiftEstimate less = HodgesLehmann(d.x, d.y, Alternative::Less, l.level);
      EXPECT_EQ(less.upper, NormalBound(d.x, d.y, Alternative::Less, -l.zOne));
      EXPECT_FALSE(less.lower);
    }
  }
}

// A level outside (0, 1) leaves the estimate without an interval.
TEST(HodgesLehmann, NoIntervalOutsideTheOpenUnitInterval) {
  for (const Design* d : {&kUntied[0], &kTied[0]}) {
    for (double level : {0.0, 1.0, -0.5, 1.5, std::nan("")}) {
      SCOPED_TRACE(std::string(d->what) + ", " + std::to_string(level));
      const ShiftEstimate e = HodgesLehmann(d->x, d->y, Alternative::TwoSided, level);
      EXPECT_EQ(e.estimate, HodgesLehmann(d->x, d->y).estimate);
      EXPECT_FALSE(e.lower || e.upper);
    }
  }
}

TEST(HodgesLehmann, NoBoundWithoutSpread) {
  const std::vector<double> x{2, 2, 2};
  const std::vector<double> y{2, 2};
  for (Alternative a : {Alternative::Greater, Alternative::Less}) {
    const ShiftEstimate e = HodgesLehmann(x, y, a);
    EXPECT_EQ(e.estimate, 0.0);
    EXPECT_FALSE(e.lower || e.upper);
  }
}

}  // namespace
}  // namespace torva
