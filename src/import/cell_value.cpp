// Cells are checked against the number pattern before strtod converts them, so that no
// locale, hexadecimal form, infinity or trailing text can pass for a number.
#include "import/cell_value.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/records.h"

namespace torva {
namespace {

constexpr double kLargestValue = 1E300;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

std::size_t SkipSign(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// The number in C notation ("." as the point), or empty when the text is none.
std::string CNotation(std::string_view text, char decimalMark) {
  std::size_t at = SkipSign(text, 0);
  const std::size_t integerEnd = SkipDigits(text, at);
  std::size_t digits = integerEnd - at;
  at = integerEnd;
  if (at < text.size() && text[at] == decimalMark) {
    const std::size_t fractionEnd = SkipDigits(text, at + 1);
    digits += fractionEnd - at - 1;
    at = fractionEnd;
  }
  if (digits == 0) return {};
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    const std::size_t exponent = SkipSign(text, at + 1);
    const std::size_t exponentEnd = SkipDigits(text, exponent);
    if (exponentEnd == exponent) return {};
    at = exponentEnd;
  }
  if (at != text.size()) return {};
  std::string number(text);
  if (integerEnd < number.size() && number[integerEnd] == decimalMark) number[integerEnd] = '.';
  return number;
}

}  // namespace

CellKind ReadCell(std::string_view text, bool decimalComma, double& value) {
  value = 0;
  if (IsMissingCell(text)) return CellKind::Missing;
  const std::string number = CNotation(text, decimalComma ? ',' : '.');
  if (number.empty()) return CellKind::NotANumber;
  // The program keeps the C locale; an overflow gives +-HUGE_VAL, caught below.
  value = std::strtod(number.c_str(), nullptr);
  return std::fabs(value) > kLargestValue ? CellKind::TooLarge : CellKind::Number;
}

bool IsMissingCell(std::string_view text) { return text.empty() || text == "NA"; }

double MissingCode(int mode) {
  if (mode > 0) return 0;
  if (mode == 0) return -1;
  return -10000000;
}

bool KeptAsData(double value, int mode) { return value > MissingThreshold(mode); }

bool ModeKeeping(double value, int& mode) {
  for (int candidate : {1, 0, -1}) {
    if (KeptAsData(value, candidate)) {
      mode = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace torva
