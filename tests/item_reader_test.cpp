#include "intake/item_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace torva {
namespace {

std::vector<double> Numbers(const std::string& bytes, int count) {
  ItemReader items(bytes);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    double value = -1;
    EXPECT_TRUE(items.ReadNumber(value)) << "item " << i + 1 << " of " << bytes;
    values.push_back(value);
  }
  return values;
}

TEST(ItemReader, NumericItemsAndTheirSeparators) {
  struct Case {
    const char* bytes;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"1,,3\r\n", {1, 0, 3}},                 // two commas in a row: an empty item
      {"1,2,\r\n7", {1, 2, 0, 7}},             // a comma at the line end adds a 0
      {"1 2\n3", {1, 2, 3}},                   // blanks alone separate numbers
      {"1  \t , 2", {1, 2}},                   // blanks and tabs before the comma
      {"4\r\n\r\n5", {4, 0, 5}},               // a blank line is one empty item
      {"4\r5\n6\r\n7", {4, 5, 6, 7}},          // CR, LF and CR LF line ends
      {"   8,9", {8, 9}},                      // blanks in front are skipped
      {"\t5,6", {0, 6}},                       // a tab is kept: the item reads 0
      {"2.5x7,3", {2.5, 3}},                   // reading stops at what does not fit
      {"abc,-4", {0, -4}},                     // no number at the start: 0
      {"42", {42}},                            // the end of the file ends the item
  };
  for (const Case& c : cases) EXPECT_EQ(Numbers(c.bytes, static_cast<int>(c.values.size())), c.values) << c.bytes;
}

