// Number text: the sign position, then the 16-digit form written plainly from 0.1 up
// to 10^16 and in exponent form ("5E-002", "1.5E+016") outside that range.
#include "report/number_text.h"

#include <cmath>
#include <cstdlib>

#include "report/decimal_digits.h"

namespace torva {
namespace {

// "E-002", "E+016": the exponent's sign and exactly three digits.
std::string ExponentText(int exponent) {
  const int size = std::abs(exponent);
  std::string text = exponent < 0 ? "E-" : "E+";
  text += static_cast<char>('0' + size / 100);
  text += static_cast<char>('0' + size / 10 % 10);
  text += static_cast<char>('0' + size % 10);
  return text;
}

// The magnitude alone: "25", "1.5", ".5", "5E-002". Which form applies is judged from
// the rounded digits. A value that is not a number of any size cannot be written with
// digits and is named instead.
std::string MagnitudeText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return "INF";
  const DecimalDigits decimal = RoundToSixteenDigits(value);
  if (decimal.digits[0] == '0') return "0";
  const std::string significant =
      decimal.digits.substr(0, decimal.digits.find_last_not_of('0') + 1);
  const int exponent = decimal.exponent;
  if (exponent < -1 || exponent >= kSignificantDigits) {
    std::string text = significant.substr(0, 1);
    if (significant.size() > 1) text += "." + significant.substr(1);
    return text + ExponentText(exponent);
  }
  if (exponent == -1) return "." + significant;
  const std::size_t integerDigits = exponent + 1;
  if (significant.size() <= integerDigits) {
    return significant + std::string(integerDigits - significant.size(), '0');
  }
  return significant.substr(0, integerDigits) + "." + significant.substr(integerDigits);
}

}  // namespace

std::string NumberText(double value) { return SignedNumberText(value) + " "; }

// Zero, -0 included, takes the blank of a positive value.
std::string SignedNumberText(double value) {
  return (value < 0 ? "-" : " ") + MagnitudeText(value);
}

std::string CompanionNumberText(double value) {
  return (value < 0 ? "-" : "") + MagnitudeText(value);
}

}  // namespace torva
