// The normal approximation of the Wilcoxon rank-sum statistic as R's wilcox.test forms
// it: the tie-corrected standard deviation and the continuity-corrected deviate.
#pragma once

#include "stats/alternative.h"

namespace torva {

// The standard deviation of the rank sum of m values among m + n, tieSum the sum of
// t^3 - t over the ties.
double RankSumSigma(double m, double n, double tieSum);

// (deviation - 1/2) / sigma for a positive deviation from the mean, (deviation + 1/2)
// / sigma for a negative one, 0 for none.
double ContinuityCorrectedZ(double deviation, double sigma);

// The deviate for the tail of an alternative: two-sided as above; for greater
// (deviation - 1/2) / sigma and for less (deviation + 1/2) / sigma, whatever the sign,
// so that the tail P(S >= s) or P(S <= s) of the discrete sum takes its last step whole.
double ContinuityCorrectedZ(double deviation, double sigma, Alternative alternative);

}  // namespace torva
