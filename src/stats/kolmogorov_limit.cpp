// Kolmogorov's limiting distribution (Kolmogorov 1933; series as in Marsaglia, Tsang
// and Wang 2003): 2 sum (-1)^(k-1) exp(-2 k^2 x^2) for x >= 1, else 1 - the theta series;
// Smirnov's one-sided limit exp(-2 x^2).
#include "stats/kolmogorov_limit.h"

#include <cmath>
#include <numbers>

namespace torva {
namespace {

// Kolmogorov's K(x) = sqrt(2 pi) / x sum over odd k of exp(-k^2 pi^2 / (8 x^2)), which
// converges fast for 0 < x < 1: its terms fall below 1e-17 of the first by k = 9.
double KolmogorovCdfBelowOne(double x) {
  const double z = -(std::numbers::pi * std::numbers::pi / 8) / (x * x);
  double sum = 0;
  for (int k = 1; k <= 9; k += 2) sum += std::exp(k * k * z);
  return std::sqrt(2 * std::numbers::pi) / x * sum;
}

// The alternating series for x >= 1, summed until its terms no longer count.
double KolmogorovTailFromOne(double x) {
  double sum = 0;
  double sign = 1;
  for (int k = 1; k <= 100; ++k) {
    const double term = std::exp(-2.0 * k * k * (x * x));
    sum += sign * term;
    if (term < 1e-17 * sum) break;
    sign = -sign;
  }
  return 2 * sum;
}

}  // namespace

std::optional<double> KolmogorovUpperTail(double x) {
  if (!std::isfinite(x) || x < 0) return std::nullopt;
  if (x < 0.1) return 1.0;  // K(0.1) is below 1e-50
  if (x < 1) return 1 - KolmogorovCdfBelowOne(x);
  return KolmogorovTailFromOne(x);
}

std::optional<double> KolmogorovLimitP(int m, int n, double D) {
  if (m <= 0 || n <= 0 || !(D >= 0 && D <= 1)) return std::nullopt;
  const double mn = static_cast<double>(m) * n;
  return KolmogorovUpperTail(std::sqrt(mn / (m + n)) * D);
}

std::optional<double> SmirnovOneSidedLimitP(int m, int n, double D) {
  if (m <= 0 || n <= 0 || !(D >= 0 && D <= 1)) return std::nullopt;
  const double mn = static_cast<double>(m) * n;
  return std::exp(-2 * (mn / (m + n)) * (D * D));
}

}  // namespace torva
