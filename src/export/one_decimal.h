// A number rounded to one decimal as printf's "%.1f" writes it, for the many
// coordinates of the page's charts.
#pragma once

namespace torva {

// The room OneDecimalText takes at most.
inline constexpr int kOneDecimalTextSize = 320;

// Writes x at first as printf's "%.1f" writes it: the exact value of the double
// rounded to tenths, half to even, with a sign when negative ("-0.0" included).
// Returns the end of the text.
char* OneDecimalText(char* first, double x);

}  // namespace torva
