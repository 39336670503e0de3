// Figures for reading, not for reading back: the results document keeps every digit,
// the page rounds to what a table in a paper shows. The digits round the exact value as
// printf does, half to even. From 0.001 to 10^15 the double is m·2^e with m a 53-bit
// integer and −62 ≤ e ≤ −3, so that with d ≤ 6 decimals m·10^d fits in 128 bits and
// shifting it right by −e gives the digits, the bits shifted out the exact rest. The
// powers of ten take std::to_chars' digits with a precision.
#include "export/figure_text.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <bit>
#include <cstdint>

namespace torva {
namespace {

constexpr std::string_view kMinus = "\u2212";

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// magnitude (from 0.001 below 10^15) times 10^decimals, rounded half to even.
std::uint64_t Scaled(double magnitude, int decimals) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int shift = 1075 - static_cast<int>(bits >> 52);  // 3 to 62
  const Wide tenfold = Wide{(bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)} *
                       kPowersOfTen[decimals];
  auto n = static_cast<std::uint64_t>(tenfold >> shift);
  const Wide rest = tenfold & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  if (rest > half || (rest == half && n % 2 != 0)) ++n;
  return n;
}

// magnitude with the given decimals, their trailing zeros dropped, and the point with
// them.
std::string FixedText(double magnitude, int decimals) {
  const std::uint64_t n = Scaled(magnitude, decimals);
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, n / kPowersOfTen[decimals]).ptr;
  std::uint64_t fraction = n % kPowersOfTen[decimals];
  if (fraction != 0) {
    while (fraction % 10 == 0) {
      fraction /= 10;
      --decimals;
    }
    *end++ = '.';
    for (int place = decimals - 1; place >= 0; --place) {
      end[place] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += decimals;
  }
  return std::string(text, end);
}

std::string Superscript(int exponent) {
  static constexpr std::string_view kDigits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                                 "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string text = exponent < 0 ? "\u207b" : "";
  for (const char digit : std::to_string(std::abs(exponent))) text += kDigits[digit - '0'];
  return text;
}

// Trailing zeros of a decimal fraction dropped, and the point with them.
std::string Trimmed(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string PowerOfTen(double magnitude) {
  char text[32];
  const std::string_view written(text, std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 2).ptr);
  const std::size_t e = written.find('e');
  int exponent = 0;
  std::from_chars(written.data() + e + (written[e + 1] == '+' ? 2 : 1), written.data() + written.size(), exponent);
  return Trimmed(std::string(written.substr(0, e))) + " \u00d7 10" + Superscript(exponent);
}

}  // namespace

std::string NumberText4(double x) {
  if (!std::isfinite(x)) return std::string(kNoFigure);
  if (x == 0) return "0";
  const double magnitude = std::fabs(x);
  std::string text;
  if (magnitude < 1e-3 || magnitude >= 1e15) {
    text = PowerOfTen(magnitude);
  } else {
    const int decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 6);
    text = FixedText(magnitude, decimals);
  }
  return (x < 0 ? std::string(kMinus) : std::string()) + text;
}

std::string FigureText(std::optional<double> figure) { return figure ? NumberText4(*figure) : std::string(kNoFigure); }

std::string CountText(std::int64_t count) {
  const auto x = static_cast<double>(count);
  return std::fabs(x) >= 1e15 ? std::to_string(count) : NumberText4(x);
}

std::string SeedText(std::uint64_t seed) {
  const auto x = static_cast<double>(seed);
  return x >= 1e15 ? std::to_string(seed) : NumberText4(x);
}

}  // namespace torva
