// Axes of the page's charts: round ticks in steps of 1, 2 or 5 times a power of ten,
// a linear scale from data values to drawing units, and the texts of the ticks.
#pragma once

#include <string>

namespace torva {

// Ticks first * step, (first + 1) * step, ..., last * step: whole multiples of step,
// so that each tick value is formed by one multiplication.
struct AxisTicks {
  double first = 0;
  double last = 1;
  double step = 1;
};

// The coarsest 1-2-5 step whose ticks cover [lo, hi] with at most maxTicks ticks
// (maxTicks >= 2). A range without width is widened around its value first.
AxisTicks RoundTicks(double lo, double hi, int maxTicks);

int TickCount(const AxisTicks& ticks);
double TickValue(const AxisTicks& ticks, int i);  // i = 0 .. TickCount - 1

// Maps [domainLo, domainHi] linearly onto [rangeLo, rangeHi]; either may run downward.
struct LinearScale {
  double domainLo = 0;
  double domainHi = 1;
  double rangeLo = 0;
  double rangeHi = 1;
};

// The scale over the ticks' span (first to last tick).
LinearScale TickScale(const AxisTicks& ticks, double rangeLo, double rangeHi);
double ScalePoint(const LinearScale& scale, double x);

// A tick's text with as many decimals as the step needs ("0.25" is not a 1-2-5 step:
// 0.2 needs one, 0.05 two), a minus sign for negative values, never "-0".
std::string TickText(double value, double step);

}  // namespace torva
