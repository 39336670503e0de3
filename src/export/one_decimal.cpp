// Below 1e14 the tenths are RoundedTenths'; from 1e14 on, std::to_chars with a
// precision (as exact as printf, and slower) writes the text.
#include "export/one_decimal.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace torva {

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

char* LongCoordinateText(char* first, double x) {
  char* const end = OneDecimalText(first, x);
  return std::string_view(first, end).ends_with(".0") ? end - 2 : end;
}

}  // namespace torva
