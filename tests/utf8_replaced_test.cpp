// Bytes that are not UTF-8 replaced as the JSON writer replaces them: against
// nlohmann's dump(-1, ' ', false, error_handler_t::replace), which writes the
// document's strings, over cases by hand and over every string of up to three bytes
// drawn from the bytes that matter.
#include "export/utf8_replaced.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace torva {
namespace {

// The string nlohmann writes for text, read back.
std::string AsTheDocumentHoldsIt(const std::string& text) {
  const std::string dumped = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return nlohmann::json::parse(dumped).get<std::string>();
}

TEST(Utf8Replaced, EachIllFormedSubsequenceBecomesOneReplacementCharacter) {
  const struct {
    const char* text;
    const char* replaced;
  } kCases[] = {
      {"plain \x01 \"text\"", "plain \x01 \"text\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"caf\xe9", "caf\xef\xbf\xbd"},               // Latin-1
      {"\xe2\x82", "\xef\xbf\xbd"},                 // cut short at the end
      {"\xe2\x82x", "\xef\xbf\xbdx"},               // cut short, the next byte kept
      {"\xe2\xe2\x82\xac", "\xef\xbf\xbd\xe2\x82\xac"},
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},     // overlong: no lead byte
      {"\xe0\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // above U+10FFFF
      {"\xf0\x9f\x98", "\xef\xbf\xbd"},
      {"\x80\xbf", "\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Utf8Replaced(c.text), c.replaced) << c.text;
    EXPECT_EQ(AsTheDocumentHoldsIt(c.text), c.replaced) << c.text;
  }
}

TEST(Utf8Replaced, AsTheJsonWriterReplacesThem) {
  const unsigned char kBytes[] = {'a',  0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2,
                                  0xdf, 0xe0, 0xe1, 0xec, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf3, 0xf4,
                                  0xf5, 0xff};
  std::string text;
  for (const unsigned char a : kBytes) {
    for (const unsigned char b : kBytes) {
      for (const unsigned char c : kBytes) {
        text = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        ASSERT_EQ(Utf8Replaced(text), AsTheDocumentHoldsIt(text)) << testing::PrintToString(text);
        ASSERT_EQ(Utf8Replaced(text.substr(1)), AsTheDocumentHoldsIt(text.substr(1)));
      }
    }
  }
}

}  // namespace
}  // namespace torva
