/*
 * Runs tables of statistics through SigClass9 and SigClass5, which turn a statistic into a
 * significance label. Critical values go in from the strictest level to the loosest, and the first
 * one the statistic exceeds picks the label; equality falls through to the next.
 */
#include "stats/sig_class.h"

#include <gtest/gtest.h>

#include <array>

namespace torva {
namespace {

// The Mann-Whitney large-sample critical values.
constexpr std::array<double, 8> kZ = {3.3, 2.879, 2.5758, 2.324, 2.24, 1.96, 1.6449, 1.2816};

struct Case9 {
  double s;
  ClassText expected;
};

TEST(SigClass9, TakesTheFirstCriticalValueStrictlyBelow) {
  const Case9 cases[] = {
      {4, ">99.9% "},     {3.3, ">99.5% "},   {3.0, ">99.5% "},   {2.879, ">99.0% "},
      {2.6, ">99.0% "},   {2.5758, ">98.0% "}, {2.3, ">97.5% "},  {2.24, ">95.0% "},
      {1.961, ">95.0% "}, {1.96, ">90.0% "},  {1.6449, ">80.0% "}, {1.2817, ">80.0% "},
      {1.2816, "<80.0% "}, {0, "<80.0% "},    {-4, "<80.0% "},
  };
  for (const Case9& c : cases) {
    const ClassText text =
        SigClass9(c.s, kZ[0], kZ[1], kZ[2], kZ[3], kZ[4], kZ[5], kZ[6], kZ[7]);
    EXPECT_EQ(text, c.expected) << "s = " << c.s;
    // The trailing space counts: every label is seven characters wide.
    EXPECT_EQ(text.size(), 7u);
  }
}

struct Case5 {
  std::array<double, 5> arguments;  // s, then c1..c4
  ClassText expected;
};

TEST(SigClass5, TakesTheFirstCriticalValueStrictlyBelow) {
  // With equal critical values the earliest wins: 4 does not exceed 4 but exceeds all three 3s,
  // giving >95.0%.
  const Case5 cases[] = {
      {{4, 4, 3, 3, 3}, ">95.0% "},
      {{5, 4, 3, 3, 3}, ">99.0% "},
      {{3, 4, 3, 3, 3}, "<80.0% "},
      {{3, 4, 3, 2, 2}, ">90.0% "},
      {{3, 4, 3, 3, 2}, ">80.0% "},
      {{0, 0, 0, 0, 0}, "<80.0% "},
      // Small-is-significant statistics come negated: Umin 5, 16, 17, 23, 31, 32
      // against the entries 16, 23, 27, 32 of two groups of 10.
      {{-5, -16, -23, -27, -32}, ">99.0% "},
      {{-16, -16, -23, -27, -32}, ">95.0% "},
      {{-17, -16, -23, -27, -32}, ">95.0% "},
      {{-23, -16, -23, -27, -32}, ">90.0% "},
      {{-31, -16, -23, -27, -32}, ">80.0% "},
      {{-32, -16, -23, -27, -32}, "<80.0% "},
  };
  for (const Case5& c : cases) {
    const auto& a = c.arguments;
    // Negated rows need no special path: -16 does not exceed -16 but exceeds -23, so it gets
    // >95.0%.
    EXPECT_EQ(SigClass5(a[0], a[1], a[2], a[3], a[4]), c.expected) << "s = " << a[0];
  }
}

}  // namespace
}  // namespace torva
