#include "k_group/squared_ranks_k_groups.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

// Three groups of three deviation ranks, given by their sums of squared ranks.
TEST(SquaredRanksKGroups, ClassesT2OfWorkedDesigns) {
  struct Case {
    const char* name;
    double S1, S2, S3;
    double deviationTieSum;
    double sr4;
    double T2;
    ClassText label;
  };
  // sr4 of the ranks 1..9 is 15333; with 1 and 2 tied at 1.5 it is 15326.125.
  const Case cases[] = {
      {"1-3, 4-6, 7-9", 14, 77, 194, 0, 0, 7.0538998, ">95.0% "},
      // The tie formula gives the same T2 for untied ranks.
      {"1-3, 4-6, 7-9 by the tie formula", 14, 77, 194, 1, 15333, 7.0538998, ">95.0% "},
      {"1.5, 1.5, 3 / 4-6 / 7-9", 13.5, 77, 194, 6, 15326.125, 7.0604945, ">95.0% "},
      {"1 5 9 / 2 6 7 / 3 4 8", 107, 89, 89, 0, 0, 0.0913126, "<80.0% "},
      // Every deviation rank 5: sr4 equals B and T2 has nothing to divide by.
      {"all ranks equal", 75, 75, 75, 720, 5625, kNoTestValue, kNoTest},
  };
  for (const Case& c : cases) {
    const double S[] = {c.S1, c.S2, c.S3};
    const int validCounts[] = {3, 3, 3};
    const TestResult result = SquaredRanksKGroups(S, validCounts, 9, c.sr4, c.deviationTieSum);
    EXPECT_NEAR(result.statistic, c.T2, 5e-8) << c.name;
    EXPECT_EQ(result.label, c.label) << c.name;
  }
}

}  // namespace
}  // namespace torva
