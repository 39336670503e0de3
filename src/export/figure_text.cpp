// Figures for reading, not for reading back: the results document keeps every digit,
// the page rounds to what a table in a paper shows. The digits round the exact value as
// printf does, half to even. From 0.001 to 10^15 the double is m·2^e with m a 53-bit
// integer and −62 ≤ e ≤ −3, so that with d ≤ 6 decimals m·10^d fits in 128 bits and
// shifting it right by −e gives the digits, the bits shifted out the exact rest. The
// powers of ten take std::to_chars' digits with a precision.
#include "export/figure_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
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

// Writes magnitude at first with the given decimals, their trailing zeros dropped, and
// the point with them. Returns the end of the text.
char* FixedText(char* first, double magnitude, int decimals) {
  const std::uint64_t n = Scaled(magnitude, decimals);
  first = std::to_chars(first, first + 24, n / kPowersOfTen[decimals]).ptr;
  std::uint64_t fraction = n % kPowersOfTen[decimals];
  if (fraction == 0) return first;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --decimals;
  }
  *first++ = '.';
  for (int place = decimals - 1; place >= 0; --place) {
    first[place] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  return first + decimals;
}

// The decimals that leave four significant digits, none below the units from 1000 on
// and six at most: 3 less the power of ten of the leading digit. Next to a power of
// ten, where a logarithm might fall on either side, both counts round to that power.
int Decimals(double magnitude) {
  constexpr double kBounds[] = {1000, 100, 10, 1, 0.1, 0.01};
  int decimals = 0;
  while (decimals < 6 && magnitude < kBounds[decimals]) ++decimals;
  return decimals;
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
  if (magnitude < 1e-3 || magnitude >= 1e15) return (x < 0 ? std::string(kMinus) : std::string()) + PowerOfTen(magnitude);
  char text[48];
  char* end = x < 0 ? std::copy(kMinus.begin(), kMinus.end(), text) : text;
  end = FixedText(end, magnitude, Decimals(magnitude));
  return std::string(text, end);
}

std::string FigureText(std::optional<double> figure) { return figure ? NumberText4(*figure) : std::string(kNoFigure); }

// Below 10^15 a count is a double exactly, and NumberText4 shows its every digit.
std::string CountText(std::int64_t count) {
  if (count <= -1000000000000000 || count >= 1000000000000000) return std::to_string(count);
  return count < 0 ? std::string(kMinus) + std::to_string(-count) : std::to_string(count);
}

std::string SeedText(std::uint64_t seed) { return std::to_string(seed); }

}  // namespace torva
