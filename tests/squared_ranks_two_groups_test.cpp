#include "two_group/squared_ranks_two_groups.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torva {
namespace {

// The test without ties: T = s1 against the tables or the normal approximation.
TestResult WithoutTies(int n1, int n2, double T) {
  const double N = n1 + n2;
  return SquaredRanksTwoGroups(n1, n2, N, std::max(n1, n2), static_cast<double>(n1) * n2, T,
                               0, 0, 0);
}

struct ExactCase {
  int n1;
  int n2;
  double T;
  ClassText expected;
};

TEST(SquaredRanksTwoGroups, UpToTenValuesAGroupUseTheExactTables) {
  const ExactCase cases[] = {
      // 3 and 3: T runs from 14 to 77 and never reaches 99 %.
      {3, 3, 14, ">90%  "},
      {3, 3, 77, ">90%  "},
      {3, 3, 40, "<80%  "},
      // 4 and 3 read row 4, column 3: q995 126, q95 119, q90 111, q10 50, q05 39, q005 30.
      {4, 3, 127, ">99%  "},
      {4, 3, 126, ">90%  "},
      {4, 3, 120, ">90%  "},
      {4, 3, 119, ">80%  "},
      {4, 3, 112, ">80%  "},
      {4, 3, 111, "<80%  "},
      {4, 3, 50, "<80%  "},
      {4, 3, 49, ">80%  "},
      {4, 3, 39, ">80%  "},
      {4, 3, 38, ">90%  "},
      {4, 3, 30, ">90%  "},
      {4, 3, 29, ">99%  "},
      // 3 and 4 read row 3, column 4: q995 110.
      {3, 4, 111, ">99%  "},
      // 10 and 10 still use the tables: q995 2145 (the normal bounds would give 95 %).
      {10, 10, 2146, ">99%  "},
      {10, 10, 2145, ">90%  "},
      // The printed entries one unit inside their definition: q995(9, 10) 1798, q005(10, 9) 672.
      {9, 10, 1799, ">99%  "},
      {10, 9, 671, ">99%  "},
  };
  for (const ExactCase& c : cases) {
    const TestResult result = WithoutTies(c.n1, c.n2, c.T);
    EXPECT_EQ(result.statistic, c.T) << c.n1 << " and " << c.n2 << ", T = " << c.T;
    EXPECT_EQ(result.label, c.expected) << c.n1 << " and " << c.n2 << ", T = " << c.T;
  }
}

// 11 and 11: mean 1897.5, sigma 360.7011; the bounds mean +- z sigma are 3084.387,
// 2826.594, 2604.474, 2490.817, 2359.774 and 710.613, 968.406, 1190.526, 1304.183,
// 1435.226.
TEST(SquaredRanksTwoGroups, BeyondTenValuesUseTheNormalApproximation) {
  const ExactCase cases[] = {
      {11, 11, 2600, ">90%  "},   {11, 11, 2605, ">95%  "},  {11, 11, 2826, ">95%  "},
      {11, 11, 2827, ">99%  "},   {11, 11, 3084, ">99%  "},  {11, 11, 3085, ">99.9%"},
      {11, 11, 2359, "<80%  "},   {11, 11, 2360, ">80%  "},  {11, 11, 1897.5, "<80%  "},
      {11, 11, 1436, "<80%  "},   {11, 11, 1435, ">80%  "},  {11, 11, 1304.5, ">80%  "},
      {11, 11, 1304, ">90%  "},   {11, 11, 1190, ">95%  "},  {11, 11, 968, ">99%  "},
      {11, 11, 710, ">99.9%"},
      // 11 and 3: mean 11 x 15 x 29 / 6 = 797.5, sigma sqrt(33 x 15 x 29 x 123 / 180)
      // = 99.0417, so the 80 % bounds are 924.432 and 670.568.
      {11, 3, 925, ">80%  "},
      {11, 3, 924, "<80%  "},
      {11, 3, 671, "<80%  "},
      {11, 3, 670, ">80%  "},
  };
  for (const ExactCase& c : cases) {
    const TestResult result = WithoutTies(c.n1, c.n2, c.T);
    EXPECT_EQ(result.statistic, c.T) << c.n1 << " and " << c.n2 << ", T = " << c.T;
    EXPECT_EQ(result.label, c.expected) << c.n1 << " and " << c.n2 << ", T = " << c.T;
  }
}

struct TieCase {
  const char* what;
  int n1;
  int n2;
  double s1;
  double s2;
  double sr4;
  double deviationTieSum;
  double T1;  // worked out to 30 digits from the sums
  ClassText expected;
};

TEST(SquaredRanksTwoGroups, TiesGiveTheStandardisedStatistic) {
  const TieCase cases[] = {
      // Ranks 1.5, 1.5, 3 against 4, 5, 6.
      {"3 and 3, one tie", 3, 3, 13.5, 77, 2268.125, 6, -1.92894208555830839825697516369,
       ">90%  "},
      // Ranks 1, 2, 3 against 4.5, 4.5, 6.
      {"3 and 3, tie at the top", 3, 3, 14, 76.5, 2214.125, 6, -1.95800698252224050782462554897,
       ">90%  "},
      // Ranks 1.5, 1.5, 3..11 against 12..22: T1 for every group size.
      {"11 and 11, one tie", 11, 11, 505.5, 3289, 1151396.125, 6,
       -3.85781535962464865059479799533, ">99.9%"},
  };
  for (const TieCase& c : cases) {
    const TestResult result =
        SquaredRanksTwoGroups(c.n1, c.n2, c.n1 + c.n2, std::max(c.n1, c.n2),
                              static_cast<double>(c.n1) * c.n2, c.s1, c.s2, c.sr4,
                              c.deviationTieSum);
    EXPECT_NEAR(result.statistic, c.T1, 1e-13) << c.what;
    EXPECT_EQ(result.label, c.expected) << c.what;
  }
}

// Every deviation tied with every other: sr4 / N equals the squared mean and T1 is 0 / 0.
TEST(SquaredRanksTwoGroups, AllDeviationsTiedIsNoTest) {
  struct AllTied {
    int n;     // values per group
    double r;  // the common rank (2n + 1) / 2
  };
  for (const AllTied& c : {AllTied{3, 3.5}, AllTied{10, 10.5}, AllTied{250, 250.5}}) {
    const double N = 2 * c.n;
    const double s = c.n * (c.r * c.r);
    const double sr4 = N * (c.r * c.r * c.r * c.r);
    const TestResult result = SquaredRanksTwoGroups(c.n, c.n, N, c.n, c.n * c.n * 1.0, s, s, sr4,
                                                    N * N * N - N);
    EXPECT_EQ(result.statistic, kNoTestValue) << c.n;
    EXPECT_EQ(result.label, kNoTest) << c.n;
  }
}

TEST(SigClassTwoSided, TakesTheFirstBoundPassedStrictly) {
  const std::array<double, 10> bounds = {3.2905,  2.5758,  1.96,    1.6449,  1.2816,
                                         -3.2905, -2.5758, -1.96, -1.6449, -1.2816};
  struct Case {
    double x;
    ClassText expected;
  };
  const Case cases[] = {
      {3.3, ">99.9%"},   {-3.3, ">99.9%"},  {3.2905, ">99%  "}, {-3.2905, ">99%  "},
      {2.6, ">99%  "},   {2.5758, ">95%  "}, {-2, ">95%  "},    {1.96, ">90%  "},
      {-1.96, ">90%  "}, {1.6449, ">80%  "}, {-1.3, ">80%  "},  {1.2816, "<80%  "},
      {-1.2816, "<80%  "}, {0, "<80%  "},
  };
  for (const Case& c : cases) {
    const ClassText text = SigClassTwoSided(bounds, c.x);
    EXPECT_EQ(text, c.expected) << "x = " << c.x;
    EXPECT_EQ(text.size(), 6u);
  }
}

}  // namespace
}  // namespace torva
