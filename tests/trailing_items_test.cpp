// What follows a data file's last observation: the record of the group names, which
// must give back any name the import writes, and stray items, counted as the reader
// would take them.
#include "intake/trailing_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records.h"
#include "intake/data_reader.h"

namespace torva {
namespace {

// A file of one variable in two groups of one entry each, then the text after it.
constexpr const char* kFile = "T\r\n1\r\nv\r\n2\r\n1,1\r\n1\r\n0\r\n5\r\n6\r\n";

TrailingItems After(const std::string& text, int groupCount = 2) {
  const std::string bytes = std::string(kFile) + text;
  DataSet data;
  EXPECT_EQ(ReadDataFile(bytes, data), ReadEnd::Complete);
  return ReadTrailingItems(bytes, data.declared.end, groupCount);
}

TEST(TrailingItems, TheRecordGivesBackEveryNameTheImportWrites) {
  const std::vector<std::vector<std::string>> cases = {
      {"VC", "OJ"},
      {"say \"hi\"", "a, b"},
      {"\"", ""},
      {"caf\u00e9 \u00e0 la cr\u00e8me", "\u65e5\u672c"},
      {" leading", "trailing "},
      {"groups:", "1"},
  };
  for (const std::vector<std::string>& names : cases) {
    SCOPED_TRACE(names[0] + "|" + names[1]);
    const TrailingItems trailing = After(GroupNamesRecord(names));
    EXPECT_EQ(trailing.groupNames, names);
    EXPECT_EQ(trailing.strayItems, 0);
  }
  EXPECT_EQ(GroupNamesRecord(std::vector<std::string>{"O\"J", "x,y"}), "\"groups:\",\"O\"\"J\",\"x,y\"\r\n");
}

TEST(TrailingItems, StrayItemsAreCountedAsTheReaderSeparatesThem) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
    int stray;
  };
  const Case cases[] = {
      {"", {}, 0},
      {"\r\n\r\n  \t\r\n", {}, 0},
      {"7,8\r\n", {}, 2},                                   // a case added, the sizes not changed
      {"7 8\r\n9\r\n", {}, 3},
      {"1,,3\r\n", {}, 3},
      {"\"a note, with a comma\"\r\n", {}, 1},
      {"\"groups:\",\"A\",\"B\"\r\n", {"A", "B"}, 0},
      {"\r\n\"groups:\",\"A\",\"B\"\r\n\r\n", {"A", "B"}, 0},
      {"groups:,A,B", {"A", "B"}, 0},                      // unquoted, no line end
      {"\"groups:\",\"A\",\"B\"\r\n7,8\r\n", {"A", "B"}, 2},  // a case added after the record
      {"\"groups:\",\"A\"\r\n", {}, 2},                     // one name for two groups
      {"\"groups:\",\"A\",\"B\",\"C\"\r\n", {}, 4},
      {"\"groups:\",\"A\"B\"\r\n", {}, 2},                  // broken quoting: no record
      {"\x1a" "7,8\r\n", {}, 0},                            // the file ends at Ctrl-Z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TrailingItems trailing = After(c.text);
    EXPECT_EQ(trailing.groupNames, c.names);
    EXPECT_EQ(trailing.strayItems, c.stray);
  }
}

TEST(TrailingItems, AFileThatEndsEarlyHasNothingAfterIt) {
  const std::string bytes = "T\r\n1\r\nv\r\n2\r\n1,1\r\n1\r\n0\r\n5\r\n";
  DataSet data;
  ASSERT_EQ(ReadDataFile(bytes, data), ReadEnd::EndedEarly);
  const TrailingItems trailing = ReadTrailingItems(bytes, data.declared.end, 2);
  EXPECT_TRUE(trailing.groupNames.empty());
  EXPECT_EQ(trailing.strayItems, 0);
}

}  // namespace
}  // namespace torva
