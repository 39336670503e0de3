// The normal approximation of the Wilcoxon rank-sum statistic as R's wilcox.test forms
// it: the tie-corrected standard deviation and the continuity-corrected deviate.
#pragma once

#include "stats/alternative.h"

namespace torva {

// RankSumSigma: the null standard deviation of the sum of the midranks of m values among
// N = m + n, sqrt((m n / 12) ((N + 1) - tieSum / (N (N - 1)))), the same for U = W -
// m (m + 1) / 2 (Lehmann 1975, Nonparametrics: Statistical Methods Based on Ranks,
// ch. 1; Conover, Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.1),
// evaluated in the order of R's wilcox.test (correct = TRUE).
//
// Inputs: m, n >= 1 (as doubles: whole counts); tieSum the sum of t^3 - t over the
// groups of t equal values of the pooled sample, 0 <= tieSum <= N^3 - N.
// Result: >= 0, and 0 (up to rounding) exactly when all N values are equal; NaN for
// N = 1 (a group left empty), where the tie term divides by 0.
double RankSumSigma(double m, double n, double tieSum);

// ContinuityCorrectedZ: the deviate of a deviation d = W - E W of the rank sum (or of U)
// moved half a unit towards 0 for the steps of the discrete sum: (d - 1/2) / sigma for
// d > 0, (d + 1/2) / sigma for d < 0, 0 for d = 0, as R's wilcox.test does. With
// midranks d is a multiple of 1/2, so the correction never carries d past 0.
//
// Input: sigma > 0 (RankSumSigma); sigma = 0 gives an infinite deviate, or NaN for d = 0.
double ContinuityCorrectedZ(double deviation, double sigma);

// The deviate for the tail of an alternative: two-sided as above; for greater
// (deviation - 1/2) / sigma and for less (deviation + 1/2) / sigma, whatever the sign,
// so that the tail P(S >= s) or P(S <= s) of the discrete sum takes its last step whole.
double ContinuityCorrectedZ(double deviation, double sigma, Alternative alternative);

}  // namespace torva
