// From 1 to 1e14, x is m·2^e with m a 53-bit integer and −52 ≤ e ≤ −6, so that its
// tenths, 10·m·2^e, are the integer 10·m (57 bits) shifted right by −e, with the bits
// shifted out as the exact rest: whether it lies above, below or at a half tells where
// to round, a half to the even tenth. Below 1, and from 1e14 on, std::to_chars with a
// precision (as exact as printf, and slower) writes the text.
#include "export/one_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace torva {

char* OneDecimalText(char* first, double x) {
  char* const last = first + kOneDecimalTextSize;
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 1 && magnitude < 1e14)) return std::to_chars(first, last, x, std::chars_format::fixed, 1).ptr;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int exponent = static_cast<int>(bits >> 52) - 1075;  // of the integer mantissa
  const std::uint64_t tenfold = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) * 10;
  const int shift = -exponent;  // 6 to 52: x lies between 1 and 2^47
  std::uint64_t n = tenfold >> shift;
  const std::uint64_t rest = tenfold & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && n % 2 != 0)) ++n;
  if (std::signbit(x)) *first++ = '-';
  first = std::to_chars(first, last, n / 10).ptr;
  *first++ = '.';
  *first++ = static_cast<char>('0' + n % 10);
  return first;
}

}  // namespace torva
