// The normal approximation of the Wilcoxon rank-sum statistic as R's wilcox.test forms
// it: the tie-corrected standard deviation and the continuity-corrected deviate.
#pragma once

namespace torva {

// The standard deviation of the rank sum of m values among m + n, tieSum the sum of
// t^3 - t over the ties.
double RankSumSigma(double m, double n, double tieSum);

// (deviation - 1/2) / sigma for a positive deviation from the mean, (deviation + 1/2)
// / sigma for a negative one, 0 for none.
double ContinuityCorrectedZ(double deviation, double sigma);

}  // namespace torva
