// Number text: the sign position, then the 16-digit form written plainly from 0.1 up
// to 10^16 and in exponent form ("5E-002", "1.5E+016") outside that range.
#include "report/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Ranks and counts are mostly below 1000: their digits are written by fixed-size
// copies, without a branch on how many there are.
constexpr std::int64_t kShortWhole = 1000;

char* WriteWholeOrHalf(char* at, double magnitude) {
  const auto whole = static_cast<std::int64_t>(magnitude);
  const bool half = magnitude != static_cast<double>(whole);
  if (whole < kShortWhole) {
    const auto w = static_cast<int>(whole);
    const char digits[6] = {static_cast<char>('0' + w / 100), static_cast<char>('0' + w / 10 % 10),
                            static_cast<char>('0' + w % 10)};
    // ".5" alone has no digit in front; 0 is "0".
    const int count = half && w == 0 ? 0 : 1 + (w >= 10) + (w >= 100);
    std::memcpy(at, digits + 3 - count, 3);
    at += count;
  } else {
    at = std::to_chars(at, at + 16, whole).ptr;
  }
  std::memcpy(at, ".5", 2);
  return at + (half ? 2 : 0);
}

// How many of the 16 digits remain once trailing zeros are dropped; the first digit
// is not 0. Each digit byte is compared with '0' eight at a time.
int SignificantCount(const DecimalDigits& decimal) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  std::uint64_t words[2];
  std::memcpy(words, decimal.digits.data(), sizeof words);
  int count = 0;
  for (int w = 0; w < 2; ++w) {
    // High bit of each byte set where the digit is not '0' (bytes in memory order).
    const std::uint64_t x = words[w] ^ kZeros;
    const std::uint64_t nonZero = (((x & kLow7) + kLow7) | x) & ~kLow7;
    std::uint64_t inOrder = nonZero;
    if constexpr (std::endian::native == std::endian::big) inOrder = __builtin_bswap64(nonZero);
    if (inOrder != 0) count = 8 * w + (std::bit_width(inOrder) + 7) / 8;
  }
  return count;
}

// The digits of an exponent from -1 to 15: the integer digits, and the point with the
// rest when any are left. Copies of fixed size write them; what lies past the end is
// scratch within the room.
char* WritePlain(char* at, const DecimalDigits& decimal, int significant) {
  char digits[2 * kSignificantDigits] = {};
  std::memcpy(digits, decimal.digits.data(), kSignificantDigits);
  const int integerDigits = decimal.exponent + 1;
  std::memcpy(at, digits, kSignificantDigits);
  at[integerDigits] = '.';
  std::memcpy(at + integerDigits + 1, digits + integerDigits, kSignificantDigits);
  const bool fraction = significant > integerDigits;
  return at + (fraction ? significant + 1 : integerDigits);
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
  const int size = SignificantCount(decimal);
  const int exponent = decimal.exponent;
  if (exponent >= -1 && exponent < kSignificantDigits) return WritePlain(at, decimal, size);
  const std::string_view significant = digits.substr(0, size);
  *at++ = significant[0];
  if (significant.size() > 1) {
    *at++ = '.';
    at = WriteText(at, significant.substr(1));
  }
  return WriteExponent(at, exponent);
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
