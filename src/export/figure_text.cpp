// Figures for reading, not for reading back: the results document keeps every digit,
// the page rounds to what a table in a paper shows. The digits are std::to_chars' with
// a precision, which rounds the exact value as printf does.
#include "export/figure_text.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace torva {
namespace {

constexpr std::string_view kMinus = "\u2212";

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
    char digits[32];
    text = Trimmed(std::string(digits, std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, decimals).ptr));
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
