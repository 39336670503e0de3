// Number text: the sign position, then the 16-digit form written plainly from 0.1 up
// to 10^16 and in exponent form ("5E-002", "1.5E+016") outside that range.
#include "report/number_text.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "report/decimal_digits.h"

namespace torva {
namespace {

// Appends "E-002", "E+016": the exponent's sign and exactly three digits.
void AppendExponent(std::string& text, int exponent) {
  const int size = std::abs(exponent);
  text += exponent < 0 ? "E-" : "E+";
  text += static_cast<char>('0' + size / 100);
  text += static_cast<char>('0' + size / 10 % 10);
  text += static_cast<char>('0' + size % 10);
}

// Appends the magnitude alone: "25", "1.5", ".5", "5E-002". Which form applies is
// judged from the rounded digits. A value that is not a number of any size cannot be
// written with digits and is named instead.
void AppendMagnitude(std::string& text, double value) {
  if (std::isnan(value)) {
    text += "NAN";
    return;
  }
  if (std::isinf(value)) {
    text += "INF";
    return;
  }
  const DecimalDigits decimal = RoundToSixteenDigits(value);
  const std::string_view digits = decimal.Digits();
  if (digits[0] == '0') {
    text += '0';
    return;
  }
  const std::string_view significant = digits.substr(0, digits.find_last_not_of('0') + 1);
  const int exponent = decimal.exponent;
  if (exponent < -1 || exponent >= kSignificantDigits) {
    text += significant[0];
    if (significant.size() > 1) {
      text += '.';
      text += significant.substr(1);
    }
    AppendExponent(text, exponent);
  } else if (exponent == -1) {
    text += '.';
    text += significant;
  } else if (const std::size_t integerDigits = exponent + 1; significant.size() <= integerDigits) {
    text += significant;
    text.append(integerDigits - significant.size(), '0');
  } else {
    text += significant.substr(0, integerDigits);
    text += '.';
    text += significant.substr(integerDigits);
  }
}

// The sign position, blank or "-" (zero, -0 included, takes the blank), when asked
// for, then the magnitude.
void AppendSigned(std::string& text, double value, bool signBlank) {
  if (value < 0) {
    text += '-';
  } else if (signBlank) {
    text += ' ';
  }
  AppendMagnitude(text, value);
}

std::string Signed(double value, bool signBlank) {
  std::string text;
  text.reserve(24);
  AppendSigned(text, value, signBlank);
  return text;
}

}  // namespace

std::string NumberText(double value) { return Signed(value, true) + " "; }

std::string SignedNumberText(double value) { return Signed(value, true); }

std::string CompanionNumberText(double value) { return Signed(value, false); }

void AppendCompanionNumberText(std::string& text, double value) { AppendSigned(text, value, false); }

}  // namespace torva
