#include "ranking/smirnov.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "group_design.h"

namespace torva {
namespace {

// Variable 1 of a two-group file; entries at or below the threshold are missing.
std::unique_ptr<GroupDesign> FromValues(const std::vector<double>& group1,
                                        const std::vector<double>& group2, double missingThreshold) {
  return MakeValueDesign(EntryGroups{group1, group2}, missingThreshold);
}

// The test as the program runs it on variable 1: the valid values of each group, and
// the classes up to the largest entry, valid or not, and never below 0.
SmirnovResult RunTest(const GroupDesign& g, double missingThreshold) {
  std::vector<double> valid[2];
  for (int group = 1; group <= 2; ++group) {
    for (int j = g.data.groupStart[group]; j < g.data.groupStart[group + 1]; ++j) {
      if (g.data.OX[1][j] > missingThreshold) valid[group - 1].push_back(g.data.OX[1][j]);
    }
  }
  const double top = SmirnovClassBounds(g.data.OX[1], g.data.entryCount, missingThreshold)[15];
  return SmirnovTest(valid[0], valid[1], top);
}

std::vector<double> Repeat(int count, double x) { return std::vector<double>(count, x); }

struct TestCase {
  const char* what;
  std::vector<double> group1;
  std::vector<double> group2;
  double Dmax;
  double probability;  // exact share of the paths, counted by hand or by enumeration
  ClassText expected;
  bool undefined;
};

// The larger cases hold ones against ones and some 16s: 15 classes of width 1 from 1
// to 16, and Dmax is the share of the 16s.
const TestCase kCases[] = {
    // n Dmax = 4 does not pass the 99 % entry 4, but passes the 95 % entry 3.
    {"4 below 4", {1, 2, 3, 4}, {5, 6, 7, 8}, 1, 100 * 68.0 / 70, ">95.0% ", false},
    {"all values equal", {5, 5, 5}, {5, 5, 5}, 0, 0, "<80.0% ", false},
    {"3 and 5", {1, 2, 3}, {4, 5, 6, 7, 8}, 1, 100 * 54.0 / 56, "Undef. ", true},
    // The row for 3 blocks 99 % and 95 % with the entry 3.
    {"3 below 3", {1, 2, 3}, {4, 5, 6}, 1, 90, ">90.0% ", false},
    // 5 x (0.8 - 0.2) is 3.0000000000000004 in doubles, yet does not pass the entry 3.
    {"5 and 5, n Dmax 3", {1, 1, 1, 1, 16}, {1, 16, 16, 16, 16}, 0.8 - 0.2, 100 * 162.0 / 252,
     "<80.0% ", false},
    // 40 x 0.3 is 12.000000000000002; 12 passes the 90 % entry 10 only.
    {"40 and 40, n Dmax 12", Repeat(40, 1), Join(Repeat(28, 1), Repeat(12, 16)), 1 - 28.0 / 40,
     94.58589225196373, ">90.0% ", false},
    // 2.3018 / sqrt(41) ... give 0.35948, 0.29995, 0.27031, 0.23698 against 11 / 41 = 0.26829;
    // the row for 40 would have given ">90.0% ".
    {"41 and 41", Repeat(41, 1), Join(Repeat(30, 1), Repeat(11, 16)), 1 - 30.0 / 41,
     89.53977924873132, ">80.0% ", false},
    // f = 0.15: 0.2925, 0.2595, 0.24414, 0.22761, 0.222, 0.20372, ...; Dmax = 0.22.
    {"80 and 100", Repeat(80, 1), Join(Repeat(78, 1), Repeat(22, 16)), 1 - 78.0 / 100,
     97.68476671440783, ">95.0% ", false},
    {"79 and 150", Repeat(79, 1), Join(Repeat(100, 1), Repeat(50, 16)), 1 - 100.0 / 150,
     99.99871625226915, "Undef. ", true},
    {"missing entries", {0, 1, 2, 3, -4, 4}, {5, 6, 7, 0, 8}, 1, 100 * 68.0 / 70, ">95.0% ",
     false},
};

TEST(SmirnovTest, ClassesDmaxByGroupSizes) {
  for (const TestCase& c : kCases) {
    const auto g = FromValues(c.group1, c.group2, 0.0001);
    const SmirnovResult result = RunTest(*g, 0.0001);
    EXPECT_DOUBLE_EQ(result.dmax.statistic, c.Dmax) << c.what;
    EXPECT_NEAR(result.probability, c.probability, 1e-10) << c.what;
    EXPECT_EQ(result.dmax.label, c.expected) << c.what;
    EXPECT_EQ(result.classUndefined, c.undefined) << c.what;
  }
}

using Fifteen = std::array<double, 15>;

struct BlockCase {
  const char* what;
  std::vector<double> group1;
  std::vector<double> group2;
  double missingThreshold;
  Fifteen bounds;
  Fifteen CF1;
  Fifteen CF2;
};

constexpr double kThird = 1.0 / 3;
constexpr double kTwoThirds = 2.0 / 3;

const BlockCase kBlockCases[] = {
    // The missing 0 neither counts nor lowers lo; the value 2 lies on the first bound.
    {"bounds 2 to 16", {0, 1, 2, 16}, {1, 16, 16}, 0.0001,
     {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
     {kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds,
      kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, 1},
     {kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird,
      kThird, kThird, kThird, 1}},
    // Values above 10,000,000 still set lo.
    {"bounds above 10,000,000", {20000000, 20000001, 20000015}, {20000000, 20000015, 20000015},
     0.0001,
     {20000001, 20000002, 20000003, 20000004, 20000005, 20000006, 20000007, 20000008, 20000009,
      20000010, 20000011, 20000012, 20000013, 20000014, 20000015},
     {kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds,
      kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, kTwoThirds, 1},
     {kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird,
      kThird, kThird, kThird, 1}},
    // Only negative data: the classes span lo to 0.
    {"negative data", {-15, -14, -13}, {-3, -2, -1}, -10000000,
     {-14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0},
     {kTwoThirds, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kThird, kTwoThirds, 1, 1}},
};

TEST(SmirnovTest, GivesTheClassBoundsAndCumulativeFrequencies) {
  for (const BlockCase& c : kBlockCases) {
    const auto g = FromValues(c.group1, c.group2, c.missingThreshold);
    const SmirnovResult result = RunTest(*g, c.missingThreshold);
    for (int j = 0; j < 15; ++j) {
      EXPECT_EQ(result.bounds[j + 1], c.bounds[j]) << c.what << ", class " << j + 1;
      EXPECT_EQ(result.cumulative[0][j + 1], c.CF1[j]) << c.what << ", group 1, class " << j + 1;
      EXPECT_EQ(result.cumulative[1][j + 1], c.CF2[j]) << c.what << ", group 2, class " << j + 1;
    }
  }
}

// The cumulative frequencies against a count of the valid values at or below each
// bound, on random groups whose values often lie on a bound (a bound is a multiple
// of the class width above lo), with missing entries and negative data.
TEST(SmirnovTest, CountsEachBoundAsADirectCount) {
  std::mt19937_64 random(151);
  for (int trial = 0; trial < 300; ++trial) {
    const double missingThreshold = trial % 3 == 0 ? 0.0001 : trial % 3 == 1 ? -0.0001 : -10000000;
    const int levels = std::uniform_int_distribution<int>(2, 60)(random);
    std::vector<double> groups[2];
    for (std::vector<double>& group : groups) {
      const int size = std::uniform_int_distribution<int>(3, 250)(random);
      for (int i = 0; i < size; ++i) {
        const int draw = std::uniform_int_distribution<int>(-levels / 3, levels)(random);
        group.push_back(trial % 2 ? draw * 0.1 : draw * 1.5);
      }
    }
    const auto g = FromValues(groups[0], groups[1], missingThreshold);
    if (g->context.validCount[1] == 0 || g->context.validCount[2] == 0) continue;
    const SmirnovResult result = RunTest(*g, missingThreshold);
    for (int group = 0; group < 2; ++group) {
      for (int j = 0; j < 15; ++j) {
        double count = 0;
        for (double x : groups[group]) count += x > missingThreshold && x <= result.bounds[j + 1];
        EXPECT_EQ(result.cumulative[group][j + 1], count / g->context.validCount[group + 1])
            << "trial " << trial << ", group " << group + 1 << ", class " << j + 1;
      }
    }
  }
}

struct RangeCase {
  const char* what;
  std::vector<double> entries;
  double missingThreshold;
  double lo;  // b[0], compared bit for bit: the sign of a zero counts
  double hi;  // b[15]
};

// The range the classes span: lo the smallest valid entry, the first of equal ones
// (a -0 before a 0 or after it), 0 when none is valid; hi the largest entry, valid or
// not, and +0 when every entry is 0 or below.
TEST(SmirnovTest, SpansTheClassesFromTheSmallestValidToTheLargestEntry) {
  const double inf = std::numeric_limits<double>::infinity();
  const RangeCase cases[] = {
      {"-0 first", {3, -0.0, 0.0, 1}, -0.0001, -0.0, 3},
      {"0 first", {3, 0.0, -0.0, 1}, -0.0001, 0.0, 3},
      {"none valid", {0, -4, -0.0}, 0.0001, 0.0, 0.0},
      {"missing below the smallest", {-7, 2, 0, 5}, 0.0001, 2, 5},
      {"only negative data", {-0.0, -5, -2}, -10000000, -5, 0.0},
      {"all equal", {4, 4, 4}, 0.0001, 4, 4},
      {"an infinite entry", {2, inf, 3}, 0.0001, 2, inf},
      {"a missing entry is the largest", {-3, -2, -1}, -2.5, -2, 0.0},
  };
  for (const RangeCase& c : cases) {
    Column x{};
    std::copy(c.entries.begin(), c.entries.end(), x.begin() + 1);
    const auto b = SmirnovClassBounds(x, static_cast<int>(c.entries.size()), c.missingThreshold);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b[0]), std::bit_cast<std::uint64_t>(c.lo)) << c.what;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(b[15]), std::bit_cast<std::uint64_t>(c.hi)) << c.what;
  }
}

