// The layout is nlohmann's pretty printing, so that the text is the one the library
// prints for the document it reads back from it. Strings that need escaping go
// through its dump. A double's digits are std::to_chars' shortest, the nearest to the
// double of the shortest that read back to it (nlohmann's own routine gives a digit
// more now and then, and where it finds as few it may end in a neighbouring digit),
// laid out by nlohmann's own layout routine. A document holds thousands of short lines: they are put together in the
// pending bytes and appended a block at a time.
#include "export/json_writer.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

namespace torva {
namespace {

// ",\n" and the blanks of the deepest indent: the start of a line is a slice of it,
// copied at its full length (a few moves) and cut to the indent.
constexpr std::size_t kLineStartCopy = 2 + 2 * kMaxJsonDepth;
constexpr std::size_t kLineStartSize = kLineStartCopy + 1;  // a slice may begin at the line feed
constexpr auto kLineStart = [] {
  std::array<char, kLineStartSize> text{};
  text.fill(' ');
  text[0] = ',';
  text[1] = '\n';
  return text;
}();

// Keys and strings up to this length go through the pending bytes, longer ones are
// appended to the text.
constexpr std::size_t kShortText = 64;

// The most one call puts in the pending bytes: a line's start, a short key or string
// in quotes with ": ", or a number.
constexpr std::size_t kMostPending = kLineStartCopy + kShortText + 4 + sizeof(JsonNumberText::text);
static_assert(kMostPending <= kJsonPendingSize);

// Where the next bytes go, with room for kMostPending of them.
char* Cursor(JsonWriter& writer) {
  if (writer.pendingSize + kMostPending > kJsonPendingSize) JsonFlush(writer);
  return writer.pending.data() + writer.pendingSize;
}

// The pending bytes end at end.
void Done(JsonWriter& writer, const char* end) {
  writer.pendingSize = static_cast<std::size_t>(end - writer.pending.data());
}

char* Add(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Before a member or an element: the comma after the one before, the line and indent.
char* AddLineStart(JsonWriter& writer, char* out) {
  const std::size_t first = writer.isEmpty[writer.depth] ? 1 : 0;
  writer.isEmpty[writer.depth] = false;
  std::memcpy(out, kLineStart.data() + first, kLineStartCopy);
  return out + 2 - first + 2 * static_cast<std::size_t>(writer.depth);
}

// A value starts its line in an array; in an object its key has done that.
char* ValueStart(JsonWriter& writer) {
  char* out = Cursor(writer);
  return writer.isArray[writer.depth] ? AddLineStart(writer, out) : out;
}

void Begin(JsonWriter& writer, bool array) {
  char* out = ValueStart(writer);
  *out++ = array ? '[' : '{';
  Done(writer, out);
  assert(writer.depth < kMaxJsonDepth);
  ++writer.depth;
  writer.isArray[writer.depth] = array;
  writer.isEmpty[writer.depth] = true;
}

void End(JsonWriter& writer, char bracket) {
  assert(writer.depth > 0);
  char* out = Cursor(writer);
  if (!writer.isEmpty[writer.depth]) {
    std::memcpy(out, kLineStart.data() + 1, kLineStartCopy);
    out += 1 + 2 * static_cast<std::size_t>(writer.depth - 1);
  }
  *out++ = bracket;
  Done(writer, out);
  --writer.depth;
}

// Printable ASCII without quote or backslash: nlohmann copies such a string as it is.
bool NeedsNoEscape(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

bool ShortAndPlain(std::string_view text) { return text.size() <= kShortText && NeedsNoEscape(text); }

// '"', text and end.
char* AddQuoted(char* out, std::string_view text, std::string_view end) {
  *out++ = '"';
  return Add(Add(out, text), end);
}

// A string that is long or needs escaping (nlohmann escapes it), after the pending bytes.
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

template <typename Integer>
void AddInteger(JsonWriter& writer, Integer value) {
  char* out = ValueStart(writer);
  Done(writer, std::to_chars(out, out + sizeof(JsonNumberText::text), value).ptr);
}

// The text of the finite x, kept in writer for the next time.
const JsonNumberText& NumberText(JsonWriter& writer, double x) {
  static_assert(std::tuple_size_v<decltype(JsonWriter::numbers)> == 64);
  const auto bits = std::bit_cast<std::uint64_t>(x);
  JsonNumberText& kept = writer.numbers[(bits * 0x9E3779B97F4A7C15u) >> 58];
  if (kept.size == 0 || kept.bits != bits) {
    char* const first = kept.text.data();
    const char* const end = DoubleText(first, x);
    kept.bits = bits;
    kept.size = static_cast<std::size_t>(end - first);
  }
  return kept;
}

}  // namespace

char* DoubleText(char* first, double x) {
  if (std::signbit(x)) *first++ = '-';
  x = std::fabs(x);
  if (x == 0) return Add(first, "0.0");
  // d[.ddd]e[+-]dd[d] at first, its digits then moved together over the point.
  const char* const end = std::to_chars(first, first + kDoubleTextSize - 1, x, std::chars_format::scientific).ptr;
  // The exponent has a sign and two digits, three from 1e+100 on and below 1e-99.
  const char* const e = end[-4] == 'e' ? end - 4 : end - 5;
  int length = 1;
  if (first[1] == '.') {
    length = static_cast<int>(e - first) - 1;
    std::memmove(first + 1, first + 2, static_cast<std::size_t>(length - 1));
  }
  int exponent = 0;
  for (const char* digit = e + 2; digit < end; ++digit) exponent = 10 * exponent + (*digit - '0');
  if (e[1] == '-') exponent = -exponent;
  // The bounds nlohmann's own to_chars gives its layout: fixed from 1e-4 below 1e15.
  constexpr int kMinExponent = -4;
  constexpr int kMaxExponent = std::numeric_limits<double>::digits10;
  return nlohmann::detail::dtoa_impl::format_buffer(first, length, exponent - (length - 1), kMinExponent,
                                                    kMaxExponent);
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

void JsonBeginObject(JsonWriter& writer) { Begin(writer, false); }

void JsonEndObject(JsonWriter& writer) { End(writer, '}'); }

void JsonBeginArray(JsonWriter& writer) { Begin(writer, true); }

void JsonEndArray(JsonWriter& writer) { End(writer, ']'); }

void JsonKey(JsonWriter& writer, std::string_view key) {
  assert(NeedsNoEscape(key));
  char* out = AddLineStart(writer, Cursor(writer));
  if (key.size() <= kShortText) {
    Done(writer, AddQuoted(out, key, "\": "));
    return;
  }
  Done(writer, out);
  AppendString(writer, key);
  writer.text += ": ";
}

void JsonNull(JsonWriter& writer) { Done(writer, Add(ValueStart(writer), "null")); }

void JsonBool(JsonWriter& writer, bool value) { Done(writer, Add(ValueStart(writer), value ? "true" : "false")); }

void JsonInteger(JsonWriter& writer, std::int64_t value) { AddInteger(writer, value); }

void JsonUnsigned(JsonWriter& writer, std::uint64_t value) { AddInteger(writer, value); }

void JsonNumber(JsonWriter& writer, std::optional<double> x) {
  if (!x || !std::isfinite(*x)) {
    JsonNull(writer);
    return;
  }
  const JsonNumberText& number = NumberText(writer, *x);
  char* out = ValueStart(writer);
  std::memcpy(out, number.text.data(), number.text.size());
  Done(writer, out + number.size);
}

void JsonString(JsonWriter& writer, std::string_view text) {
  char* out = ValueStart(writer);
  if (ShortAndPlain(text)) {
    Done(writer, AddQuoted(out, text, "\""));
    return;
  }
  Done(writer, out);
  AppendString(writer, text);
}

}  // namespace torva
