// 16 significant digits by the C library's "%.15e" conversion, which rounds the exact
// binary value correctly (ties to even); the digits are then read off its text.
#include "report/decimal_digits.h"

#include <cmath>
#include <cstdio>

namespace torva {

DecimalDigits RoundToSixteenDigits(double value) {
  // "d.ddddddddddddddde+xx": the first digit, the point, 15 digits, "e", the sign and
  // two or three exponent digits.
  constexpr int kExponentSign = kSignificantDigits + 2;
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.15e", std::fabs(value));
  DecimalDigits result;
  result.digits.assign(1, text[0]);
  result.digits.append(text + 2, kSignificantDigits - 1);
  for (int at = kExponentSign + 1; at < length; ++at) {
    result.exponent = result.exponent * 10 + (text[at] - '0');
  }
  if (text[kExponentSign] == '-') result.exponent = -result.exponent;
  return result;
}

}  // namespace torva
