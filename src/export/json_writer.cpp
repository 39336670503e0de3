// The layout is nlohmann's pretty printing, so that the text is the one the library
// prints for the document it reads back from it. Strings that need escaping go
// through its dump. A double's digits are std::to_chars' shortest, the nearest to the
// double of the shortest that read back to it (nlohmann's own routine gives a digit
// more now and then, and where it finds as few it may end in a neighbouring digit),
// laid out as nlohmann lays out a double's digits. A document holds thousands of short
// lines: they are put together in the pending bytes and appended a block at a time.
#include "export/json_writer.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace torva {
namespace json_detail {

bool NeedsNoEscape(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

void AppendString(JsonWriter& writer, std::string_view text) {
  JsonFlush(writer);
  if (NeedsNoEscape(text)) {
    writer.text += '"';
    writer.text += text;
    writer.text += '"';
    return;
  }
  writer.text += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendLongKey(JsonWriter& writer, char* out, std::string_view key) {
  Done(writer, out);
  AppendString(writer, key);
  writer.text += ": ";
}

void KeepNumberText(JsonNumberText& kept, std::uint64_t bits, double x) {
  char* const first = kept.text.data();
  const char* const end = DoubleText(first, x);
  kept.bits = bits;
  kept.size = static_cast<std::size_t>(end - first);
}

}  // namespace json_detail

namespace {

// The exponent of the scientific form: a sign and two digits at least.
char* AddExponent(char* out, int exponent) {
  *out++ = exponent < 0 ? '-' : '+';
  if (exponent < 0) exponent = -exponent;
  if (exponent < 10) *out++ = '0';
  return std::to_chars(out, out + 4, exponent).ptr;
}

}  // namespace

char* DoubleText(char* first, double x) {
  if (std::signbit(x)) *first++ = '-';
  x = std::fabs(x);
  if (x == 0) return json_detail::Add(first, "0.0");
  // A whole number below 1e15 is its own shortest text: its spacing is at most 1/8, so
  // every other decimal that reads back to it has more digits.
  if (x < 1e15) {
    const auto whole = static_cast<std::uint64_t>(x);
    if (static_cast<double>(whole) == x) return json_detail::Add(std::to_chars(first, first + 16, whole).ptr, ".0");
  }
  // d[.ddd]e[+-]dd[d] at first, its digits then moved together over the point.
  const char* const end = std::to_chars(first, first + kDoubleTextSize - 1, x, std::chars_format::scientific).ptr;
  // The exponent has a sign and two digits, three from 1e+100 on and below 1e-99.
  const char* const e = end[-4] == 'e' ? end - 4 : end - 5;
  int digits = 1;
  if (first[1] == '.') {
    digits = static_cast<int>(e - first) - 1;
    std::memmove(first + 1, first + 2, static_cast<std::size_t>(digits - 1));
  }
  int exponent = 0;
  for (const char* digit = e + 2; digit < end; ++digit) exponent = 10 * exponent + (*digit - '0');
  if (e[1] == '-') exponent = -exponent;
  // The digits d1 d2 ... stand for 0.d1d2... times 10 to the power point.
  const int point = exponent + 1;
  const auto size = static_cast<std::size_t>(digits);
  // Fixed from 1e-4 below 1e15, the range whose every double reads back from 17
  // significant digits without an exponent.
  constexpr int kFixedFrom = -3;
  constexpr int kFixedTo = std::numeric_limits<double>::digits10;
  if (digits <= point && point <= kFixedTo) {
    // A whole number: its digits, the zeros up to the point, ".0".
    std::memset(first + size, '0', static_cast<std::size_t>(point - digits));
    return json_detail::Add(first + point, ".0");
  }
  if (0 < point && point <= kFixedTo) {
    // The point among the digits.
    std::memmove(first + point + 1, first + point, size - static_cast<std::size_t>(point));
    first[point] = '.';
    return first + size + 1;
  }
  if (kFixedFrom <= point && point <= 0) {
    // "0.", the zeros after the point, the digits.
    const auto zeros = static_cast<std::size_t>(-point);
    std::memmove(first + 2 + zeros, first, size);
    first[0] = '0';
    first[1] = '.';
    std::memset(first + 2, '0', zeros);
    return first + 2 + zeros + size;
  }
  // d[.ddd]e+dd: one digit before the point, none when it stands alone.
  if (digits > 1) {
    std::memmove(first + 2, first + 1, size - 1);
    first[1] = '.';
    first += size + 1;
  } else {
    first += 1;
  }
  *first++ = 'e';
  return AddExponent(first, exponent);
}

void JsonFlush(JsonWriter& writer) {
  writer.text.append(writer.pending.data(), writer.pendingSize);
  writer.pendingSize = 0;
}

void JsonRestart(JsonWriter& writer, int depth) {
  assert(depth >= 0 && depth <= kMaxJsonDepth);
  writer.text.clear();
  writer.pendingSize = 0;
  writer.depth = depth;
  writer.isArray.fill(false);
  writer.isEmpty.fill(false);
}

}  // namespace torva
