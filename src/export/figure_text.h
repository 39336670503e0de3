// The texts of the page's figures: numbers to four significant digits, very small or
// very large ones in powers of ten, and a dash for a figure without value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torva {

// Shown for a figure without value.
inline constexpr std::string_view kNoFigure = "\u2013";

// Four significant digits without trailing zeros, the whole digits never rounded away
// (2600, 32.5, 0.03125, 12345); below 0.001 and from 10^15 as "1.23 × 10⁻⁵"; a minus
// sign for negative values.
std::string NumberText4(double x);

// NumberText4 of a figure, kNoFigure for none.
std::string FigureText(std::optional<double> figure);

// A count or a seed as NumberText4 shows it, but from 10^15 on with every digit, as
// NumberText4 of a double would lose some.
std::string CountText(std::int64_t count);
std::string SeedText(std::uint64_t seed);

}  // namespace torva
