// The normal quantile by algorithm AS 111 (Beasley and Springer, 1977): a rational
// function of q = p - 0.5 in the centre, and one of r = sqrt(-ln(tail probability))
// in the tails, where the tail begins at |q| = 0.42.
#include "stats/ppnd77.h"

#include <cmath>

namespace torva {
namespace {

constexpr double kSplit = 0.42;

constexpr double a0 = 2.50662823884;
constexpr double a1 = -18.61500062529;
constexpr double a2 = 41.39119773534;
constexpr double a3 = -25.44106049637;
constexpr double b1 = -8.47351093090;
constexpr double b2 = 23.08336743743;
constexpr double b3 = -21.06224101826;
constexpr double b4 = 3.13082909833;
constexpr double c0 = -2.78718931138;
constexpr double c1 = -2.29796479134;
constexpr double c2 = 4.85014127135;
constexpr double c3 = 2.32121276858;
constexpr double d1 = 3.54388924762;
constexpr double d2 = 1.63706781897;

// The deviate of a failed quantile.
constexpr double kFailureValue = 0.00001;

}  // namespace

NormalQuantile Ppnd77(double p) {
  if (p == 0.5) return {0};
  const double q = p - 0.5;
  if (std::fabs(q) < kSplit) {
    const double r = q * q;
    return {q * (((a3 * r + a2) * r + a1) * r + a0) / ((((b4 * r + b3) * r + b2) * r + b1) * r + 1)};
  }
  double r = q <= 0 ? p : 1 - p;
  // Written so that a p that is not a number fails as well.
  if (!(r > 0)) return {kFailureValue, true};
  r = std::sqrt(-std::log(r));
  const double z = (((c3 * r + c2) * r + c1) * r + c0) / ((d2 * r + d1) * r + 1);
  return {q < 0 ? -z : z};
}

}  // namespace torva
