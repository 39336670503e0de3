// The tenths n nearest to x are first taken from x·10 rounded, which may be one off
// when the product rounds over a half; fma then gives x·10 − n exactly (both are
// multiples of x's last place, which from 1 on is at least 2^-52, and the difference
// is below 1), which tells whether to step and where a half lies, to be rounded to the
// even tenth. Below 1 that does not hold, nor from 1e14 on, where tenths near 2^53 may
// not be doubles: std::to_chars with a precision (as exact as printf, and slower)
// writes those texts.
#include "export/one_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace torva {

char* OneDecimalText(char* first, double x) {
  char* const last = first + kOneDecimalTextSize;
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 1 && magnitude < 1e14)) return std::to_chars(first, last, x, std::chars_format::fixed, 1).ptr;
  const double tenths = std::nearbyint(magnitude * 10);
  const double rest = std::fma(magnitude, 10.0, -tenths);
  auto n = static_cast<std::uint64_t>(tenths);
  const bool odd = n % 2 != 0;
  if (rest > 0.5 || (rest == 0.5 && odd)) ++n;
  if (rest < -0.5 || (rest == -0.5 && odd)) --n;
  if (std::signbit(x)) *first++ = '-';
  first = std::to_chars(first, last, n / 10).ptr;
  *first++ = '.';
  *first++ = static_cast<char>('0' + n % 10);
  return first;
}

}  // namespace torva
