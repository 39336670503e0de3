// The critical-value tables of every test: one ordered list of 1,526 constants held
// as text, and the reader that converts one of them from its fixed position.
#pragma once

namespace torva {

inline constexpr int kSquaredRanksTables = 0;    // q995, q95, q90, q10, q05, q005: 6 x 64
inline constexpr int kTwoSidedDeviates = 384;    // 3.2905, 2.5758, 1.9600, 1.6449, 1.2816
inline constexpr int kSmirnovTable = 389;        // 4 levels x 40 sizes
inline constexpr int kMannWhitneyGridA = 549;    // 99 % and 95 %, 20 x 21
inline constexpr int kMannWhitneyGridB = 969;    // 90 % and 80 %, 20 x 21
inline constexpr int kKruskalWallisExact = 1389; // 28 pairs (5 %, 10 %), 6 unused
inline constexpr int kChiSquareTable = 1451;     // 5 levels x 15 group counts
inline constexpr int kConstantCount = 1526;

// The constant at a position (0 to kConstantCount - 1), converted from its text.
double Constant(int position);

}  // namespace torva
