// The chi-square upper tail as the regularized upper incomplete gamma function,
// Q(df / 2, x / 2), by Boost.Math with errors returned as values rather than thrown.
#include "stats/chi_square_p.h"

#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

namespace torva {
namespace {

namespace policies = boost::math::policies;
using NoThrow = policies::policy<policies::domain_error<policies::errno_on_error>,
                                 policies::overflow_error<policies::errno_on_error>,
                                 policies::evaluation_error<policies::errno_on_error>>;

}  // namespace

std::optional<double> ChiSquareUpperP(double x, int df) {
  if (df <= 0 || !std::isfinite(x)) return std::nullopt;
  if (x <= 0) return 1.0;
  const double p = boost::math::gamma_q(df / 2.0, x / 2, NoThrow());
  if (!std::isfinite(p)) return std::nullopt;
  return p;
}

}  // namespace torva
