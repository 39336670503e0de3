// The statistics of the tests of three or more groups from their group sums: the
// Kruskal-Wallis H, the squared-ranks T2 and the Van der Waerden T1.
#pragma once

#include <optional>
#include <span>

namespace torva {

// In each routine sums[j] and sizes[j], j = 0..k-1, are the sum of the scores and the
// number of valid values of group j + 1; N is the number of valid values of all groups.
// sums and sizes have the same length k >= 2, every size is >= 1 and they add up to N.
// Sums and quotients are formed in group order, x^2 as x x, as written, so that the
// statistics come out bit for bit as the reports print them. Under the hypothesis that
// all groups come from one distribution each statistic is approximately chi-square
// with k - 1 degrees of freedom (ChiSquareUpperP), exactly distributed as
// KSampleExactP enumerates.

// KruskalWallisH: H = 12 sum(R_j^2 / n_j) / ((N + 1) N) - 3 (N + 1) from the rank sums
// R_j of midranks, divided by C = 1 - tieSum / ((N^2 - 1) N) when tieSum, the sum of
// t^3 - t over the ties, is above 0 (Kruskal and Wallis, "Use of ranks in one-criterion
// variance analysis", JASA 47, 1952, 583-621; Conover, Practical Nonparametric
// Statistics, 3rd ed., 1999, sec. 5.2). A tieSum of 0 or below, or NaN, leaves H
// uncorrected. N >= 2. None when C is not above 0: all values equal. H can come out a
// rounding error below 0 when all groups have the same mean rank.
std::optional<double> KruskalWallisH(std::span<const double> sums, std::span<const int> sizes, int N,
                                     double tieSum);

// SquaredRanksT2: the k-group squared-ranks test for equal dispersion (Conover,
// Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.3), from the sums S_j of
// the squared midranks of the absolute deviations from the group means. With
// A = sum(S_j^2 / n_j) and m = (2N + 1)(N + 1) / 6, the mean square rank of untied
// deviations, T2 = 30 (A - N m^2) / (N m (8N + 11)) when tieSum, the deviations' sum of
// t^3 - t, is exactly 0 (sr4 is then not read); else T2 = (N - 1)(A - B) / (sr4 - B)
// with B = N mean(S)^2, mean(S) = sum(S_j) / N, and sr4 the sum of the fourth powers
// of the ranks. The two agree for untied ranks, where sr4 - B = (N - 1) N m (8N + 11)
// / 30. None when sr4 - B is not above 0: all ranks equal.
std::optional<double> SquaredRanksT2(std::span<const double> sums, std::span<const int> sizes, int N,
                                     double sr4, double tieSum);

// VanDerWaerdenT1: T1 = sum(n_j mean_j^2) / S2 from the sums of the normal scores
// (van der Waerden 1952, "Order tests for the two-sample problem and their power",
// Indagationes Mathematicae 14, 453-458; Conover, sec. 5.10), mean_j = sum_j / n_j,
// S2 the variance of all N scores A_i, sum(A_i^2) / (N - 1) as the test forms it (the
// scores' mean being 0). S2 must be above 0: S2 = 0 gives an infinite or NaN T1.
double VanDerWaerdenT1(std::span<const double> sums, std::span<const int> sizes, double S2);

}  // namespace torva
