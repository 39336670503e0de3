// The magnitude of a double correctly rounded to 16 significant decimal digits: the
// form that the number text and the formatted fields are both built from.
#pragma once

#include <array>
#include <string_view>

namespace torva {

inline constexpr int kSignificantDigits = 16;

// |value| = d1.d2...d16 x 10^exponent, as decimal digits; zero has 16 zeros and
// exponent 0. Held in place: the numbers of a companion file are many.
struct DecimalDigits {
  std::array<char, kSignificantDigits> digits{};
  int exponent = 0;

  std::string_view Digits() const { return {digits.data(), digits.size()}; }
};

// The 16-digit form of |value|, rounded to nearest with exact ties to even. value must
// be finite.
DecimalDigits RoundToSixteenDigits(double value);

}  // namespace torva
