// The bytes that steer a terminal or end a line rather than show a character: the
// ASCII control characters.
#pragma once

namespace torva {

// True for the bytes 0 to 31 and 127 (DEL); false for every other, UTF-8 bytes included.
bool IsControlCharacter(char c);

}  // namespace torva
