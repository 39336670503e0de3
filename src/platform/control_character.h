// The bytes that steer a terminal or end a line rather than show a character: the
// ASCII control characters, and a text with them masked for a terminal.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// True for the bytes 0 to 31 and 127 (DEL); false for every other, UTF-8 bytes included.
bool IsControlCharacter(char c);

// The text as a terminal is to show it: every control character but the line feed
// that ends a line becomes a blank, as the dialogue's console writes them.
std::string MaskedForTerminal(std::string_view text);

}  // namespace torva
