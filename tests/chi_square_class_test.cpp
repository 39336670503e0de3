#include "normal/chi_square_class.h"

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

TEST(ChiSquareClass, TableSitsInTheConstantListByLevelThenGroupCount) {
  struct Entry {
    int position;
    double value;
  };
  const Entry entries[] = {
      {1451, 0},     {1452, 0},     {1453, 13.82}, {1465, 36.12},  // 99.9 %, k = 1, 2, 3, 15
      {1466, 0},     {1468, 9.21},  {1475, 21.67}, {1480, 29.14},  // 99 %, k = 1, 3, 10, 15
      {1483, 5.99},  {1488, 14.07}, {1495, 23.68},                 // 95 %, k = 3, 8, 15
      {1498, 4.61},  {1501, 9.24}, {1510, 21.06},                 // 90 %, k = 3, 6, 15
      {1511, 0},     {1513, 3.22},  {1518, 9.80},  {1525, 18.15},  // 80 %, k = 1, 3, 8, 15
  };
  for (const Entry& e : entries) EXPECT_EQ(Constant(e.position), e.value) << e.position;
}

}  // namespace
}  // namespace torva
