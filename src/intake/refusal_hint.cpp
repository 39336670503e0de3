// The causes are tried from the one that changes every byte (UTF-16) to the one that
// changes a few (tabs); the first that fits is the hint.
#include "intake/refusal_hint.h"

#include <array>

namespace torva {
namespace {

bool StartsUtf16(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

// UTF-16 without its mark: ASCII text with a zero byte beside every character.
bool HoldsZeroBytes(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

// UTF-8's U+2018, U+2019, U+201C and U+201D, or Windows-1252's 0x91 to 0x94 after an
// ASCII byte (where UTF-8 has none of them).
bool HoldsCurlyQuotes(std::string_view bytes) {
  constexpr std::array<std::string_view, 4> kQuotes = {"\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9C",
                                                       "\xE2\x80\x9D"};
  for (std::string_view quote : kQuotes) {
    if (bytes.find(quote) != std::string_view::npos) return true;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const bool afterAscii = i == 0 || static_cast<unsigned char>(bytes[i - 1]) < 0x80;
    if (c >= 0x91 && c <= 0x94 && afterAscii) return true;
  }
  return false;
}

// A first line that a spreadsheet would write: two or more cells split by a comma or
// semicolon, the first of them a column header rather than a quoted title.
bool LooksLikeCsv(std::string_view bytes) {
  const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
  return !line.starts_with('"') && (line.find(',') != std::string_view::npos || line.find(';') != std::string_view::npos);
}

}  // namespace

std::string RefusalHint(std::string_view bytes) {
  if (StartsUtf16(bytes) || HoldsZeroBytes(bytes)) {
    return "the file is saved as UTF-16: save it as plain text (UTF-8 or ASCII), or import it from CSV";
  }
  if (bytes.starts_with("{\\rtf")) {
    return "the file is saved as RTF, a word processor's format: save it as plain text";
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    return "the file begins with a byte-order mark: save it as plain text, or import it from CSV";
  }
  if (HoldsCurlyQuotes(bytes)) {
    return "the file holds curly quotes: put texts in straight double quotes (\"), or import it from CSV";
  }
  if (bytes.find('\t') != std::string_view::npos) {
    return "the file holds tabs, which do not separate items: separate them by commas, blanks or line ends";
  }
  if (LooksLikeCsv(bytes)) {
    return "the file looks like a CSV table: examine it as FILE.csv, or write it as a data file with torva import";
  }
  return {};
}

}  // namespace torva
