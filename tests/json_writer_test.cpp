// The streaming JSON writer against nlohmann's dump(2, ' ', false, replace) of the
// same document: layout, empty containers, number texts (kept doubles included) and
// string escaping with bytes that are not UTF-8; doubles' texts against nlohmann's and
// the shortest.
#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "json_text.h"

namespace torva {
namespace {

using nlohmann::json;

// Writes value through writer, objects in the order nlohmann keeps their keys.
void Write(JsonWriter& writer, const json& value) {
  switch (value.type()) {
    case json::value_t::object:
      JsonBeginObject(writer);
      for (const auto& [key, member] : value.items()) {
        JsonKey(writer, key);
        Write(writer, member);
      }
      JsonEndObject(writer);
      break;
    case json::value_t::array:
      JsonBeginArray(writer);
      for (const json& element : value) Write(writer, element);
      JsonEndArray(writer);
      break;
    case json::value_t::string: JsonString(writer, value.get_ref<const std::string&>()); break;
    case json::value_t::boolean: JsonBool(writer, value.get<bool>()); break;
    case json::value_t::number_integer: JsonInteger(writer, value.get<std::int64_t>()); break;
    case json::value_t::number_unsigned: JsonUnsigned(writer, value.get<std::uint64_t>()); break;
    case json::value_t::number_float: JsonNumber(writer, value.get<double>()); break;
    default: JsonNull(writer); break;
  }
}

std::string Written(const json& value) {
  JsonWriter writer;
  Write(writer, value);
  JsonFlush(writer);
  return writer.text;
}

std::string Dumped(const json& value) { return DumpWithShortestNumbers(value); }

TEST(JsonWriter, IndentedByTwoWithLineFeeds) {
  const json document = {{"a", {1, nullptr}}, {"t", "caf\xe9"}};
  EXPECT_EQ(Written(document), "{\n  \"a\": [\n    1,\n    null\n  ],\n  \"t\": \"caf\xef\xbf\xbd\"\n}");
}

TEST(JsonWriter, LaysOutEveryKindOfValueAsDumpDoes) {
  const json kDocuments[] = {
      json::object(),
      json::array(),
      nullptr,
      "text",
      -3,
      json::array({json::array(), json::object(), json::array({json::array({1, 2}), json::array()})}),
      {{"files", json::array()}, {"program", "torva"}, {"version", "1.0"}},
      {{"b", {{"c", {{"d", json::object()}}}}}, {"e", {true, false, nullptr}}},
      {{"int", -9223372036854775807LL - 1}, {"uint", 18446744073709551615ULL}, {"zero", 0}},
      {{"half", 0.5}, {"whole", 16.0}, {"negativeZero", -0.0}, {"big", 1e300}, {"tiny", 5e-324}},
      {{std::string(100, 'k'), {std::string(100, 'v')}}},  // longer than the writer gathers
  };
  for (const json& document : kDocuments) EXPECT_EQ(Written(document), Dumped(document)) << Dumped(document);
}

// Twelve containers deep, as deep as a document's nesting can go and more.
TEST(JsonWriter, DeepNesting) {
  json document = {1.5};
  for (int level = 0; level < 12; ++level) document = level % 2 ? json{{"k", document}} : json::array({document, 2});
  EXPECT_EQ(Written(document), Dumped(document));
}

TEST(JsonWriter, EscapesStringsAsNlohmannDoes) {
  const char* kTexts[] = {
      "",
      "plain text",
      ">95.0%",
      "quote \" and backslash \\",
      "controls \x01\x08\t\n\x0c\r\x1f and delete \x7f",
      "caf\xc3\xa9, \xe2\x82\xac, \xf0\x9f\x98\x80",  // valid UTF-8
      "Caf\xe9",                                      // Latin-1
      "lone \x80 continuation, cut \xc3",
      "overlong \xc0\xaf, out of range \xf5\x80\x80\x80, surrogate \xed\xa0\x80",
      "a title longer than the short strings the writer gathers in its pending bytes, plain",
      "a title longer than the short strings the writer gathers, with a quote \" and \xff",
  };
  for (const char* text : kTexts) {
    const json document = {{"title", text}, {"texts", {text, text}}};
    EXPECT_EQ(Written(document), Dumped(document)) << text;
  }
}

// The shortest text that reads back to the same double, as nlohmann writes it; null
// for no number, NaN and infinity.
TEST(JsonWriter, NumbersReadBackToTheSameDouble) {
  const struct {
    double x;
    const char* text;
  } kCases[] = {
      {0.1, "0.1"},
      {438.93999999999994, "438.93999999999994"},  // eleven times 438.94 over 11
      {1.0 / 3, "0.3333333333333333"},
      {-1.9289420855583086, "-1.9289420855583086"},
      {97.14285714285712, "97.14285714285712"},
      {16, "16.0"},
      {1, "1.0"},
      {-7, "-7.0"},
      {120, "120.0"},
      {0x1p49, "562949953421312.0"},
      {0x1p49 + 0.125, "562949953421312.1"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
  };
  for (const auto& c : kCases) {
    JsonWriter writer;
    JsonNumber(writer, c.x);
    JsonFlush(writer);
    EXPECT_EQ(writer.text, c.text);
    EXPECT_EQ(json::parse(writer.text).get<double>(), c.x) << writer.text;
  }
  for (std::optional<double> x : {std::optional<double>(std::numeric_limits<double>::quiet_NaN()),
                                  std::optional<double>(std::numeric_limits<double>::infinity()),
                                  std::optional<double>(-std::numeric_limits<double>::infinity()),
                                  std::optional<double>()}) {
    JsonWriter writer;
    JsonNumber(writer, x);
    JsonFlush(writer);
    EXPECT_EQ(writer.text, "null");
  }
}

std::string Shortest(double x) {
  std::array<char, kDoubleTextSize> text{};
  return std::string(text.data(), DoubleText(text.data(), x));
}

std::string Nlohmanns(double x) {
  std::array<char, kDoubleTextSize> text{};
  return std::string(text.data(), nlohmann::detail::to_chars(text.data(), text.data() + text.size(), x));
}

// nlohmann's layout of the digits: fixed from 1e-4 below 1e15, a whole number with
// ".0", exponents signed and of two digits at least; and the shortest digits where
// nlohmann's routine gives one more.
TEST(JsonWriter, DoubleTextsLaidOutAsNlohmannLaysThemOut) {
  const struct {
    double x;
    const char* text;
  } kCases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {16, "16.0"},
      {1, "1.0"},
      {-7, "-7.0"},
      {120, "120.0"},
      {0x1p49, "562949953421312.0"},
      {0x1p49 + 0.125, "562949953421312.1"},
      {-2.5, "-2.5"},
      {123.456, "123.456"},
      {1e14, "100000000000000.0"},
      {999999999999999, "999999999999999.0"},
      {1e15, "1e+15"},
      {1234567890123456, "1.234567890123456e+15"},
      {1.5e20, "1.5e+20"},
      {1e100, "1e+100"},
      {1e-100, "1e-100"},
      {-2.5e-300, "-2.5e-300"},
      {123456789012345.6, "123456789012345.6"},
      {0.1, "0.1"},
      {0.000999, "0.000999"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {0.00001, "1e-05"},
      {1.5e-5, "1.5e-05"},
      {9.5367431640625e-07, "9.5367431640625e-07"},
      {5e-324, "5e-324"},
      {-1.7976931348623157e308, "-1.7976931348623157e+308"},
      {-8.481620698703041e+18, "-8.48162069870304e+18"},  // nlohmann: -8.481620698703041e+18
      {3.1322315702267408e+16, "3.132231570226741e+16"},  // nlohmann: 3.1322315702267408e+16
  };
  for (const auto& c : kCases) EXPECT_EQ(Shortest(c.x), c.text) << Nlohmanns(c.x);
}

// A whole number below 1e15, of any size, is its digits and ".0", as the layout of the
// shortest digits makes it.
TEST(JsonWriter, WholeNumbersAreTheirDigits) {
  std::mt19937_64 random(20261221);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t whole = random() % (std::uint64_t{1} << (1 + i % 49));
    const double x = i % 2 ? static_cast<double>(whole) : -static_cast<double>(whole);
    if (x == 0) continue;
    // Built by appending: g++ 12's Release build warns falsely on a literal added to a string.
    std::string text(i % 2 ? "" : "-");
    text += std::to_string(whole);
    text += ".0";
    ASSERT_EQ(Shortest(x), text);
  }
}

// Doubles of every magnitude and of the figures' ranges: each text reads back to the
// same double and is never longer than nlohmann's. Where both are as long they are
// the same text, but for now and then a last digit: nlohmann's routine finds a text
// that reads back, not always the nearest one, and the two then end in neighbouring
// digits.
TEST(JsonWriter, DoubleTextsAreTheShortestAndOtherwiseNlohmanns) {
  std::mt19937_64 random(20261220);
  int shorter = 0;
  int lastDigitApart = 0;
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t draw = random();
    const double unit = static_cast<double>(draw >> 11) * 0x1p-53;
    const double x = i % 4 == 0 ? unit : i % 4 == 1 ? 2000 * unit - 1000 : std::bit_cast<double>(draw);
    if (!std::isfinite(x)) continue;
    const std::string text = Shortest(x);
    const std::string theirs = Nlohmanns(x);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x)) << text;
    ASSERT_LE(text.size(), theirs.size()) << text << " " << theirs;
    if (text.size() < theirs.size()) {
      ++shorter;
      continue;
    }
    if (text == theirs) continue;
    // One digit apart, the last one of the digits (before the exponent).
    std::size_t at = 0;
    while (text[at] == theirs[at]) ++at;
    const std::size_t digitsEnd = std::min(text.find('e'), text.size());
    ASSERT_EQ(at + 1, digitsEnd) << text << " " << theirs;
    ASSERT_EQ(text.substr(digitsEnd), theirs.substr(digitsEnd)) << text << " " << theirs;
    ++lastDigitApart;
  }
  EXPECT_GT(shorter, 0);
  EXPECT_LT(lastDigitApart, 1000);
}

