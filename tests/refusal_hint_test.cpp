// The hint to why a data file was refused, from the ways other programs save text.
#include "intake/refusal_hint.h"

#include <gtest/gtest.h>

#include <string>

namespace torva {
namespace {

TEST(RefusalHint, NamesTheCauseFromTheBytes) {
  struct Case {
    std::string bytes;
    const char* hint;  // its beginning; empty for none
  };
  const Case cases[] = {
      {std::string("\xFF\xFE" "T\0i\0", 6), "the file is saved as UTF-16"},
      {std::string("T\0i\0t\0", 6), "the file is saved as UTF-16"},
      {"{\\rtf1\\ansi T}", "the file is saved as RTF"},
      {"\xEF\xBB\xBF\"Trial, x\"\r\n1\r\n", "the file begins with a byte-order mark"},
      {"\xE2\x80\x9CTrial, x\xE2\x80\x9D\r\n1\r\n", "the file holds curly quotes"},
      {"\x93Trial, x\x94\r\n1\r\n", "the file holds curly quotes"},
      {"Trial\r\n1\r\nv\r\n2\r\n1\t1\r\n", "the file holds tabs"},
      {"arm,len\r\nVC,4.2\r\n", "the file looks like a CSV table"},
      {"\"Trial, x\"\r\n1\r\nv\r\n2\r\n1,1\r\n", ""},
      {"caf\xC3\xA9 \xD1\x91\r\n", ""},  // UTF-8 whose bytes include 0x91 is no curly quote
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string hint = RefusalHint(c.bytes);
    if (std::string(c.hint).empty()) {
      EXPECT_EQ(hint, "");
    } else {
      EXPECT_EQ(hint.rfind(c.hint, 0), 0u) << hint;
    }
  }
}

}  // namespace
}  // namespace torva
