// A number rounded to one decimal as printf's "%.1f" writes it, for the many
// coordinates of the page's charts.
#pragma once

#include <cstdint>

namespace torva {

// The room OneDecimalText takes at most.
inline constexpr int kOneDecimalTextSize = 320;

// The largest magnitude whose tenths RoundedTenths gives.
inline constexpr double kRoundedTenthsBelow = 1e14;

// The exact value of |x| in tenths, rounded to an integer half to even, for |x| below
// kRoundedTenthsBelow.
std::uint64_t RoundedTenths(double x);

// Writes x at first as printf's "%.1f" writes it: the exact value of the double
// rounded to tenths, half to even, with a sign when negative ("-0.0" included).
// Returns the end of the text.
char* OneDecimalText(char* first, double x);

}  // namespace torva
