#include "normal/kruskal_wallis.h"

#include <gtest/gtest.h>

#include "group_design.h"
#include "tables/constant_list.h"

namespace torva {
namespace {

struct Case {
  const char* name;
  RankGroups groups;
  double valueTieSum;
  double H;
  ClassText label;
};

void ExpectCases(std::span<const Case> cases, bool noteExpected) {
  for (const Case& c : cases) {
    auto design = MakeDesign(c.groups);
    design->context.valueTieSum = c.valueTieSum;
    const KruskalWallisResult result = KruskalWallisTest(ValidRanks(*design), ValidCounts(*design), design->context.valueTieSum);
    EXPECT_NEAR(result.h.statistic, c.H, 1e-12) << c.name;
    EXPECT_EQ(result.h.label, c.label) << c.name;
    EXPECT_EQ(result.exactUnavailable, noteExpected) << c.name;
  }
}

TEST(KruskalWallisTest, ThreeSmallGroupsUseTheExactCriticalValues) {
  const Case cases[] = {
      {"5 5 5 separated", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}, 0, 12.5,
       ">95%  "},
      // 32/7 = 4.5714286 just passes the stored 4.5714; 26/7 = 3.7142857 falls short of 3.7143.
      {"2 2 2 separated", {{1, 2}, {3, 4}, {5, 6}}, 0, 32.0 / 7, ">95%  "},
      {"2 2 2 mixed", {{1, 3}, {2, 4}, {5, 6}}, 0, 26.0 / 7, "<90% "},
      {"3 3 3", {{1, 2, 4}, {3, 6, 8}, {5, 7, 9}}, 0, 208.0 / 45, ">90%  "},
      {"3 3 3 separated", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, 7.2, ">95%  "},
      // Values 10, 20, 20 / 30, 30, 40 / 50, 60, 70: two ties of two, C = 1 - 12/720.
      {"3 3 3 tied", {{1, 2.5, 2.5}, {4.5, 4.5, 6}, {7, 8, 9}}, 12, 432.0 / 59, ">95%  "},
      // A missing entry adds nothing; the group counts its two valid values.
      {"2 2 2 one missing", {{1, 0, 2}, {3, 4}, {5, 6}}, 0, 32.0 / 7, ">95%  "},
      // The row is found by the sorted sizes: these two land on either side of the 5 %
      // value 5.2682 of (5, 4, 2), which tells that row from every other.
      {"2 5 4 below 5 %", {{1, 3}, {2, 4, 5, 6, 11}, {7, 8, 9, 10}}, 0, 289.0 / 55, ">90%  "},
      {"2 5 4 above 5 %", {{4, 10}, {5, 7, 8, 9, 11}, {1, 2, 3, 6}}, 0, 58.0 / 11, ">95%  "},
      {"3 2 1", {{4, 5, 6}, {2, 3}, {1}}, 0, 30.0 / 7, ">95%  "},
      // 79/14 = 5.6428571 stays below the stored 5.6429 of (5, 5, 4).
      {"5 5 4", {{1, 2, 5, 7, 10}, {8, 9, 11, 13, 14}, {3, 4, 6, 12}}, 0, 79.0 / 14, ">90%  "},
  };
  ExpectCases(cases, false);
}

TEST(KruskalWallisTest, SizePatternsWithoutExactValuesAreUndefined) {
  const Case cases[] = {
      {"2 1 1", {{1, 2}, {3}, {4}}, 0, 2.7, "Undef. "},
      {"2 2 1", {{1, 2}, {3, 4}, {5}}, 0, 3.6, "Undef. "},
      {"3 1 1", {{5}, {1, 2, 3}, {4}}, 0, 3.2, "Undef. "},
      {"4 1 1", {{1, 2, 3, 4}, {5}, {6}}, 0, 25.0 / 7, "Undef. "},
      {"5 1 1", {{7}, {6}, {1, 2, 3, 4, 5}}, 0, 27.0 / 7, "Undef. "},
  };
  ExpectCases(cases, true);
}

TEST(KruskalWallisTest, MoreGroupsOrALargeGroupUseChiSquare) {
  const Case cases[] = {
      // Three degrees of freedom: 20/3 passes 6.25 but not 7.82.
      {"2 2 2 2", {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 0, 20.0 / 3, ">90.0% "},
      {"1 1 1 2", {{1}, {2}, {3}, {4, 5}}, 0, 3.8, "<80.0% "},
      // A group of six: two degrees of freedom, 90/11 passes 5.99 but not 9.21.
      {"6 3 2", {{1, 2, 3, 4, 5, 6}, {7, 8, 9}, {10, 11}}, 0, 90.0 / 11, ">95.0% "},
  };
  ExpectCases(cases, false);
}

TEST(KruskalWallisTest, AllValuesEqualIsNoTestAndRaisesNoNote) {
  const Case cases[] = {
      {"2 2 2 equal", {{3.5, 3.5}, {3.5, 3.5}, {3.5, 3.5}}, 210, kNoTestValue, kNoTest},
      {"2 2 1 equal", {{3, 3}, {3, 3}, {3}}, 120, kNoTestValue, kNoTest},
      {"6 3 2 equal", {{6, 6, 6, 6, 6, 6}, {6, 6, 6}, {6, 6}}, 1320, kNoTestValue, kNoTest},
  };
  ExpectCases(cases, false);
}

TEST(SmallSampleHClass, EqualityFallsToTheNextLowerClass) {
  struct Case {
    double H;
    ClassText expected;
  };
  const Case cases[] = {
      {5.6601, ">95%  "}, {5.66, ">90%  "}, {4.5001, ">90%  "}, {4.5, "<90% "}, {-1, "<90% "},
  };
  for (const Case& c : cases) EXPECT_EQ(SmallSampleHClass(c.H, 5.66, 4.5), c.expected) << c.H;
}

TEST(KruskalWallisTest, ExactValuesByTheSortedSizes) {
  struct Entry {
    int largest, middle, smallest;
    double c5, c10;
  };
  const Entry entries[] = {
      {3, 2, 1, 4.2857, 3.8571},  // the first row of the list
      {3, 3, 3, 5.0667, 4.6},     {4, 2, 1, 4.8214, 4.0179}, {4, 4, 3, 5.5758, 4.773},
      {5, 4, 2, 5.2682, 4.5182},  {5, 5, 5, 5.66, 4.5},      // the last row
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(KruskalWallisExactCritical(e.largest, e.middle, e.smallest, Level::k95), e.c5) << e.largest << e.middle << e.smallest;
    EXPECT_EQ(KruskalWallisExactCritical(e.largest, e.middle, e.smallest, Level::k90), e.c10) << e.largest << e.middle << e.smallest;
  }
}

}  // namespace
}  // namespace torva
