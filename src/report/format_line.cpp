// Formatted lines: the format is read left to right; "#", "," and "." runs are numeric
// fields, "\  \" a string field, "_" makes the next character literal. A numeric value
// is rounded half away from zero on the digits of its 16-digit decimal form, so that
// 2.675 (binary 2.67499...) rounds up as it reads.
#include "report/format_line.h"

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

// Adds one to a string of decimal digits; "" and "99" become "1" and "100".
void Increment(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The magnitude of value rounded half away from zero to `places` decimals, working on
// its 16 significant digits: the integer digits without leading zeros (empty for
// zero) and exactly `places` decimal digits.
void RoundToPlaces(double value, int places, std::string& integerPart, std::string& fraction) {
  const DecimalDigits decimal = RoundToSixteenDigits(value);
  const int kept = decimal.exponent + 1 + places;  // digits of magnitude x 10^places
  std::string scaled;
  if (kept >= kSignificantDigits) {
    scaled = std::string(decimal.Digits()) + std::string(kept - kSignificantDigits, '0');
  } else if (kept >= 0) {
    scaled = std::string(decimal.Digits().substr(0, kept));
    if (decimal.digits[kept] >= '5') Increment(scaled);
  }
  const std::size_t decimals = places;
  if (scaled.size() < decimals) scaled.insert(0, decimals - scaled.size(), '0');
  fraction = scaled.substr(scaled.size() - decimals);
  integerPart = scaled.substr(0, scaled.size() - decimals);
  integerPart.erase(0, integerPart.find_first_not_of('0'));
}

// "," before every complete group of three digits counted from the right.
std::string WithSeparators(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

// A value too wide for its field: "%" and its number text without the sign blank.
std::string OverflowText(double value) {
  std::string text = NumberText(value);
  if (text.front() == ' ') text.erase(0, 1);
  return "%" + text;
}

std::string NumericFieldText(double value, const NumericField& field) {
  if (!std::isfinite(value)) return OverflowText(value);
  std::string integerPart;
  std::string fraction;
  RoundToPlaces(value, field.decimalPlaces, integerPart, fraction);
  if (field.separators) integerPart = WithSeparators(integerPart);
  if (integerPart.empty() && field.integerPositions > 0) integerPart.push_back('0');
  // The sign follows the value, not its rounded digits: -0.0004 shows as "-0.000".
  // Texts here are built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) on
  // the inlined copy of an insert in front or of a literal assigned.
  std::string signedPart;
  if (value < 0) signedPart.push_back('-');
  signedPart += integerPart;
  const std::size_t width = field.integerPositions;
  if (signedPart.size() > width) return OverflowText(value);
  std::string text = std::string(width - signedPart.size(), ' ') + signedPart;
  if (field.decimalPlaces > 0) text += "." + fraction;
  return text;
}

// The text cut to the field's width or filled with blanks on the right.
std::string StringFieldText(std::string_view text, std::size_t width) {
  std::string filled(text.substr(0, width));
  filled.resize(width, ' ');
  return filled;
}

}  // namespace

// A numeric field left without a value ends the line there.
std::string FormatLine(std::string_view format, std::span<const double> numbers,
                       std::string_view text) {
  std::string line;
  std::size_t next = 0;
  std::size_t at = 0;
  while (at < format.size()) {
    if (format[at] == '_') {
      if (at + 1 < format.size()) line += format[at + 1];
      at += 2;
    } else if (StartsNumericField(format, at)) {
      if (next == numbers.size()) break;
      NumericField field;
      at = ReadNumericField(format, at, field);
      line += NumericFieldText(numbers[next++], field);
    } else if (const std::size_t width = StringFieldWidth(format, at); width > 0) {
      line += StringFieldText(text, width);
      at += width;
    } else {
      line += format[at++];
    }
  }
  return line;
}

}  // namespace torva
