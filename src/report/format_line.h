// Result lines filled from a format string: numeric fields of "#", "," and "." with
// rounding, separators and "%" overflow, a seven-character string field, "_" escapes.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace torva {

// Fills the numeric fields of format with numbers, in order, and its string field
// with text.
std::string FormatLine(std::string_view format, std::span<const double> numbers,
                       std::string_view text);

}  // namespace torva
