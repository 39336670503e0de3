#include "export/svg_axis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torva {
namespace {

struct TicksCase {
  double lo;
  double hi;
  int maxTicks;
  double first;  // first and last tick values, worked out by hand
  double last;
  double step;
};

const TicksCase kTicksCases[] = {
    {0, 1, 6, 0, 1, 0.2},                 // a cumulative share
    {388, 512, 7, 350, 550, 50},          // steps 10 and 20 would need 15 and 8 ticks
    {-3.2, 4.1, 6, -4, 6, 2},             // across zero
    {4.1, -3.2, 6, -4, 6, 2},             // the ends in either order
    {96.4, 96.4, 5, 90, 105, 5},          // no width: widened by a tenth, 91.58 to 101.22
    {0, 0, 5, -0.5, 0.5, 0.5},            // no width at zero: widened to -0.5 .. 0.5
    {0.0012, 0.0049, 5, 0.001, 0.005, 0.001},
    {1, 10, 10, 1, 10, 1},                // ticks on the ends themselves
    {-0.7, -0.1, 5, -0.8, 0, 0.2},        // 4 ticks would take the step 0.5
    {120, 99999, 6, 0, 100000, 20000},
    // Ranges whose interval has no normal double are drawn as around zero: -0.5 .. 0.5
    {5e-324, 1e-323, 7, -0.6, 0.6, 0.2},  // 0.1 would need 10 intervals
    {-5e-324, 5e-324, 7, -0.6, 0.6, 0.2},
    {5e-324, 5e-324, 5, -0.5, 0.5, 0.5},  // a twentieth of the value is 0
    {0, 1e-310, 6, -0.5, 0.5, 0.5},
    {-2.2250738585072014e-308, 0, 6, -0.5, 0.5, 0.5},
    {1e-300, 3e-300, 6, 1e-300, 3e-300, 5e-301},  // tiny but normal: not widened
};

TEST(RoundTicks, CoverTheRangeInOneTwoFiveSteps) {
  for (const TicksCase& c : kTicksCases) {
    const AxisTicks ticks = RoundTicks(c.lo, c.hi, c.maxTicks);
    SCOPED_TRACE(testing::Message() << c.lo << " to " << c.hi << " in " << c.maxTicks);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    EXPECT_DOUBLE_EQ(TickValue(ticks, 0), c.first);
    EXPECT_DOUBLE_EQ(TickValue(ticks, TickCount(ticks) - 1), c.last);
    EXPECT_LE(TickCount(ticks), c.maxTicks);
  }
}

TEST(RoundTicks, AnEndWithoutValueGivesTheUnitAxis) {
  for (const double bad : {NAN, INFINITY, -INFINITY}) {
    const AxisTicks ticks = RoundTicks(0, bad, 5);
    EXPECT_EQ(TickCount(ticks), 2);
    EXPECT_EQ(TickValue(ticks, 1), 1);
  }
  EXPECT_EQ(TickCount(RoundTicks(-1e308, 1e308, 5)), 2);  // a width beyond the doubles
}

TEST(TickText, HasTheDecimalsOfTheStep) {
  const struct {
    double value;
    double step;
    const char* text;
  } cases[] = {
      {3 * 0.1, 0.1, "0.3"},  // 0.30000000000000004
      {-0.5, 0.5, "\u22120.5"},
      {-1e-17, 0.2, "0.0"},   // no "-0.0" from a tick formed a hair below zero
      {1500, 500, "1500"},
      {0.005, 0.001, "0.005"},
      {0.2 * 7, 0.2, "1.4"},
      {100000, 20000, "100000"},
  };
  for (const auto& c : cases) EXPECT_EQ(TickText(c.value, c.step), c.text) << c.value;
}

TEST(ScalePoint, MapsTheTicksOntoTheDrawingRange) {
  const LinearScale up = TickScale(RoundTicks(0, 1, 6), 250, 10);  // y runs downward
  EXPECT_DOUBLE_EQ(ScalePoint(up, 0), 250);
  EXPECT_DOUBLE_EQ(ScalePoint(up, 1), 10);
  EXPECT_DOUBLE_EQ(ScalePoint(up, 0.25), 190);
  const LinearScale across = TickScale(RoundTicks(388, 512, 7), 46, 346);  // 350 .. 550
  EXPECT_DOUBLE_EQ(ScalePoint(across, 450), 196);
}

}  // namespace
}  // namespace torva
