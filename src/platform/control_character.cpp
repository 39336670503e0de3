// The C0 controls and DEL, compared as unsigned bytes, so that the bytes of a UTF-8
// sequence (128 and above, negative as a signed char) are never taken for controls.
#include "platform/control_character.h"

namespace torva {

bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

std::string MaskedForTerminal(std::string_view text) {
  std::string masked(text);
  for (char& c : masked) {
    if (c != '\n' && IsControlCharacter(c)) c = ' ';
  }
  return masked;
}

}  // namespace torva