// Doubles come again (a Holm p-value of 1, the same median) and the writer keeps the
// texts of recent ones: a long list of repeated, colliding and new doubles, of every
// magnitude, reads as dump writes it.
TEST(JsonWriter, KeptNumberTextsAreTheRightOnes) {
  std::mt19937_64 random(20261220);
  json list = json::array();
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t draw = random();
    double x = std::bit_cast<double>(draw);
    if (i % 3 == 0) x = static_cast<double>(draw % 1000) / 8;  // repeats
    if (!std::isfinite(x)) x = 1;
    list.push_back(x);
    if (i % 5 == 0) list.push_back(1.0);
  }
  EXPECT_EQ(Written(list), Dumped(list));
}

// A value written by a writer restarted at a depth reads as the member's value of an
// object at that depth.
TEST(JsonWriter, ARestartedWriterWritesAValueInPlace) {
  JsonWriter inner;
  JsonRestart(inner, 2);
  JsonBeginArray(inner);
  JsonNumber(inner, 2.5);
  JsonString(inner, "x");
  JsonEndArray(inner);
  JsonFlush(inner);
  const json document = {{"outer", {{"value", {2.5, "x"}}}}};
  const std::string whole = Dumped(document);
  EXPECT_NE(whole.find("\"value\": " + inner.text + "\n"), std::string::npos) << inner.text;
}

}  // namespace
}  // namespace torva
