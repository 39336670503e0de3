// A number rounded to one decimal as printf's "%.1f" writes it, and in the short form
// of the many coordinates of the page's charts.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace torva {

// The room OneDecimalText takes at most.
inline constexpr int kOneDecimalTextSize = 320;

// The largest magnitude whose tenths RoundedTenths gives.
inline constexpr double kRoundedTenthsBelow = 1e14;

// The exact value of |x| in tenths, rounded to an integer half to even, for |x| below
// kRoundedTenthsBelow. From 2^-5 on, |x| is m·2^e with m a 53-bit integer and
// −57 ≤ e ≤ −6, so that its tenths, 10·m·2^e, are the integer 10·m (57 bits) shifted
// right by −e, with the bits shifted out as the exact rest: whether it lies above,
// below or at a half tells where to round, a half to the even tenth. Below 2^-5 the
// tenths are less than a half and round to 0.
inline std::uint64_t RoundedTenths(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
  if (bits < std::bit_cast<std::uint64_t>(0x1p-5)) return 0;
  const int shift = 1075 - static_cast<int>(bits >> 52);  // 6 to 57
  const std::uint64_t tenfold = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) * 10;
  const std::uint64_t n = tenfold >> shift;
  const std::uint64_t rest = tenfold & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  // Without a branch, which the rest, as good as random, would mispredict half the time.
  return n + (static_cast<std::uint64_t>(rest > half) | (static_cast<std::uint64_t>(rest == half) & (n & 1)));
}

// Writes x at first as printf's "%.1f" writes it: the exact value of the double
// rounded to tenths, half to even, with a sign when negative ("-0.0" included).
// Returns the end of the text.
char* OneDecimalText(char* first, double x);

// The two digits of each number 0 to 99, "00" to "99".
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The number of decimal digits of n (1 for 0): bit_width(n)·1233/4096, about
// bit_width(n)·log10(2) rounded down, is that number or one less, one less where n
// reaches 10 to its power. It is 0 only below 8, which the 0 in place of 10^0 counts
// as one digit, 0 included.
inline int DecimalDigits(std::uint32_t n) {
  static constexpr std::uint32_t kPowers[] = {0,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
  const int guess = (std::bit_width(n) * 1233) >> 12;
  return guess + (n >= kPowers[guess] ? 1 : 0);
}

// The magnitude below which CoordinateText takes its short way: the tenths fit in 32
// bits, whose divisions by 10 and 100 cost less than those of 64 bits.
inline constexpr double kShortCoordinateBelow = 1e8;

// CoordinateText from kShortCoordinateBelow on, and of infinities and NaN.
char* LongCoordinateText(char* first, double x);

// Writes x at first as OneDecimalText does, but without a trailing ".0" and without a
// sign on a zero; room for kOneDecimalTextSize characters. Returns the end of the text.
// Below kShortCoordinateBelow the whole part of the tenths goes backwards from its end,
// known from its bit width, two digits at a time from a table: a division by 100 for
// two digits rather than one by 10 for each, and none for the length.
inline char* CoordinateText(char* first, double x) {
  if (!(std::fabs(x) < kShortCoordinateBelow)) return LongCoordinateText(first, x);
  const auto tenths = static_cast<std::uint32_t>(RoundedTenths(x));
  if (tenths != 0 && std::signbit(x)) *first++ = '-';
  std::uint32_t whole = tenths / 10;
  const std::uint32_t tenth = tenths - whole * 10;
  char* const end = first + DecimalDigits(whole);
  char* digit = end;
  while (whole >= 100) {
    digit -= 2;
    std::memcpy(digit, &kDigitPairs[2 * (whole % 100)], 2);
    whole /= 100;
  }
  if (whole >= 10) {
    std::memcpy(digit - 2, &kDigitPairs[2 * whole], 2);
  } else {
    digit[-1] = static_cast<char>('0' + whole);
  }
  // The point and the tenth are written in any case, and kept unless the tenth is 0:
  // a branch on it would often be mispredicted.
  end[0] = '.';
  end[1] = static_cast<char>('0' + tenth);
  return tenth == 0 ? end : end + 2;
}

}  // namespace torva
