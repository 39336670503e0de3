// Number text: the sign position, then the 16-digit form written plainly from 0.1 up
// to 10^16 and in exponent form ("5E-002", "1.5E+016") outside that range.
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/decimal_digits.h"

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

// True for such a magnitude, with twice the magnitude (exact) in halves.
bool IsWholeOrHalf(double magnitude, std::int64_t& halves) {
  if (!(magnitude < kWholeOrHalfBelow)) return false;
  const double twice = magnitude * 2;
  halves = static_cast<std::int64_t>(twice);
  return twice == static_cast<double>(halves);
}

// Ranks and counts are mostly below 1000: the text of every whole number and half
// below it comes from a table indexed by halves, each entry copied whole and kept as
// far as its count.
constexpr std::int64_t kShortHalves = 2000;

struct ShortText {
  std::array<char, 7> text{};
  char count = 0;
};

constexpr std::array<ShortText, kShortHalves> ShortTexts() {
  std::array<ShortText, kShortHalves> texts{};
  for (int halves = 0; halves < kShortHalves; ++halves) {
    ShortText& entry = texts[halves];
    const int whole = halves / 2;
    const bool half = halves % 2 != 0;
    // ".5" alone has no digit in front; 0 is "0".
    const int digits = half && whole == 0 ? 0 : 1 + (whole >= 10) + (whole >= 100);
    for (int i = digits - 1, rest = whole; i >= 0; --i, rest /= 10) {
      entry.text[i] = static_cast<char>('0' + rest % 10);
    }
    entry.count = static_cast<char>(digits);
    if (half) {
      entry.text[entry.count++] = '.';
      entry.text[entry.count++] = '5';
    }
  }
  return texts;
}
constexpr std::array<ShortText, kShortHalves> kShortTexts = ShortTexts();

char* WriteWholeOrHalf(char* at, std::int64_t halves) {
  if (halves < kShortHalves) {
    const ShortText& entry = kShortTexts[halves];
    std::memcpy(at, entry.text.data(), entry.text.size());
    return at + entry.count;
  }
  at = std::to_chars(at, at + 16, halves / 2).ptr;
  std::memcpy(at, ".5", 2);
  return at + (halves % 2 != 0 ? 2 : 0);
}

// How many of the 16 digits remain once trailing zeros are dropped; the first digit
// is not 0. A digit xor '0' is zero only for the digit 0, so the last digit that
// counts is the highest byte that is not zero, eight digits at a time in memory order.
int SignificantCount(const DecimalDigits& decimal) {
  std::uint64_t words[2];
  std::memcpy(words, decimal.digits.data(), sizeof words);
  for (std::uint64_t& word : words) {
    word ^= 0x3030303030303030;
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  }
  if (words[1] != 0) return 8 + (std::bit_width(words[1]) + 7) / 8;
  return (std::bit_width(words[0]) + 7) / 8;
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
  // Ranks and counts first: no value that is not a number passes for a whole one.
  std::int64_t halves = 0;
  if (IsWholeOrHalf(std::fabs(value), halves)) return WriteWholeOrHalf(at, halves);
  if (std::isnan(value)) return WriteText(at, "NAN");
  if (std::isinf(value)) return WriteText(at, "INF");
  // Zero is whole: the first of the digits here is not 0.
  const DecimalDigits decimal = RoundToSixteenDigits(value);
  const std::string_view digits = decimal.Digits();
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
// asked for, then the magnitude. The signs of deviations follow no pattern either: a
// sign character is always written and kept only when it counts.
char* WriteSigned(char* at, double value, bool signBlank) {
  const bool negative = value < 0;
  *at = negative ? '-' : ' ';
  return WriteMagnitude(at + static_cast<int>(negative | signBlank), value);
}

}  // namespace

void AppendSignedNumberText(std::string& text, double value) {
  char number[kNumberTextRoom];
  text.append(number, WriteSigned(number, value, true));
}

void AppendNumberText(std::string& text, double value) {
  AppendSignedNumberText(text, value);
  text += ' ';
}

std::string NumberText(double value) {
  std::string text;
  AppendNumberText(text, value);
  return text;
}

std::string CompanionNumberText(double value) {
  char number[kNumberTextRoom];
  return std::string(number, WriteSigned(number, value, false));
}

char* WriteCompanionNumberText(char* at, double value) { return WriteSigned(at, value, false); }

}  // namespace torva
