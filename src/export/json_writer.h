// A JSON text written straight into one string, value by value, in the bytes
// nlohmann::json's dump(2, ' ', false, replace) gives for the same document but for
// doubles, which are always their shortest text.
#pragma once

#include <array>
#include <cstdint>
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

void JsonBeginObject(JsonWriter& writer);
void JsonEndObject(JsonWriter& writer);
void JsonBeginArray(JsonWriter& writer);
void JsonEndArray(JsonWriter& writer);

// An object's member name, printable ASCII without quote or backslash (which JSON
// writes as it is) as every name of the document is. Its value follows.
void JsonKey(JsonWriter& writer, std::string_view key);

void JsonNull(JsonWriter& writer);
void JsonBool(JsonWriter& writer, bool value);
void JsonInteger(JsonWriter& writer, std::int64_t value);
void JsonUnsigned(JsonWriter& writer, std::uint64_t value);

// Writes the finite x at first (kDoubleTextSize bytes of room) as the shortest text that
// reads back to the same double, its digits laid out as nlohmann lays out a double's:
// "16.0", "0.0001", "1e-05", "1.5e+20", "-0.0". Returns the end of the text.
char* DoubleText(char* first, double x);

// A finite number as DoubleText writes it, or null for none, NaN or infinity: every
// double of a document passes here.
void JsonNumber(JsonWriter& writer, std::optional<double> x);

// A string, escaped as nlohmann escapes it; bytes that are not UTF-8 (a title in
// another encoding) become U+FFFD.
void JsonString(JsonWriter& writer, std::string_view text);

}  // namespace torva
