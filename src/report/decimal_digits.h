// The magnitude of a double correctly rounded to 16 significant decimal digits: the
// form that the number text and the formatted fields are both built from.
#pragma once

#include <string>

namespace torva {

inline constexpr int kSignificantDigits = 16;

// |value| = d1.d2...d16 x 10^exponent, as decimal digits; zero has 16 zeros and
// exponent 0.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// The 16-digit form of |value|, rounded to nearest with exact ties to even. value must
// be finite.
DecimalDigits RoundToSixteenDigits(double value);

}  // namespace torva
