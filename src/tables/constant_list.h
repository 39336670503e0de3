// The critical-value tables of every test: one list of 1,526 constants kept as their published
// texts, made doubles when the program is compiled, and read through one accessor per table.
#pragma once

#include <string_view>

namespace torva {

// Positions 0 to 383 hold the squared-ranks tables, 384 to 388 the two-sided normal
// deviates, 389 to 548 the Kolmogorov-Smirnov table, 549 to 1388 the Mann-Whitney
// grids, 1389 to 1450 the exact Kruskal-Wallis values and 1451 to 1525 the chi-square
// table. Each text is a decimal number of digits and at most one point; it converts to
// the double nearest its value (digits / 10^decimals, both exact in a double, in one
// correctly rounded division). The values are the tests' constants as published and
// are read, not recomputed; the notes below say how they relate to the distributions.
inline constexpr int kConstantCount = 1526;

// The confidence levels of the tables, highest first.
enum class Level { k999, k99, k95, k90, k80 };  // 99.9, 99, 95, 90 and 80 %

// The six squared-ranks tables: upper 0.995, 0.95 and 0.90 quantiles, lower 0.10, 0.05
// and 0.005 quantiles.
enum SquaredRanksTable { q995, q95, q90, q10, q05, q005 };

// Every accessor returns NaN outside the range of arguments it gives: no statistic is
// beyond NaN, so a class routine handed one reaches no level. The accessors are pure
// look-ups and cost nothing to speak of.

// SquaredRanksQuantile: the exact quantile w_p of T, the sum of the squared ranks of n
// values drawn without ties from the ranks 1 to n + m (Conover, Practical
// Nonparametric Statistics, 3rd ed., 1999, sec. 5.3), in the sense P(T < w_p) <= p and
// P(T > w_p) <= 1 - p; n and m each 3 to 10. Every cell keeps that definition but two,
// one unit inside it: q995 at n = 9, m = 10 is 1798 (P(T > 1798) = 0.0050012, so the
// definition gives 1799) and q005 at n = 10, m = 9 is 672 (671), its mirror. Each
// upper table mirrors a lower one: q995(n, m) + q005(m, n) = q95(n, m) + q05(m, n) =
// q90(n, m) + q10(m, n) = N (N + 1) (2N + 1) / 6, N = n + m.
double SquaredRanksQuantile(SquaredRanksTable table, int n, int m);

// TwoSidedDeviate: the standard normal deviate of the two-sided level: 3.2905, 2.5758,
// 1.9600, 1.6449, 1.2816 for 99.9, 99, 95, 90 and 80 %, the quantiles 1 - alpha / 2
// rounded to four decimals.
double TwoSidedDeviate(Level level);

// SmirnovCritical: the critical value of n Dmax for two groups of n values each, n = 3
// to 40, at 99, 95, 90 or 80 %: one less than the smallest n Dmax whose exact two-sided
// null probability is at most 1, 5, 10 or 20 %, or n where no n Dmax reaches the level
// (n = 3 and 4 at 99 %, n = 3 at 95 %). n Dmax strictly above the entry is
// significant, with an exact size of at most the level.
double SmirnovCritical(int n, Level level);

// MannWhitneyCritical: the Mann-Whitney critical value of the smaller U for groups of
// s <= l values, 1 <= s <= l <= 20, at 99, 95, 90 or 80 %: U is significant when
// strictly below it, and an entry of 0 makes the level unreachable. The entry is the
// largest u with P(U <= u) <= alpha / 2 (0.005, 0.025, 0.05, 0.10), or 0 where there
// is none, except in nine cells one or two off that rule (at 99 %: (5, 7) 2, (5, 8) 3,
// (8, 8) 8, (13, 19) 56; at 95 %: (4, 20) 13, (14, 17) 67; at 90 %: (2, 14) 2, (3, 9)
// 3; at 80 %: (2, 14) 4). With the strict comparison P(U < entry) <= alpha / 2 in every
// cell, these nine included.
double MannWhitneyCritical(int s, int l, Level level);

// KruskalWallisExactCritical: the exact Kruskal-Wallis value of H for three groups of
// the sizes largest >= middle >= smallest, largest 3 to 5, middle 2 to largest,
// smallest 1 to middle, at 95 or 90 % (the 5 % and 10 % values); three groups of two
// are the test's own two constants, not in the list. Each value is one the exact null
// distribution of untied H takes, rounded to four decimals. The test's strict
// H > value holds for the tabled H itself where the rounding went down, and some
// values lie in the bulk: so for untied ranks the exact chance that H reaches the 95 %
// class is above 5 % in six patterns ((3, 2, 1) and (3, 3, 1) 0.10, H = 30 / 7 and
// 32 / 7 being above the stored 4.2857 and 4.5714; (3, 3, 3) 0.071; (4, 2, 1) 0.057;
// (4, 4, 4) 0.055; (5, 3, 1) 0.052), and the chance of the 90 % class above 10 % in
// four ((3, 2, 1) 0.133, (5, 2, 2) 0.122, (5, 3, 3) 0.109, (4, 3, 2) 0.102).
double KruskalWallisExactCritical(int largest, int middle, int smallest, Level level);

// ChiSquareCritical: the chi-square critical value of df = 2 to 14 degrees of freedom
// at 99.9, 99, 95, 90 or 80 %, the upper quantile with two decimals; every entry is the
// quantile rounded to the nearest hundredth but four, one hundredth off: at 99.9 %
// df 4 18.46 and df 13 34.52 (quantiles 18.4668, 34.5282), at 95 % df 3 7.82 and df 9
// 16.91 (7.8147, 16.9190).
double ChiSquareCritical(int df, Level level);

// ConstantText: the text of the constant at a position, 0 to kConstantCount - 1; empty
// outside.
std::string_view ConstantText(int position);

}  // namespace torva