struct ProbCase {
  int m;
  int n;
  double d;
  double probability;  // 100 x (paths kept strictly inside the band) / C(m + n, m)
};

TEST(SmirnovProb, CountsThePathsInsideTheBand) {
  const ProbCase cases[] = {
      {1, 1, 1, 0},
      {2, 3, 1, 100 * 8.0 / 10},
      {3, 3, 1.0 / 3, 0},
      {3, 3, 2.0 / 3, 100 * 8.0 / 20},
      {3, 3, 1, 100 * 18.0 / 20},
      {4, 4, 0, 0},
      {4, 4, 0.75, 100 * 54.0 / 70},
      {4, 4, 1, 100 * 68.0 / 70},
      {5, 7, 4.0 / 7, 100 * 604.0 / 792},
      {6, 6, 0.5, 100 * 486.0 / 924},
      {3, 21, 1, 100 * (1 - 2.0 / 2024)},
      {20, 20, 0.5, 98.77013874160463},
      {80, 100, 0.22, 97.68476671440783},
      {250, 251, 0.2, 99.99277865109686},
      {500, 500, 0.2, 99.99999963259427},
  };
  for (const ProbCase& c : cases) {
    EXPECT_NEAR(SmirnovProb(c.m, c.n, c.d), c.probability, 1e-10)
        << c.m << " and " << c.n << ", d = " << c.d;
  }
}

