/*
 * Checks that a chi-square statistic is placed in the right significance class for k groups, and
 * that the critical values behind the classes are the expected ones. ChiSquareClass takes k while
 * ChiSquareCritical takes degrees of freedom, k - 1, so the two tables must be read with that
 * shift.
 */
#include "stats/chi_square_class.h"

#include <gtest/gtest.h>

#include "tables/constant_list.h"

namespace torva {
namespace {

TEST(ChiSquareClass, TakesTheHighestLevelStrictlyBelowTheStatistic) {
  struct Case {
    double statistic;
    int k;
    ClassText expected;
  };
  // A statistic equal to a critical value stays in the class below: 13.82 with k = 3 gives >99.0%,
  // 13.83 gives >99.9%. The trailing blank is part of the expected text.
  const Case cases[] = {
      {13.83, 3, ">99.9% "}, {13.82, 3, ">99.0% "}, {9.2101, 3, ">99.0% "},
      {5.9901, 3, ">95.0% "}, {5.99, 3, ">90.0% "},  {4.47, 3, ">80.0% "},
      {3.22, 3, "<80.0% "},   {-1.0, 3, "<80.0% "},  {0.0, 3, "<80.0% "},
      {14.08, 8, ">95.0% "},  {14.07, 8, ">90.0% "},
      // k = 15 is 14 degrees of freedom: 35 passes 34.52 but not 36.12.
      {35.0, 15, ">99.0% "},  {36.13, 15, ">99.9% "}, {18.15, 15, "<80.0% "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChiSquareClass(c.statistic, c.k), c.expected)
        << "statistic " << c.statistic << ", k = " << c.k;
  }
}

TEST(ChiSquareClass, TableGivesTheValuesByDegreesOfFreedomAndLevel) {
  struct Entry {
    int df;
    Level level;
    double value;
  };
  const Entry entries[] = {
      {2, Level::k999, 13.82}, {14, Level::k999, 36.12},                            // k = 3, 15
      {2, Level::k99, 9.21},   {9, Level::k99, 21.67},   {14, Level::k99, 29.14},   // k = 3, 10, 15
      {2, Level::k95, 5.99},   {7, Level::k95, 14.07},   {14, Level::k95, 23.68},   // k = 3, 8, 15
      {2, Level::k90, 4.61},   {5, Level::k90, 9.24},    {14, Level::k90, 21.06},   // k = 3, 6, 15
      {2, Level::k80, 3.22},   {7, Level::k80, 9.80},    {14, Level::k80, 18.15},   // k = 3, 8, 15
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(ChiSquareCritical(e.df, e.level), e.value) << e.df << " df, level " << static_cast<int>(e.level);
  }
}

}  // namespace
}  // namespace torva
