// The statistics of the tests of three or more groups from their group sums: the
// Kruskal-Wallis H, the squared-ranks T2 and the Van der Waerden T1.
#pragma once

#include <optional>
#include <span>

namespace torva {

// In each routine sums[j] and sizes[j], j = 0..k-1, are the sum of the scores and the
// number of valid values of group j + 1; N is the number of valid values of all groups.
// Sums and quotients are formed in group order, as written.

// KruskalWallisH: H = 12 sum(R_j^2 / n_j) / ((N + 1) N) - 3 (N + 1) from the rank sums
// R_j of midranks, divided by C = 1 - tieSum / ((N^2 - 1) N) when tieSum, the sum of
// t^3 - t over the ties, is above 0 (Kruskal and Wallis, JASA 47, 1952, 583-621).
// None when C is not above 0: all values equal.
std::optional<double> KruskalWallisH(std::span<const double> sums, std::span<const int> sizes, int N,
                                     double tieSum);

// SquaredRanksT2: with A = sum(S_j^2 / n_j) from the sums S_j of squared deviation
// ranks and m = (2N + 1)(N + 1) / 6, T2 = 30 (A - N m^2) / (N m (8N + 11)) when the
// deviations are untied (tieSum 0); else T2 = (N - 1)(A - B) / (sr4 - B) with
// B = N mean(S)^2 and sr4 the sum of the fourth powers of the ranks (Conover,
// Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.3). None when sr4 - B is
// not above 0: all ranks equal.
std::optional<double> SquaredRanksT2(std::span<const double> sums, std::span<const int> sizes, int N,
                                     double sr4, double tieSum);

// VanDerWaerdenT1: T1 = sum(n_j mean_j^2) / S2 from the sums of the normal scores,
// mean_j = sum_j / n_j, S2 the variance of all scores (Conover, sec. 5.10). S2 above 0.
double VanDerWaerdenT1(std::span<const double> sums, std::span<const int> sizes, double S2);

}  // namespace torva