// The lattice walk over every cell, kept as the reference: cells outside the band are
// computed and then cleared.
double ReferenceSmirnovProb(int m, int n, double d) {
  const long c = std::lround(d * (m * n)) - 1;
  std::array<double, kMaxEntries + 1> u{};
  u[0] = 1;
  for (int j = 1; j <= n; ++j) u[j] = j * m <= c ? 1 : 0;
  for (int i = 1; i <= m; ++i) {
    const double w = static_cast<double>(i) / (i + n);
    u[0] = u[0] * w;
    if (i * n > c) u[0] = 0;
    for (int j = 1; j <= n; ++j) {
      u[j] = w * u[j] + u[j - 1];
      if (std::abs(i * n - j * m) > c) u[j] = 0;
    }
  }
  return 100 * u[n];
}

void ExpectSameAsReference(int m, int n, double d) {
  ASSERT_EQ(std::bit_cast<std::uint64_t>(SmirnovProb(m, n, d)),
            std::bit_cast<std::uint64_t>(ReferenceSmirnovProb(m, n, d)))
      << m << " and " << n << ", d = " << d;
}

// Every pair of sizes up to 30, with every difference of relative frequencies that a
// pair of counts can give (a / m - b / n), and random larger sizes up to the limit.
TEST(SmirnovProb, ComputesOnlyTheBandBitForBitAsTheWholeLattice) {
  for (int m = 1; m <= 30; ++m) {
    for (int n = 1; n <= 30; ++n) {
      for (int a = 0; a <= m; a += std::max(1, m / 7)) {
        for (int b = 0; b <= n; b += std::max(1, n / 5)) {
          ExpectSameAsReference(m, n, std::fabs(static_cast<double>(a) / m - static_cast<double>(b) / n));
        }
      }
    }
  }
  std::mt19937 random(11);
  for (int trial = 0; trial < 30; ++trial) {
    const int m = std::uniform_int_distribution<int>(1, kMaxEntries)(random);
    const int n = std::uniform_int_distribution<int>(1, kMaxEntries)(random);
    const int a = std::uniform_int_distribution<int>(0, m)(random);
    const int b = std::uniform_int_distribution<int>(0, trial % 4 == 0 ? 0 : n)(random);
    ExpectSameAsReference(m, n, std::fabs(static_cast<double>(a) / m - static_cast<double>(b) / n));
  }
}

// Sizes about the blocks of rows the walk takes (1 to 3 rows, 7 to 9, 15 to 17, and
// the largest), equal and unequal either way, each with bands from the narrowest, the
// diagonal alone, to the whole lattice, and with band edges that move unevenly.
TEST(SmirnovProb, EveryBlockSizeAndBandWidthBitForBitAsTheWholeLattice) {
  const int sizes[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 31, 33, 249, 250, 251, 499, 500};
  for (int m : sizes) {
    for (int n : sizes) {
      for (int a = 0; a <= m; a += std::max(1, m / 24)) {
        for (int b = 0; b <= std::min(n, 1); ++b) {
          ExpectSameAsReference(m, n, std::fabs(static_cast<double>(a) / m - static_cast<double>(b) / n));
        }
      }
      ExpectSameAsReference(m, n, 1);
    }
  }
}

}  // namespace
}  // namespace torva
