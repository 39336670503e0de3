/*
 * Checks which bytes count as control characters and that masking turns each into one blank,
 * leaving line feeds and UTF-8 bytes alone.
 */
#include "platform/control_character.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

TEST(IsControlCharacter, TakesTheC0ControlsAndDeleteOnly) {
  for (char c : {'\0', '\t', '\n', '\r', '\x1a', '\x1b', '\x1f', '\x7f'}) {
    EXPECT_TRUE(IsControlCharacter(c)) << static_cast<int>(c);
  }
  for (char c : {' ', '"', 'A', '~', '\x80', '\xc3', '\xe9', '\xff'}) {
    EXPECT_FALSE(IsControlCharacter(c)) << static_cast<int>(c);
  }
}

TEST(MaskedForTerminal, BlanksEveryControlButTheLineFeed) {
  EXPECT_EQ(MaskedForTerminal("T \x1b]0;x\a\r\n\tz\x7f\xc3\xa9\n"), "T  ]0;x  \n z \xc3\xa9\n");
  // The length 3 carries the NUL into the string; a plain literal would end at it.
  EXPECT_EQ(MaskedForTerminal(std::string("a\0b", 3)), "a b");
  EXPECT_EQ(MaskedForTerminal(""), "");
}

}  // namespace
}  // namespace torva
