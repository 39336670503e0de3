// Result lines filled from a format string: numeric fields of "#", "," and "." with
// rounding, separators and "%" overflow, a seven-character string field, "_" escapes.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace torva {

struct NumericField {
  int integerPositions = 0;  // each "#" before the point, and each ","
  bool separators = false;   // a "," asks for thousands separators
  int decimalPlaces = 0;     // each "#" after the point
};

// One piece of a format: literal text copied as it is, a numeric field or a string
// field of a width.
struct FormatPiece {
  enum class Kind { Literal, Numeric, String };
  Kind kind = Kind::Literal;
  std::string_view literal;
  NumericField numeric;
  std::size_t width = 0;
};

// Reads the piece of format that starts at `at` into piece; returns where the next
// one starts. "_" makes the next character a literal of its own; a "." opens a numeric
// field only when a "#" follows it; a backslash that opens no string field is literal.
constexpr std::size_t ReadFormatPiece(std::string_view format, std::size_t at,
                                      FormatPiece& piece) {
  const auto point = [&](std::size_t i) {
    return i + 1 < format.size() && format[i] == '.' && format[i + 1] == '#';
  };
  piece = FormatPiece{};
  if (format[at] == '_') {
    piece.literal = format.substr(at + 1, 1);
    return at + 2;
  }
  if (format[at] == '#' || point(at)) {
    piece.kind = FormatPiece::Kind::Numeric;
    for (; at < format.size() && (format[at] == '#' || format[at] == ','); ++at) {
      ++piece.numeric.integerPositions;
      piece.numeric.separators = piece.numeric.separators || format[at] == ',';
    }
    if (point(at)) {
      for (++at; at < format.size() && format[at] == '#'; ++at) ++piece.numeric.decimalPlaces;
    }
    return at;
  }
  if (format[at] == '\\') {
    const std::size_t close = format.find_first_not_of(' ', at + 1);
    if (close != std::string_view::npos && format[close] == '\\') {
      piece.kind = FormatPiece::Kind::String;
      piece.width = close - at + 1;
      return close + 1;
    }
  }
  // Plain characters up to the next one that may start something else.
  std::size_t end = at + 1;
  while (end < format.size() && format[end] != '_' && format[end] != '#' && format[end] != '.' &&
         format[end] != '\\') {
    ++end;
  }
  piece.literal = format.substr(at, end - at);
  return end;
}

// A format read once into its pieces: the report formats are constants.
struct LineFormat {
  std::array<FormatPiece, 12> pieces{};
  int count = 0;
};

// Read while compiling: a format of more pieces than LineFormat holds does not compile.
consteval LineFormat ReadLineFormat(std::string_view format) {
  LineFormat line;
  for (std::size_t at = 0; at < format.size(); ++line.count) {
    at = ReadFormatPiece(format, at, line.pieces[line.count]);
  }
  return line;
}

// Appends to line the format with its numeric fields filled with numbers, in order,
// and its string field with text. A numeric field left without a value ends the line
// there.
void FormatLine(std::string& line, std::string_view format, std::span<const double> numbers,
                std::string_view text);

// The same with the format read beforehand.
void FormatLine(std::string& line, const LineFormat& format, std::span<const double> numbers,
                std::string_view text);

}  // namespace torva
