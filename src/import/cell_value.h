// What a CSV cell holds (a number, a missing value or neither), and the missing-data
// modes seen from the importer's side: the code each writes, the values each keeps.
#pragma once

#include <string_view>

namespace torva {

enum class CellKind { Number, Missing, NotANumber, TooLarge };

// An empty cell or NA is missing. A number is an optional sign, digits with one
// optional decimal mark ("." or, with decimalComma, ","), at least one digit and an
// optional exponent (E or e, optional sign, digits); nothing else is allowed around
// it. TooLarge: a number of magnitude above 1E300.
CellKind ReadCell(std::string_view text, bool decimalComma, double& value);

// An empty cell or NA: a missing value, or a missing group label.
bool IsMissingCell(std::string_view text);

// The value that the mode writes for a missing cell: 0 (mode > 0), -1 (mode 0) or
// -10000000 (mode < 0); the program counts each as missing under its mode.
double MissingCode(int mode);

// True when the program, under the mode, takes the value as data (not missing).
bool KeptAsData(double value, int mode);

// The mode (1, 0 or -1) that keeps the value as data, preferring the strictest;
// none (false) for values at or below -10000000.
bool ModeKeeping(double value, int& mode);

}  // namespace torva
