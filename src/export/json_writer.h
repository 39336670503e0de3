// A JSON text written straight into one string, value by value: the bytes of nlohmann::json's
// dump(2, ' ', false, replace) for the same document, but doubles in their shortest text.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace torva {

// Containers open at most: deeper nesting is a fault of the writing code.
inline constexpr int kMaxJsonDepth = 16;

// The room a double's text takes at most (with the room its layout moves digits in).
inline constexpr std::size_t kDoubleTextSize = 32;

// A double's text, kept for the next time the same double comes.
struct JsonNumberText {
  std::uint64_t bits = 0;
  std::array<char, kDoubleTextSize> text{};
  std::size_t size = 0;  // 0: no double kept
};

// Bytes written but not yet in a writer's text, gathered to be appended at once.
inline constexpr std::size_t kJsonPendingSize = 2048;

// The text so far and the containers open around the next value. Objects and arrays
// print as dump(2) prints them: "{}" and "[]" when empty, else one member or element
// a line, indented by two blanks a level; a member is "key": value. The writing code
// gives an object's keys in byte order, the order of nlohmann's default object.
struct JsonWriter {
  std::string text;  // complete after JsonFlush
  std::array<char, kJsonPendingSize> pending{};
  std::size_t pendingSize = 0;
  int depth = 0;
  std::array<bool, kMaxJsonDepth + 1> isArray{};  // per open container, from 1
  std::array<bool, kMaxJsonDepth + 1> isEmpty{};
  std::array<JsonNumberText, 64> numbers{};  // recent doubles by a hash of their bits
};

// Appends the pending bytes to writer.text.
void JsonFlush(JsonWriter& writer);

// Clears writer's text (keeping its capacity) for a value that stands at depth inside
// objects, as a member's value of another writer's object at that depth does.
void JsonRestart(JsonWriter& writer, int depth);

// Writes the finite x at first (kDoubleTextSize bytes of room) as the shortest text that
// reads back to the same double, its digits laid out as nlohmann lays out a double's:
// "16.0", "0.0001", "1e-05", "1.5e+20", "-0.0". Returns the end of the text.
char* DoubleText(char* first, double x);

