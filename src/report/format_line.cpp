// Formatted lines: the format is read left to right; "#", "," and "." runs are numeric
// fields, "\  \" a string field, "_" makes the next character literal. A numeric value
// is rounded half away from zero on the digits of its 16-digit decimal form, so that
// 2.675 (binary 2.67499...) rounds up as it reads.
#include "report/format_line.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "text/decimal_digits.h"
#include "text/number_text.h"

namespace torva {
namespace {

// round(|value| x 10^places) as decimal digits, from the 16-digit form: the leading
// digits held here, then `zeros` zeros. Empty for a value that rounds to zero.
struct ScaledDigits {
  std::array<char, kSignificantDigits + 1> lead{};
  int leadCount = 0;
  int zeros = 0;

  int Size() const { return leadCount + zeros; }
  char At(int i) const { return i < leadCount ? lead[i] : '0'; }
};

// Rounds half away from zero on the digit after the kept ones; "99" becomes "100".
ScaledDigits RoundToPlaces(double value, int places) {
  const DecimalDigits decimal = RoundToSixteenDigits(value);
  const int kept = decimal.exponent + 1 + places;  // digits of magnitude x 10^places
  ScaledDigits scaled;
  if (kept >= kSignificantDigits) {
    std::copy(decimal.digits.begin(), decimal.digits.end(), scaled.lead.begin());
    scaled.leadCount = kSignificantDigits;
    scaled.zeros = kept - kSignificantDigits;
  } else if (kept >= 0) {
    std::copy_n(decimal.digits.begin(), kept, scaled.lead.begin());
    scaled.leadCount = kept;
    if (decimal.digits[kept] >= '5') {
      int at = kept - 1;
      for (; at >= 0 && scaled.lead[at] == '9'; --at) scaled.lead[at] = '0';
      if (at >= 0) {
        ++scaled.lead[at];
      } else {
        std::copy_backward(scaled.lead.begin(), scaled.lead.begin() + kept,
                           scaled.lead.begin() + kept + 1);
        scaled.lead[0] = '1';
        ++scaled.leadCount;
      }
    }
  }
  return scaled;
}

// A value too wide for its field: "%" and its number text without the sign blank.
void AppendOverflow(std::string& line, double value) {
  const std::string text = NumberText(value);
  line += '%';
  line.append(text, text.front() == ' ' ? 1 : 0);
}

// The field's text: blanks, the sign, the integer digits (with separators when asked
// for, "0" when there are none and the field has integer positions), then the point
// and exactly decimalPlaces digits.
void AppendNumericField(std::string& line, double value, const NumericField& field) {
  if (!std::isfinite(value)) return AppendOverflow(line, value);
  const int places = field.decimalPlaces;
  const ScaledDigits scaled = RoundToPlaces(value, places);
  // Zeros in front make room for every decimal place; digit i of the padded form.
  const int padded = std::max(scaled.Size(), places);
  const int pad = padded - scaled.Size();
  const auto digit = [&](int i) { return i < pad ? '0' : scaled.At(i - pad); };
  int first = 0;
  const int integerEnd = padded - places;
  while (first < integerEnd && digit(first) == '0') ++first;
  int integerDigits = integerEnd - first;
  int integerWidth =
      integerDigits + (field.separators && integerDigits > 0 ? (integerDigits - 1) / 3 : 0);
  const bool zeroShown = integerDigits == 0 && field.integerPositions > 0;
  if (zeroShown) integerWidth = 1;
  // The sign follows the value, not its rounded digits: -0.0004 shows as "-0.000".
  const int signedWidth = integerWidth + (value < 0 ? 1 : 0);
  if (signedWidth > field.integerPositions) return AppendOverflow(line, value);
  // The field fills its width exactly: made room for at once, then written in place.
  const std::size_t start = line.size();
  const int width = field.integerPositions + (places > 0 ? 1 + places : 0);
  line.resize(start + static_cast<std::size_t>(width));
  char* at = std::fill_n(line.data() + start, field.integerPositions - signedWidth, ' ');
  if (value < 0) *at++ = '-';
  if (zeroShown) *at++ = '0';
  for (int i = first; i < integerEnd; ++i) {
    if (field.separators && i > first && (integerEnd - i) % 3 == 0) *at++ = ',';
    *at++ = digit(i);
  }
  if (places == 0) return;
  *at++ = '.';
  for (int i = integerEnd; i < padded; ++i) *at++ = digit(i);
}

// The text cut to the field's width or filled with blanks on the right.
void AppendStringField(std::string& line, std::string_view text, std::size_t width) {
  const std::string_view cut = text.substr(0, width);
  line += cut;
  line.append(width - cut.size(), ' ');
}

// Appends one piece; false when a numeric field finds no value left.
bool AppendPiece(std::string& line, const FormatPiece& piece, std::span<const double> numbers,
                 std::size_t& next, std::string_view text) {
  switch (piece.kind) {
    case FormatPiece::Kind::Literal:
      line += piece.literal;
      return true;
    case FormatPiece::Kind::Numeric:
      if (next == numbers.size()) return false;
      AppendNumericField(line, numbers[next++], piece.numeric);
      return true;
    case FormatPiece::Kind::String:
      AppendStringField(line, text, piece.width);
      return true;
  }
  return true;
}

}  // namespace

void FormatLine(std::string& line, std::string_view format, std::span<const double> numbers,
                std::string_view text) {
  std::size_t next = 0;
  FormatPiece piece;
  for (std::size_t at = 0; at < format.size();) {
    at = ReadFormatPiece(format, at, piece);
    if (!AppendPiece(line, piece, numbers, next, text)) return;
  }
}

void FormatLine(std::string& line, const LineFormat& format, std::span<const double> numbers,
                std::string_view text) {
  std::size_t next = 0;
  for (int i = 0; i < format.count; ++i) {
    if (!AppendPiece(line, format.pieces[i], numbers, next, text)) return;
  }
}

}  // namespace torva
