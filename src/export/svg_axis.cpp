// Round ticks after the usual rule of charting programs: try steps 1, 2 and 5 times
// 10^e from a step too fine for the range upward, and take the first whose whole
// multiples cover the range within the allowed number of ticks.
#include "export/svg_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace torva {
namespace {

// A range too narrow to draw (equal values, or a gap lost in the last digits) gets a
// width of a tenth of its magnitude, or 1 around zero. The width of one interval must
// be a normal double, so that the first power of ten is not 0 and the steps can grow:
// values too near zero for a tenth of them to give one are drawn as around zero.
void Widen(double& lo, double& hi, int intervals) {
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  const double least = std::numeric_limits<double>::min() * intervals;
  if (hi - lo > 1e-9 * magnitude && hi - lo >= least) return;
  const double half = magnitude / 20 >= least ? magnitude / 20 : 0.5;
  const double middle = lo / 2 + hi / 2;
  lo = middle - half;
  hi = middle + half;
}

int DecimalsOf(double step) {
  const int decimals = -static_cast<int>(std::floor(std::log10(step) + 1e-9));
  return std::clamp(decimals, 0, 15);
}

}  // namespace

AxisTicks RoundTicks(double lo, double hi, int maxTicks) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return AxisTicks{};
  if (hi < lo) std::swap(lo, hi);
  if (!std::isfinite(hi - lo)) return AxisTicks{};
  const int intervals = std::max(maxTicks - 1, 1);
  Widen(lo, hi, intervals);
  // The power starts at 1E-308 or above and grows tenfold each round, so that within
  // about 620 rounds the step is at least hi - lo, where at most 3 intervals cover the
  // range, or has grown to infinity, where both ends tick 0: the loop ends.
  double power = std::pow(10.0, std::floor(std::log10((hi - lo) / intervals)));
  for (;;) {
    for (const double multiple : {1.0, 2.0, 5.0}) {
      const double step = multiple * power;
      const double first = std::floor(lo / step + 1e-9);
      const double last = std::ceil(hi / step - 1e-9);
      if (last - first <= intervals) return AxisTicks{first, last, step};
    }
    power *= 10;
  }
}

int TickCount(const AxisTicks& ticks) { return static_cast<int>(ticks.last - ticks.first) + 1; }

double TickValue(const AxisTicks& ticks, int i) { return (ticks.first + i) * ticks.step; }

LinearScale TickScale(const AxisTicks& ticks, double rangeLo, double rangeHi) {
  return LinearScale{ticks.first * ticks.step, ticks.last * ticks.step, rangeLo, rangeHi};
}

double ScalePoint(const LinearScale& scale, double x) {
  const double share = (x - scale.domainLo) / (scale.domainHi - scale.domainLo);
  return scale.rangeLo + share * (scale.rangeHi - scale.rangeLo);
}

std::string TickText(double value, double step) {
  const int decimals = DecimalsOf(step);
  // Rounded to the step's decimals first, so that a tick formed as 3 x 0.1 prints as
  // 0.3 and a value a hair below zero as 0.
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;  // drops the sign of -0
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(rounded));
  std::string tick = rounded < 0 ? "\u2212" : "";
  tick += text;
  return tick;
}

}  // namespace torva
