// The rules for what a user types at a prompt: blanks in front are dropped, ended
// input reads as an empty line, and only "Y" or "y" means yes.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace torva {

// Reads one reply line without the blanks in front of it; empty when input has ended.
std::string ReadReply(Console& console);

// True only for exactly "Y" or "y".
bool IsYes(std::string_view reply);

}  // namespace torva
