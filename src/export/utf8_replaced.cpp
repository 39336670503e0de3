// The replacement follows the Unicode Standard's practice for U+FFFD (ch. 3, "U+FFFD
// Substitution of Maximal Subparts"): a sequence is read while its bytes may still
// form a well-formed character (no overlong form, no surrogate, nothing above
// U+10FFFF); the byte that cannot continue it starts a new one.
#include "export/utf8_replaced.h"

#include <cstddef>

namespace torva {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The bytes a character that starts with lead takes, 0 when lead starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether byte may follow lead as the second byte of its character; later bytes only
// need to be continuation bytes.
bool SecondFits(unsigned char lead, unsigned char byte) {
  switch (lead) {
    case 0xE0: return byte >= 0xA0 && byte <= 0xBF;
    case 0xED: return byte >= 0x80 && byte <= 0x9F;
    case 0xF0: return byte >= 0x90 && byte <= 0xBF;
    case 0xF4: return byte >= 0x80 && byte <= 0x8F;
    default: return byte >= 0x80 && byte <= 0xBF;
  }
}

// The bytes of the well-formed character at text[at], 0 for an ill-formed one; then
// bad holds the length of its maximal subpart (at least 1).
std::size_t Character(std::string_view text, std::size_t at, std::size_t& bad) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = SequenceLength(lead);
  bad = 1;
  if (length == 0) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= text.size()) return 0;
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (!(k == 1 ? SecondFits(lead, byte) : byte >= 0x80 && byte <= 0xBF)) return 0;
    bad = k + 1;
  }
  return length;
}

}  // namespace

std::string Utf8Replaced(std::string_view text) {
  std::size_t at = 0;
  std::size_t bad = 0;
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  if (at == text.size()) return std::string(text);
  std::string replaced(text.substr(0, at));
  while (at < text.size()) {
    const std::size_t length = Character(text, at, bad);
    if (length > 0) {
      replaced += text.substr(at, length);
      at += length;
    } else {
      replaced += kReplacement;
      at += bad;
    }
  }
  return replaced;
}

}  // namespace torva
