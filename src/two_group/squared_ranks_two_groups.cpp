// Squared-ranks test for equal dispersion of two groups. T, the sum of group 1's
// squared deviation ranks, is held against exact quantiles up to 10 values a group
// and against the normal approximation with mean n1 (N + 1)(2N + 1) / 6 and variance
// n1 n2 (N + 1)(2N + 1)(8N + 11) / 180 beyond. With ties the statistic is
// T1 = (s1 - n1 S) / sqrt(n1 n2 / (N - 1) (sr4 / N - S^2)), S the mean squared rank,
// classed as a standard normal deviate.
#include "two_group/squared_ranks_two_groups.h"

#include <cmath>

#include "tables/constant_list.h"

namespace torva {
namespace {

constexpr int kTwoSidedLevels = 5;  // 99.9, 99, 95, 90 and 80 %

// The exact tables have no 95 % level.
ClassText ExactTableClass(int n1, int n2, double T) {
  if (T > SquaredRanksQuantile(q995, n1, n2) || T < SquaredRanksQuantile(q005, n1, n2)) return ">99%  ";
  if (T > SquaredRanksQuantile(q95, n1, n2) || T < SquaredRanksQuantile(q05, n1, n2)) return ">90%  ";
  if (T > SquaredRanksQuantile(q90, n1, n2) || T < SquaredRanksQuantile(q10, n1, n2)) return ">80%  ";
  return "<80%  ";
}

// Bounds mean + z sigma and mean - z sigma for the five two-sided deviates z.
std::array<double, 10> TwoSidedBounds(double mean, double sigma) {
  std::array<double, 10> bounds{};
  for (int i = 0; i < kTwoSidedLevels; ++i) {
    const double z = TwoSidedDeviate(static_cast<Level>(i));
    bounds[i] = mean + z * sigma;
    bounds[kTwoSidedLevels + i] = mean - z * sigma;
  }
  return bounds;
}

ClassText NormalApproximationClass(int n1, double N, double n1n2, double T) {
  const double mean = n1 * (N + 1) * (2 * N + 1) / 6;
  const double sigma = std::sqrt(n1n2 * (N + 1) * (2 * N + 1) * (8 * N + 11) / 180);
  return SigClassTwoSided(TwoSidedBounds(mean, sigma), T);
}

}  // namespace

TestResult SquaredRanksTwoGroups(int n1, int n2, double N, int n_max, double n1n2, double s1,
                                 double s2, double sr4, double deviationTieSum) {
  if (deviationTieSum == 0) {
    const double T = s1;
    if (n_max <= 10) return {T, ExactTableClass(n1, n2, T)};
    return {T, NormalApproximationClass(n1, N, n1n2, T)};
  }
  const double Sbar = (s1 + s2) / N;
  const double variance = (n1n2 / (N - 1)) * (sr4 / N - Sbar * Sbar);
  // All deviations tied: every squared rank equals Sbar and T1 is 0 / 0.
  if (!(variance > 0)) return {kNoTestValue, kNoTest};
  const double T1 = (s1 - n1 * Sbar) / std::sqrt(variance);
  return {T1, SigClassTwoSided(TwoSidedBounds(0, 1), T1)};
}

ClassText SigClassTwoSided(const std::array<double, 10>& bounds, double x) {
  constexpr std::array<ClassText, kTwoSidedLevels + 1> kLevels = {
      ">99.9%", ">99%  ", ">95%  ", ">90%  ", ">80%  ", "<80%  "};
  int level = 0;
  while (level < kTwoSidedLevels && !(x > bounds[level] || x < bounds[kTwoSidedLevels + level])) {
    ++level;
  }
  return kLevels[level];
}

}  // namespace torva
