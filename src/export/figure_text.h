// The texts of the page's figures: numbers to four significant digits, very small or
// very large ones in powers of ten, and a dash for a figure without value.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace torva {

// Shown for a figure without value (JSON null) or a figure that is not there.
inline constexpr std::string_view kNoFigure = "\u2013";

// Four significant digits without trailing zeros, the whole digits never rounded away
// (2600, 32.5, 0.03125, 12345); below 0.001 and from 10^15 as "1.23 × 10⁻⁵"; a minus
// sign for negative values.
std::string NumberText4(double x);

// NumberText4 of a JSON number, kNoFigure for anything else.
std::string FigureText(const nlohmann::json& figure);

}  // namespace torva
