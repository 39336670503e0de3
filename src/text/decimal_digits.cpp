// 16 significant digits of a double, correctly rounded with exact ties to even.
//
// Exact integer scaling: |value| = M 2^e with M a 53-bit integer, so |value| 10^s =
// M 5^s 2^(s + e) exactly. For the decimal exponent E of |value| (10^E <= |value| <
// 10^(E + 1)) and s = 15 - E, the 16 digits are that product rounded to an integer,
// ties to even: M 5^s fits 128 bits for s up to 32, and the shift by s + e leaves a
// quotient and a remainder that decide the rounding exactly. This covers every
// normal value from 10^-17 up to 10^16, the range of almost all numbers written, and 0.
// Outside it, std::to_chars in scientific form with 15 decimals rounds the exact
// binary value the same way (as C's "%.15e" does), and the digits are read off its text.
#include "text/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace torva {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kMaxScale = 32;  // 5^32 M < 2^128 for every 53-bit M
constexpr std::uint64_t kTen16 = 10000000000000000;

constexpr std::array<Wide, kMaxScale + 1> PowersOfFive() {
  std::array<Wide, kMaxScale + 1> powers{};
  powers[0] = 1;
  for (int s = 1; s <= kMaxScale; ++s) powers[s] = powers[s - 1] * 5;
  return powers;
}
constexpr std::array<Wide, kMaxScale + 1> kPowersOfFive = PowersOfFive();

// "00", "01", ..., "99": the digits are written two at a time.
constexpr std::array<char, 200> DigitPairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = DigitPairs();

void WriteFourDigits(std::uint32_t v, char* out) {
  std::copy_n(&kDigitPairs[2 * (v / 100)], 2, out);
  std::copy_n(&kDigitPairs[2 * (v % 100)], 2, out + 2);
}

void WriteEightDigits(std::uint32_t v, char* out) {
  WriteFourDigits(v / 10000, out);
  WriteFourDigits(v % 10000, out + 4);
}

// The 16 digits of q, which lies below 10^16.
void SetDigits(std::uint64_t q, DecimalDigits& result) {
  WriteEightDigits(static_cast<std::uint32_t>(q / 100000000), result.digits.data());
  WriteEightDigits(static_cast<std::uint32_t>(q % 100000000), result.digits.data() + 8);
}

// floor(M 2^e 10^s), and whether M 2^e 10^s rounds to nearest above it, ties to
// even. The bits shifted out decide: moved to the top of 128 bits, one half is the
// top bit alone.
struct Scaled {
  std::uint64_t quotient = 0;
  bool roundUp = false;
};

Scaled Scale(std::uint64_t M, int e, int s) {
  const Wide product = M * kPowersOfFive[s];
  const int shift = s + e;
  if (shift >= 0) return {static_cast<std::uint64_t>(product << shift), false};
  const int right = -shift;  // from 1 to 109 in the range covered
  const auto quotient = static_cast<std::uint64_t>(product >> right);
  const Wide rest = product << (128 - right);
  const Wide half = Wide{1} << 127;
  // Above or below one half is as likely as not: the tests are combined, not branched on.
  const bool roundUp = (rest > half) | ((rest == half) & (quotient % 2 == 1));
  return {quotient, roundUp};
}

// The digits by exact scaling; false when |value| lies outside the range it covers.
bool ScaledDigits(double magnitude, DecimalDigits& result) {
  if (magnitude == 0) {
    SetDigits(0, result);
    return true;
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;  // subnormal values
  const std::uint64_t M = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = biased - 1075;
  // floor(binary exponent x log10(2)) is E or E - 1.
  int E = ((biased - 1023) * 78913) >> 18;
  int s = 15 - E;
  if (s > kMaxScale || s < 0) return false;
  Scaled scaled = Scale(M, e, s);
  if (scaled.quotient >= kTen16) {
    if (s == 0) return false;
    ++E;
    --s;
    scaled = Scale(M, e, s);
  }
  std::uint64_t q = scaled.quotient + (scaled.roundUp ? 1 : 0);
  if (q == kTen16) {  // 9999999999999999.5 and up carries into the next power of ten
    q = kTen16 / 10;
    ++E;
  }
  SetDigits(q, result);
  result.exponent = E;
  return true;
}

// "d.ddddddddddddddde+xx": the first digit, the point, 15 digits, "e", the sign and
// two or three exponent digits.
DecimalDigits PrintedDigits(double magnitude) {
  constexpr int kExponentSign = kSignificantDigits + 2;
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, magnitude,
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

}  // namespace

DecimalDigits RoundToSixteenDigits(double value) {
  const double magnitude = std::fabs(value);
  DecimalDigits result;
  if (ScaledDigits(magnitude, result)) return result;
  return PrintedDigits(magnitude);
}

}  // namespace torva
