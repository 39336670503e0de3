// 16 significant digits by std::to_chars in scientific form with 15 decimals, which
// rounds the exact binary value correctly (ties to even), as C's "%.15e" does but
// without its multiple-precision arithmetic; the digits are then read off its text.
#include "report/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace torva {

DecimalDigits RoundToSixteenDigits(double value) {
  // "d.ddddddddddddddde+xx": the first digit, the point, 15 digits, "e", the sign and
  // two or three exponent digits.
  constexpr int kExponentSign = kSignificantDigits + 2;
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                  std::chars_format::scientific, kSignificantDigits - 1)
                        .ptr;
  DecimalDigits result;
  result.digits[0] = text[0];
  std::copy(text + 2, text + 1 + kSignificantDigits, result.digits.begin() + 1);
  for (const char* at = text + kExponentSign + 1; at < end; ++at) {
    result.exponent = result.exponent * 10 + (*at - '0');
  }
  if (text[kExponentSign] == '-') result.exponent = -result.exponent;
  return result;
}

}  // namespace torva
