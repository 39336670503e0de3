#include "export/figure_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torva {
namespace {

TEST(NumberText4, FourSignificantDigitsWholeDigitsKept) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0"},
      {32.5, "32.5"},
      {2600, "2600"},
      {12345.678, "12346"},
      {98.76543, "98.77"},
      {0.03125, "0.03125"},
      {0.001, "0.001"},
      {-1.23456, "\u22121.235"},
      {0.99996, "1"},
      {0.00012345, "1.23 \u00d7 10\u207b\u2074"},
      {-1e-7, "\u22121 \u00d7 10\u207b\u2077"},
      {2.5e15, "2.5 \u00d7 10\u00b9\u2075"},
      {NAN, "\u2013"},
      {INFINITY, "\u2013"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText4(c.x), c.text) << c.x;
}

TEST(FigureText, DashForAFigureWithoutValue) {
  EXPECT_EQ(FigureText(std::nullopt), "\u2013");
  EXPECT_EQ(FigureText(0.0123456), "0.01235");
  EXPECT_EQ(FigureText(NAN), "\u2013");
}

// Counts and seeds as four digits would show them, every digit kept from 10^15 on.
TEST(FigureText, CountsAndSeedsKeepTheirDigits) {
  EXPECT_EQ(CountText(20261220), "20261220");
  EXPECT_EQ(CountText(0), "0");
  EXPECT_EQ(CountText(1234567890123456789), "1234567890123456789");
  EXPECT_EQ(SeedText(18446744073709551615u), "18446744073709551615");
  EXPECT_EQ(SeedText(999999999999999u), "999999999999999");
  EXPECT_EQ(SeedText(42), "42");
}

}  // namespace
}  // namespace torva
