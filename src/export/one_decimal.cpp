// From 2^-5 to 1e14, x is m·2^e with m a 53-bit integer and −57 ≤ e ≤ −6, so that its
// tenths, 10·m·2^e, are the integer 10·m (57 bits) shifted right by −e, with the bits
// shifted out as the exact rest: whether it lies above, below or at a half tells where
// to round, a half to the even tenth. Below 2^-5 the tenths are less than a half and
// round to 0. From 1e14 on, std::to_chars with a precision (as exact as printf, and
// slower) writes the text.
#include "export/one_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace torva {

std::uint64_t RoundedTenths(double x) {
  const double magnitude = std::fabs(x);
  if (magnitude < 0x1p-5) return 0;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int exponent = static_cast<int>(bits >> 52) - 1075;  // of the integer mantissa
  const std::uint64_t tenfold = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) * 10;
  const int shift = -exponent;  // 6 to 57: x lies between 2^-5 and 2^47
  std::uint64_t n = tenfold >> shift;
  const std::uint64_t rest = tenfold & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && n % 2 != 0)) ++n;
  return n;
}

char* OneDecimalText(char* first, double x) {
  char* const last = first + kOneDecimalTextSize;
  if (!(std::fabs(x) < kRoundedTenthsBelow)) return std::to_chars(first, last, x, std::chars_format::fixed, 1).ptr;
  const std::uint64_t n = RoundedTenths(x);
  if (std::signbit(x)) *first++ = '-';
  first = std::to_chars(first, last, n / 10).ptr;
  *first++ = '.';
  *first++ = static_cast<char>('0' + n % 10);
  return first;
}

}  // namespace torva
