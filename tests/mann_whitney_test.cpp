#include "two_group/mann_whitney.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "group_design.h"

namespace torva {
namespace {

// The test of two groups given by the ranks of their entries; a rank of 0 is a missing
// entry.
MannWhitneyResult RunTest(const std::vector<double>& group1, const std::vector<double>& group2,
                       double valueTieSum) {
  const auto valid = [](const std::vector<double>& ranks) {
    return static_cast<int>(std::count_if(ranks.begin(), ranks.end(), [](double r) { return r != 0; }));
  };
  return MannWhitneyTest(group1, group2, valid(group1), valid(group2), valueTieSum);
}

// Ranks first, first + 1, ..., last.
std::vector<double> Ranks(int first, int last) {
  std::vector<double> ranks;
  for (int r = first; r <= last; ++r) ranks.push_back(r);
  return ranks;
}

// The ranks 1..N that `taken` does not hold.
std::vector<double> Others(const std::vector<double>& taken, int N) {
  std::vector<double> ranks;
  for (int r = 1; r <= N; ++r) {
    if (std::find(taken.begin(), taken.end(), r) == taken.end()) ranks.push_back(r);
  }
  return ranks;
}

struct SmallCase {
  const char* what;
  std::vector<double> group1;
  std::vector<double> group2;
  double U;
  double Uprime;
  ClassText expected;
};

// Critical values: (3, 3) 0, 0, 0, 1; (10, 10) 16, 23, 27, 32; (5, 10) 4, 8, 11, 13;
// (1, 20) 0, 0, 0, 1.
const SmallCase kSmallCases[] = {
    {"3 and 3, no overlap", {1, 2, 3}, {4, 5, 6}, 9, 0, ">80.0% "},
    {"3 and 3, one exchange", {1, 2, 4}, {3, 5, 6}, 8, 1, "<80.0% "},
    {"10 and 10, Umin 16", Join(Ranks(1, 8), {17, 18}), Others(Join(Ranks(1, 8), {17, 18}), 20),
     84, 16, ">95.0% "},
    {"10 and 10, Umin 15", Join(Ranks(1, 8), {16, 18}), Others(Join(Ranks(1, 8), {16, 18}), 20),
     85, 15, ">99.0% "},
    {"5 and 10, Umin 3", {1, 2, 3, 4, 8}, Others({1, 2, 3, 4, 8}, 15), 47, 3, ">99.0% "},
    {"5 and 10, Umin 4", {1, 2, 3, 4, 9}, Others({1, 2, 3, 4, 9}, 15), 46, 4, ">95.0% "},
    {"5 and 10, Umin 10", {1, 2, 3, 4, 15}, Others({1, 2, 3, 4, 15}, 15), 40, 10, ">90.0% "},
    {"5 and 10, Umin 11", {1, 2, 3, 6, 14}, Others({1, 2, 3, 6, 14}, 15), 39, 11, ">80.0% "},
    {"5 and 10, Umin 13", {1, 2, 3, 8, 14}, Others({1, 2, 3, 8, 14}, 15), 37, 13, "<80.0% "},
    {"10 and 5, Umin 13", Others({1, 2, 3, 8, 14}, 15), {1, 2, 3, 8, 14}, 13, 37, "<80.0% "},
    {"10 and 5, Umin 10", Others({1, 2, 3, 4, 15}, 15), {1, 2, 3, 4, 15}, 10, 40, ">90.0% "},
    {"1 and 20, Umin 0", {1}, Ranks(2, 21), 20, 0, ">80.0% "},
    {"1 and 20, Umin 1", {2}, Join({1}, Ranks(3, 21)), 19, 1, "<80.0% "},
    {"missing entries add nothing", {0, 1, 2, 0, 3}, {4, 0, 5, 6}, 9, 0, ">80.0% "},
};

TEST(MannWhitneyTest, SmallSamplesUseTheExactTables) {
  for (const SmallCase& c : kSmallCases) {
    const MannWhitneyResult r = RunTest(c.group1, c.group2, 0);
    EXPECT_EQ(r.U, c.U) << c.what;
    EXPECT_EQ(r.Uprime, c.Uprime) << c.what;
    EXPECT_EQ(r.z.statistic, 10000) << c.what;
    EXPECT_EQ(r.z.label, c.expected) << c.what;
    EXPECT_TRUE(r.tablesUsed) << c.what;
  }
}

struct LargeCase {
  const char* what;
  std::vector<double> group1;
  std::vector<double> group2;
  double valueTieSum;
  double U;
  double Uprime;
  double Z;  // worked out by hand from U, n1 n2, N and the tie sum
  ClassText expected;
};

const LargeCase kLargeCases[] = {
    // 3 and 21, no ties: Z = |63 - 31.5| / sqrt(25 x 63 / 12).
    {"3 and 21", Ranks(1, 3), Ranks(4, 24), 0, 63, 0, 31.5 / std::sqrt(131.25), ">99.0% "},
    // Ranks 1..21 against 22..42 but for one exchange: U = 440, Z = 219.5 / sqrt(43 x 441 / 12).
    {"21 and 21, one exchange", Join(Ranks(1, 20), {22}), Join({21}, Ranks(23, 42)), 0, 440, 1,
     219.5 / std::sqrt(1580.25), ">99.9% "},
    // One tie of two across the groups, tie sum 6: variance 441 (6170.5 - 0.5) / (41 x 42).
    {"21 and 21, one tie", Join(Ranks(1, 20), {21.5}), Join({21.5}, Ranks(23, 42)), 6, 440.5,
     0.5, 220 / std::sqrt(441.0 * 6170 / 1722), ">99.9% "},
    // Interleaved pairs: R1 = 451, U = 221, Z = 0.5 / sqrt(43 x 441 / 12).
    {"21 and 21, interleaved", {1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29, 32, 33, 36,
                             37, 40, 41},
     Others({1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29, 32, 33, 36, 37, 40, 41}, 42),
     0, 221, 220, 0.5 / std::sqrt(1580.25), "<80.0% "},
    // 250 and 250 apart: U = 62500, Z = 31250 / sqrt(501 x 62500 / 12).
    {"250 and 250", Ranks(1, 250), Ranks(251, 500), 0, 62500, 0,
     31250 / std::sqrt(501 * 62500 / 12.0), ">99.9% "},
    // 2 and 24: U' = 10, Z = |38 - 24| / sqrt(27 x 48 / 12) = 14 / sqrt(108).
    {"2 and 24", {6, 7}, Others({6, 7}, 26), 0, 38, 10, 14 / std::sqrt(108.0), ">80.0% "},
};

TEST(MannWhitneyTest, LargeSamplesUseTheNormalApproximation) {
  for (const LargeCase& c : kLargeCases) {
    const MannWhitneyResult r = RunTest(c.group1, c.group2, c.valueTieSum);
    EXPECT_EQ(r.U, c.U) << c.what;
    EXPECT_EQ(r.Uprime, c.Uprime) << c.what;
    EXPECT_DOUBLE_EQ(r.z.statistic, c.Z) << c.what;
    EXPECT_EQ(r.z.label, c.expected) << c.what;
    EXPECT_FALSE(r.tablesUsed) << c.what;
  }
}

// Groups beyond the 500 entries of a data file: U = 1000 x 1000, Z = 500000 / sqrt(2001 x
// 1000000 / 12).
TEST(MannWhitneyTest, TakesGroupsOfAnySize) {
  const MannWhitneyResult r = RunTest(Ranks(1, 1000), Ranks(1001, 2000), 0);
  EXPECT_EQ(r.U, 1000000);
  EXPECT_EQ(r.Uprime, 0);
  EXPECT_DOUBLE_EQ(r.z.statistic, 500000 / std::sqrt(2001 * 1000000 / 12.0));
  EXPECT_EQ(r.z.label, ">99.9% ");
}

// All 42 values equal: the tie sum is 42^3 - 42 and the variance of U vanishes.
TEST(MannWhitneyTest, AllValuesEqualInLargeSamplesIsNoTest) {
  const MannWhitneyResult r =
      RunTest(std::vector<double>(21, 21.5), std::vector<double>(21, 21.5), 42.0 * 42 * 42 - 42);
  EXPECT_EQ(r.U, 220.5);
  EXPECT_EQ(r.Uprime, 220.5);
  EXPECT_EQ(r.z.statistic, 10000);
  EXPECT_EQ(r.z.label, kNoTest);
  EXPECT_FALSE(r.tablesUsed);
}

}  // namespace
}  // namespace torva
