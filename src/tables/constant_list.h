// The critical-value tables of every test: one ordered list of 1,526 constants, kept as
// the texts they were published with and converted to doubles once, when the program
// is compiled; read through one accessor per table.
#pragma once

#include <string_view>

namespace torva {

inline constexpr int kConstantCount = 1526;

// The confidence levels of the tables, highest first.
enum class Level { k999, k99, k95, k90, k80 };  // 99.9, 99, 95, 90 and 80 %

// The six squared-ranks tables: upper 0.995, 0.95 and 0.90 quantiles, lower 0.10, 0.05
// and 0.005 quantiles.
enum SquaredRanksTable { q995, q95, q90, q10, q05, q005 };

// Every accessor returns NaN outside the range of arguments it gives: no statistic is
// beyond NaN, so a class routine handed one reaches no level.

// The exact quantile w_p of the sum of the squared ranks of n values drawn from the
// ranks 1 to n + m; n and m each 3 to 10.
double SquaredRanksQuantile(SquaredRanksTable table, int n, int m);

// The standard normal deviate of the two-sided level: 3.2905, 2.5758, 1.9600, 1.6449,
// 1.2816 for 99.9, 99, 95, 90 and 80 %.
double TwoSidedDeviate(Level level);

// The critical value of n Dmax for two groups of n values each, n = 3 to 40, at 99, 95,
// 90 or 80 %.
double SmirnovCritical(int n, Level level);

// The Mann-Whitney critical value of the smaller U for groups of s <= l values,
// 1 <= s <= l <= 20, at 99, 95, 90 or 80 %: U is significant when strictly below it.
double MannWhitneyCritical(int s, int l, Level level);

// The exact Kruskal-Wallis critical value of H for three groups of the sizes largest >=
// middle >= smallest, largest 3 to 5, middle 2 to largest, smallest 1 to middle, at 95
// or 90 % (the 5 % and 10 % values).
double KruskalWallisExactCritical(int largest, int middle, int smallest, Level level);

// The chi-square critical value of df = 2 to 14 degrees of freedom at 99.9, 99, 95, 90
// or 80 %, with two decimals.
double ChiSquareCritical(int df, Level level);

// The text of the constant at a position, 0 to kConstantCount - 1; empty outside.
std::string_view ConstantText(int position);

}  // namespace torva
