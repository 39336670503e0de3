// The plain text form of a number for the console, the results file and the companion
// file: a sign position, up to 16 significant digits, plain or exponent form.
#pragma once

#include <string>

namespace torva {

// Sign position (blank or "-"), the magnitude to 16 significant digits, and the
// trailing blank: 25 -> " 25 ", -1.5 -> "-1.5 ", 0.5 -> " .5 ", 0.05 -> " 5E-002 ".
std::string NumberText(double value);

// Append NumberText(value) to text, and the same without the trailing blank, as the
// Mann-Whitney Z is written (" 2.041241452319315"): a report is built in one string.
void AppendNumberText(std::string& text, double value);
void AppendSignedNumberText(std::string& text, double value);

// The companion file's form, without the sign blank and the trailing blank:
// "12", "-10000000", ".5", "-.25".
std::string CompanionNumberText(double value);

// Room enough for any number text (sign, 16 digits, point, "E+308") and for the
// fixed-size copies that write it.
inline constexpr int kNumberTextRoom = 40;

// Writes the companion form at at, using at most kNumberTextRoom characters there, and
// returns its end: a record of many numbers is built in place in one buffer.
char* WriteCompanionNumberText(char* at, double value);

}  // namespace torva
