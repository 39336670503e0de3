// Formatted lines: the format is read left to right; "#", "," and "." runs are numeric
// fields, "\  \" a string field, "_" makes the next character literal. A numeric value
// is rounded half away from zero on the digits of its 16-digit decimal form, so that
// 2.675 (binary 2.67499...) rounds up as it reads.
#include "report/format_line.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "report/decimal_digits.h"
#include "report/number_text.h"

namespace torva {
namespace {

struct NumericField {
  int integerPositions = 0;  // each "#" before the point, and each ","
  bool separators = false;   // a "," asks for thousands separators
  int decimalPlaces = 0;     // each "#" after the point
};

// A "." opens a field, or belongs to one, only when a "#" follows it.
bool PointOfField(std::string_view format, std::size_t at) {
  return at + 1 < format.size() && format[at] == '.' && format[at + 1] == '#';
}

bool StartsNumericField(std::string_view format, std::size_t at) {
  return format[at] == '#' || PointOfField(format, at);
}

// Reads the numeric field starting at `at`; returns the position after it.
std::size_t ReadNumericField(std::string_view format, std::size_t at, NumericField& field) {
  for (; at < format.size() && (format[at] == '#' || format[at] == ','); ++at) {
    ++field.integerPositions;
    field.separators = field.separators || format[at] == ',';
  }
  if (PointOfField(format, at)) {
    for (++at; at < format.size() && format[at] == '#'; ++at) ++field.decimalPlaces;
  }
  return at;
}

// The width of the string field "\", blanks, "\" starting at `at`, both backslashes
// included; 0 when no string field starts there.
std::size_t StringFieldWidth(std::string_view format, std::size_t at) {
  if (format[at] != '\\') return 0;
  const std::size_t close = format.find_first_not_of(' ', at + 1);
  if (close == std::string_view::npos || format[close] != '\\') return 0;
  return close - at + 1;
}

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
  int integerWidth = integerDigits + (field.separators && integerDigits > 0 ? (integerDigits - 1) / 3 : 0);
  const bool zeroShown = integerDigits == 0 && field.integerPositions > 0;
  if (zeroShown) integerWidth = 1;
  // The sign follows the value, not its rounded digits: -0.0004 shows as "-0.000".
  const int signedWidth = integerWidth + (value < 0 ? 1 : 0);
  if (signedWidth > field.integerPositions) return AppendOverflow(line, value);
  line.append(field.integerPositions - signedWidth, ' ');
  if (value < 0) line += '-';
  if (zeroShown) line += '0';
  for (int i = first; i < integerEnd; ++i) {
    if (field.separators && i > first && (integerEnd - i) % 3 == 0) line += ',';
    line += digit(i);
  }
  if (places == 0) return;
  line += '.';
  for (int i = integerEnd; i < padded; ++i) line += digit(i);
}

// The text cut to the field's width or filled with blanks on the right.
void AppendStringField(std::string& line, std::string_view text, std::size_t width) {
  const std::string_view cut = text.substr(0, width);
  line += cut;
  line.append(width - cut.size(), ' ');
}

// "_", "#", "." and "\\" are the characters that may begin an escape or a field.
bool MayStartField(char c) { return c == '_' || c == '#' || c == '.' || c == '\\'; }

}  // namespace

// A numeric field left without a value ends the line there.
std::string FormatLine(std::string_view format, std::span<const double> numbers,
                       std::string_view text) {
  std::string line;
  line.reserve(format.size() + kSignificantDigits);
  std::size_t next = 0;
  std::size_t at = 0;
  while (at < format.size()) {
    // Plain characters up to the next one that may start something else go at once.
    std::size_t special = at;
    while (special < format.size() && !MayStartField(format[special])) ++special;
    line += format.substr(at, special - at);
    at = special;
    if (at == format.size()) break;
    if (format[at] == '_') {
      if (at + 1 < format.size()) line += format[at + 1];
      at += 2;
    } else if (StartsNumericField(format, at)) {
      if (next == numbers.size()) break;
      NumericField field;
      at = ReadNumericField(format, at, field);
      AppendNumericField(line, numbers[next++], field);
    } else if (const std::size_t width = StringFieldWidth(format, at); width > 0) {
      AppendStringField(line, text, width);
      at += width;
    } else {
      line += format[at++];
    }
  }
  return line;
}

}  // namespace torva