TEST(ItemReader, NumberForms) {
  struct Case {
    const char* item;
    double value;
  };
  const Case cases[] = {
      {"12", 12},       {"-3.25", -3.25}, {"+7", 7},        {".5", 0.5},    {"-.25", -0.25},
      {"5.", 5},        {"5.E1", 50},     {"1E3", 1000},    {"1e-2", 0.01}, {"2D2", 200},
      {"2d+2", 200},    {"3E", 3},        {"3E+", 3},       {"1.5.5", 1.5}, {"", 0},
      {"-", 0},         {".", 0},         {"E5", 0},        {"1,5", 1},     {"7\"", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberValue(c.item), c.value) << c.item;
  EXPECT_TRUE(std::isinf(NumberValue("1E999")));
  EXPECT_LT(NumberValue("-1E999"), 0);
}

// The conversion by strtod, kept as the reference for NumberValue: the item's
// number rewritten with the exponent letter e.
double ReferenceNumberValue(std::string_view item) {
  auto digitsFrom = [&](std::size_t at) {
    while (at < item.size() && item[at] >= '0' && item[at] <= '9') ++at;
    return at;
  };
  std::size_t end = 0;
  if (end < item.size() && (item[end] == '+' || item[end] == '-')) ++end;
  const std::size_t digitsStart = end;
  end = digitsFrom(end);
  std::size_t digits = end - digitsStart;
  if (end < item.size() && item[end] == '.') {
    const std::size_t fraction = end + 1;
    end = digitsFrom(fraction);
    digits += end - fraction;
  }
  if (digits == 0) return 0;
  std::string number(item.substr(0, end));
  if (end < item.size() && std::string_view("EeDd").find(item[end]) != std::string_view::npos) {
    std::size_t exponent = end + 1;
    if (exponent < item.size() && (item[exponent] == '+' || item[exponent] == '-')) ++exponent;
    const std::size_t exponentEnd = digitsFrom(exponent);
    if (exponentEnd > exponent) number += 'e' + std::string(item.substr(end + 1, exponentEnd - end - 1));
  }
  return std::strtod(number.c_str(), nullptr);
}

// Same double bit for bit (so -0 differs from 0).
bool SameDouble(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::string RandomDigits(std::mt19937_64& random, int most) {
  std::string digits(std::uniform_int_distribution<int>(0, most)(random), '0');
  for (char& d : digits) d = static_cast<char>('0' + random() % 10);
  return digits;
}

// Random items of every accepted form, and of forms cut short: signs, leading zeros,
// ".5", "5.", long mantissas, E, e, D and d exponents with and without sign, exponents
// far beyond the range of doubles, trailing text; and every double printed to 17
// digits, and the midpoints between neighbouring doubles, where rounding is hardest.
TEST(ItemReader, NumberValueReadsWhatStrtodReads) {
  std::mt19937_64 random(7);
  int mismatches = 0;
  auto check = [&](const std::string& item) {
    const double got = NumberValue(item), expected = ReferenceNumberValue(item);
    if (SameDouble(got, expected)) return;
    if (mismatches++ < 5) ADD_FAILURE() << item << ": " << got << " against " << expected;
  };
  const char* signs[] = {"", "", "-", "+"};
  const char* letters[] = {"E", "e", "D", "d"};
  const char* tails[] = {"", "", "", "x", ".5", "\"", "E", "D-"};
  for (int i = 0; i < 60000; ++i) {
    std::string item = signs[random() % 4];
    item += RandomDigits(random, i % 10 == 0 ? 60 : 8);
    if (random() % 2) item += '.' + RandomDigits(random, i % 10 == 1 ? 60 : 6);
    if (random() % 2) {
      item += letters[random() % 4];
      item += signs[random() % 4];
      item += RandomDigits(random, i % 5 == 0 ? 6 : 3);
    }
    item += tails[random() % 8];
    check(item);
  }
  char text[64];
  for (int i = 0; i < 40000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    std::snprintf(text, sizeof text, "%.17g", value);
    check(text);
    // The midpoint between value and its neighbour, written out exactly.
    std::snprintf(text, sizeof text, "%.40e", value);
    check(std::string(text).substr(0, 17) + "5" + std::string(text).substr(std::string(text).find('e')));
  }
  for (const char* item : {"12", "-3.25", "+7", ".5", "-.25", "5.", "5.E1", "1E3", "1e-2", "2D2", "2d+2",
                           "3E", "3E+", "1.5.5", "", "-", ".", "E5", "1,5", "7\"", "1E999", "-1E999", "-0"}) {
    check(item);  // the forms of the table above
  }
  check(std::string(255, '9'));
  check(std::string("1").append(254, '0'));
  check(std::string(".").append(253, '0').append("7"));
  check("+0.0e-999");
  check("4.9406564584124654e-324");
  check("2.4703282292062328e-324");
  check("1.7976931348623158e308");
  check("1.7976931348623159e308");
  EXPECT_EQ(mismatches, 0);
}

TEST(ItemReader, TextItems) {
  ItemReader items("\"Study, A\" ignored,  plain text  ,\r\n\"x\"\r\nlast");
  std::string text;
  ASSERT_TRUE(items.ReadText(text));
  EXPECT_EQ(text, "Study, A");
  ASSERT_TRUE(items.ReadText(text));
  EXPECT_EQ(text, "plain text  ");
  ASSERT_TRUE(items.ReadText(text));
  EXPECT_EQ(text, "");  // a line end directly after a comma
  ASSERT_TRUE(items.ReadText(text));
  EXPECT_EQ(text, "x");
  EXPECT_FALSE(items.ReadText(text));  // the file ends inside a text item
  EXPECT_FALSE(items.ReadText(text));  // and an item is due at its end
}

TEST(ItemReader, AnUnquotedTitleWithACommaSplits) {
  ItemReader items("Study, 2 groups\r\n");
  std::string text;
  double count = -1;
  ASSERT_TRUE(items.ReadText(text));
  EXPECT_EQ(text, "Study");
  ASSERT_TRUE(items.ReadNumber(count));
  EXPECT_EQ(count, 2);
}

TEST(ItemReader, LongItemsAreCutAt255Characters) {
  const std::string quotedBytes = "\"" + std::string(300, 'a') + "\",9";
  ItemReader quoted(quotedBytes);
  std::string text;
  ASSERT_TRUE(quoted.ReadText(text));
  EXPECT_EQ(text, std::string(255, 'a'));
  ASSERT_TRUE(quoted.ReadText(text));
  EXPECT_EQ(text, std::string(45, 'a') + "\"");  // the remainder, closing quote included
  double value = 0;
  ASSERT_TRUE(quoted.ReadNumber(value));
  EXPECT_EQ(value, 9);

  const std::string digitBytes = std::string(255, '1') + "234,5";
  ItemReader digits(digitBytes);
  ASSERT_TRUE(digits.ReadNumber(value));
  EXPECT_GT(value, 1e254);
  ASSERT_TRUE(digits.ReadNumber(value));
  EXPECT_EQ(value, 234);
  ASSERT_TRUE(digits.ReadNumber(value));
  EXPECT_EQ(value, 5);
}

TEST(ItemReader, TheFileEndsAtCtrlZ) {
  ItemReader items("1,2\x1a,3");
  double value = 0;
  EXPECT_TRUE(items.ReadNumber(value));
  EXPECT_TRUE(items.ReadNumber(value));
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(items.ReadNumber(value));
}

TEST(ItemReader, AQuotedItemCutByTheEndOfTheFileHasEndedEarly) {
  ItemReader items("\"open title");
  std::string text;
  EXPECT_FALSE(items.ReadText(text));
}

}  // namespace
}  // namespace torva