// The steps every value takes, defined here so that the writing code's many calls
// compile to a few moves each.
namespace json_detail {

// ",\n" and the blanks of the deepest indent: the start of a line is a slice of it,
// copied at its full length (a few moves) and cut to the indent.
inline constexpr std::size_t kLineStartCopy = 2 + 2 * kMaxJsonDepth;
inline constexpr std::size_t kLineStartSize = kLineStartCopy + 1;  // a slice may begin at the line feed
inline constexpr auto kLineStart = [] {
  std::array<char, kLineStartSize> text{};
  text.fill(' ');
  text[0] = ',';
  text[1] = '\n';
  return text;
}();

// Keys and strings up to this length go through the pending bytes, longer ones are
// appended to the text.
inline constexpr std::size_t kShortText = 64;

// The most one call puts in the pending bytes: a line's start, a short key or string
// in quotes with ": ", or a number.
inline constexpr std::size_t kMostPending = kLineStartCopy + kShortText + 4 + sizeof(JsonNumberText::text);
static_assert(kMostPending <= kJsonPendingSize);

// Where the next bytes go, with room for kMostPending of them.
inline char* Cursor(JsonWriter& writer) {
  if (writer.pendingSize + kMostPending > kJsonPendingSize) JsonFlush(writer);
  return writer.pending.data() + writer.pendingSize;
}

// The pending bytes end at end.
inline void Done(JsonWriter& writer, const char* end) {
  writer.pendingSize = static_cast<std::size_t>(end - writer.pending.data());
}

inline char* Add(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Before a member or an element: the comma after the one before, the line and indent.
inline char* AddLineStart(JsonWriter& writer, char* out) {
  const std::size_t first = writer.isEmpty[writer.depth] ? 1 : 0;
  writer.isEmpty[writer.depth] = false;
  std::memcpy(out, kLineStart.data() + first, kLineStartCopy);
  return out + 2 - first + 2 * static_cast<std::size_t>(writer.depth);
}

// A value starts its line in an array; in an object its key has done that.
inline char* ValueStart(JsonWriter& writer) {
  char* out = Cursor(writer);
  return writer.isArray[writer.depth] ? AddLineStart(writer, out) : out;
}

inline void Begin(JsonWriter& writer, bool array) {
  char* out = ValueStart(writer);
  *out++ = array ? '[' : '{';
  Done(writer, out);
  assert(writer.depth < kMaxJsonDepth);
  ++writer.depth;
  writer.isArray[writer.depth] = array;
  writer.isEmpty[writer.depth] = true;
}

inline void End(JsonWriter& writer, char bracket) {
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
bool NeedsNoEscape(std::string_view text);

// '"', text and end.
inline char* AddQuoted(char* out, std::string_view text, std::string_view end) {
  *out++ = '"';
  return Add(Add(out, text), end);
}

// A string that is long or needs escaping (nlohmann escapes it), after the pending bytes.
void AppendString(JsonWriter& writer, std::string_view text);

// A key longer than kShortText, after its line's start.
void AppendLongKey(JsonWriter& writer, char* out, std::string_view key);

template <typename Integer>
void AddInteger(JsonWriter& writer, Integer value) {
  char* out = ValueStart(writer);
  Done(writer, std::to_chars(out, out + sizeof(JsonNumberText::text), value).ptr);
}

// Writes the text of x into kept, the entry its bits fall on.
void KeepNumberText(JsonNumberText& kept, std::uint64_t bits, double x);

// The text of the finite x, kept in writer for the next time.
inline const JsonNumberText& NumberText(JsonWriter& writer, double x) {
  static_assert(std::tuple_size_v<decltype(JsonWriter::numbers)> == 64);
  const auto bits = std::bit_cast<std::uint64_t>(x);
  JsonNumberText& kept = writer.numbers[(bits * 0x9E3779B97F4A7C15u) >> 58];
  if (kept.size == 0 || kept.bits != bits) KeepNumberText(kept, bits, x);
  return kept;
}

}  // namespace json_detail

inline void JsonBeginObject(JsonWriter& writer) { json_detail::Begin(writer, false); }

inline void JsonEndObject(JsonWriter& writer) { json_detail::End(writer, '}'); }

inline void JsonBeginArray(JsonWriter& writer) { json_detail::Begin(writer, true); }

inline void JsonEndArray(JsonWriter& writer) { json_detail::End(writer, ']'); }

// An object's member name, printable ASCII without quote or backslash (which JSON
// writes as it is) as every name of the document is. Its value follows.
inline void JsonKey(JsonWriter& writer, std::string_view key) {
  using namespace json_detail;
  assert(NeedsNoEscape(key));
  char* out = AddLineStart(writer, Cursor(writer));
  if (key.size() <= kShortText) {
    Done(writer, AddQuoted(out, key, "\": "));
    return;
  }
  AppendLongKey(writer, out, key);
}

inline void JsonNull(JsonWriter& writer) {
  json_detail::Done(writer, json_detail::Add(json_detail::ValueStart(writer), "null"));
}

inline void JsonBool(JsonWriter& writer, bool value) {
  json_detail::Done(writer, json_detail::Add(json_detail::ValueStart(writer), value ? "true" : "false"));
}

inline void JsonInteger(JsonWriter& writer, std::int64_t value) { json_detail::AddInteger(writer, value); }

inline void JsonUnsigned(JsonWriter& writer, std::uint64_t value) { json_detail::AddInteger(writer, value); }

// A finite number as DoubleText writes it, or null for none, NaN or infinity: every
// double of a document passes here.
inline void JsonNumber(JsonWriter& writer, std::optional<double> x) {
  if (!x || !std::isfinite(*x)) {
    JsonNull(writer);
    return;
  }
  const JsonNumberText& number = json_detail::NumberText(writer, *x);
  char* out = json_detail::ValueStart(writer);
  std::memcpy(out, number.text.data(), number.text.size());
  json_detail::Done(writer, out + number.size);
}

// A string, escaped as nlohmann escapes it; bytes that are not UTF-8 (a title in
// another encoding) become U+FFFD.
inline void JsonString(JsonWriter& writer, std::string_view text) {
  using namespace json_detail;
  char* out = ValueStart(writer);
  if (text.size() <= kShortText && NeedsNoEscape(text)) {
    Done(writer, AddQuoted(out, text, "\""));
    return;
  }
  Done(writer, out);
  AppendString(writer, text);
}

}  // namespace torva
