// Number text: the sign position, then the 16-digit form written plainly from 0.1 up
// to 10^16 and in exponent form ("5E-002", "1.5E+016") outside that range.
#include "report/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report/decimal_digits.h"

namespace torva {
namespace {

// Writes "E-002", "E+016": the exponent's sign and exactly three digits.
char* WriteExponent(char* at, int exponent) {
  const int size = std::abs(exponent);
  *at++ = 'E';
  *at++ = exponent < 0 ? '-' : '+';
  *at++ = static_cast<char>('0' + size / 100);
  *at++ = static_cast<char>('0' + size / 10 % 10);
  *at++ = static_cast<char>('0' + size % 10);
  return at;
}

char* WriteText(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// Whole numbers and halves below 10^15 (ranks, counts, entry numbers) keep all their
// digits within the 16, so their text is the integer part and ".5" for a half:
// "12", "12.5", ".5", "0".
constexpr double kWholeOrHalfBelow = 1e15;

bool IsWholeOrHalf(double magnitude) {
  if (!(magnitude < kWholeOrHalfBelow)) return false;
  const double twice = magnitude * 2;
  return twice == static_cast<double>(static_cast<std::int64_t>(twice));
}

char* WriteWholeOrHalf(char* at, double magnitude) {
  const auto whole = static_cast<std::int64_t>(magnitude);
  if (whole > 0 || magnitude == 0) at = std::to_chars(at, at + 16, whole).ptr;
  if (magnitude != static_cast<double>(whole)) at = WriteText(at, ".5");
  return at;
}

// Writes the magnitude alone: "25", "1.5", ".5", "5E-002". Which form applies is
// judged from the rounded digits. A value that is not a number of any size cannot be
// written with digits and is named instead.
char* WriteMagnitude(char* at, double value) {
  if (std::isnan(value)) return WriteText(at, "NAN");
  if (std::isinf(value)) return WriteText(at, "INF");
  if (IsWholeOrHalf(std::fabs(value))) return WriteWholeOrHalf(at, std::fabs(value));
  const DecimalDigits decimal = RoundToSixteenDigits(value);
  const std::string_view digits = decimal.Digits();
  if (digits[0] == '0') return WriteText(at, "0");
  std::size_t size = digits.size();
  while (digits[size - 1] == '0') --size;  // the first digit is not 0
  const std::string_view significant = digits.substr(0, size);
  const int exponent = decimal.exponent;
  if (exponent < -1 || exponent >= kSignificantDigits) {
    *at++ = significant[0];
    if (significant.size() > 1) {
      *at++ = '.';
      at = WriteText(at, significant.substr(1));
    }
    return WriteExponent(at, exponent);
  }
  if (exponent == -1) {
    *at++ = '.';
    return WriteText(at, significant);
  }
  const std::size_t integerDigits = exponent + 1;
  if (significant.size() <= integerDigits) {
    at = WriteText(at, significant);
    return std::fill_n(at, integerDigits - significant.size(), '0');
  }
  at = WriteText(at, significant.substr(0, integerDigits));
  *at++ = '.';
  return WriteText(at, significant.substr(integerDigits));
}

// Writes the sign position, blank or "-" (zero, -0 included, takes the blank), when
// asked for, then the magnitude.
char* WriteSigned(char* at, double value, bool signBlank) {
  if (value < 0) {
    *at++ = '-';
  } else if (signBlank) {
    *at++ = ' ';
  }
  return WriteMagnitude(at, value);
}

std::string Signed(double value, bool signBlank) {
  char number[kNumberTextRoom];
  return std::string(number, WriteSigned(number, value, signBlank));
}

}  // namespace

std::string NumberText(double value) { return Signed(value, true) + " "; }

std::string SignedNumberText(double value) { return Signed(value, true); }

std::string CompanionNumberText(double value) { return Signed(value, false); }

char* WriteCompanionNumberText(char* at, double value) { return WriteSigned(at, value, false); }

}  // namespace torva
