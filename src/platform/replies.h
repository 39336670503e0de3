// Asking the user: the console told a question comes before its prompt, blanks in front
// of the reply are dropped, ended input reads as an empty line, only "Y"/"y" is yes.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace torva {

// Tells the console a question comes (the session writes out its open output files:
// nothing written waits in memory while the program waits), writes the prompt and
// reads one reply line without the blanks in front of it; the reply is empty when
// input has ended.
std::string Ask(Console& console, std::string_view prompt);

// True only for exactly "Y" or "y".
bool IsYes(std::string_view reply);

}  // namespace torva
