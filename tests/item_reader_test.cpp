#include "intake/item_reader.h"

#include <gtest/gtest.h>

#include <cmath>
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
