// A number rounded to one decimal as printf's "%.1f" writes it, for the many
// coordinates of the page's charts.
#pragma once

#include <bit>
#include <cstdint>

namespace torva {

// The room OneDecimalText takes at most.
inline constexpr int kOneDecimalTextSize = 320;

// The largest magnitude whose tenths RoundedTenths gives.
inline constexpr double kRoundedTenthsBelow = 1e14;

// The exact value of |x| in tenths, rounded to an integer half to even, for |x| below
// kRoundedTenthsBelow. From 2^-5 on, |x| is m·2^e with m a 53-bit integer and
// −57 ≤ e ≤ −6, so that its tenths, 10·m·2^e, are the integer 10·m (57 bits) shifted
// right by −e, with the bits shifted out as the exact rest: whether it lies above,
// below or at a half tells where to round, a half to the even tenth. Below 2^-5 the
// tenths are less than a half and round to 0.
inline std::uint64_t RoundedTenths(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
  if (bits < std::bit_cast<std::uint64_t>(0x1p-5)) return 0;
  const int shift = 1075 - static_cast<int>(bits >> 52);  // 6 to 57
  const std::uint64_t tenfold = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) * 10;
  std::uint64_t n = tenfold >> shift;
  const std::uint64_t rest = tenfold & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && n % 2 != 0)) ++n;
  return n;
}

// Writes x at first as printf's "%.1f" writes it: the exact value of the double
// rounded to tenths, half to even, with a sign when negative ("-0.0" included).
// Returns the end of the text.
char* OneDecimalText(char* first, double x);

}  // namespace torva
