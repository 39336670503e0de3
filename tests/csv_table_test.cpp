#include "import/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torva {
namespace {

using Cells = std::vector<std::string>;

struct Split {
  bool read = false;
  CsvTable table;
  CsvFault fault;
};

Split SplitBytes(const std::string& bytes, char delimiter = ',') {
  Split split;
  split.read = ReadCsvTable(bytes, delimiter, split.table, split.fault);
  return split;
}

TEST(CsvTable, QuotingFollowsRfc4180) {
  const struct {
    std::string bytes;
    Cells cells;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"\"two\r\nlines\",x", {"two\r\nlines", "x"}},
      {"\"\",x,", {"", "x", ""}},
      {"  padded  , \" kept \" ", {"padded", " kept "}},
      {"\xEF\xBB\xBFgroup,v", {"group", "v"}},
  };
  for (const auto& c : cases) {
    const Split split = SplitBytes(c.bytes + "\r\n");
    ASSERT_TRUE(split.read) << c.bytes;
    ASSERT_EQ(split.table.rows.size(), 1u) << c.bytes;
    EXPECT_EQ(split.table.rows[0].cells, c.cells) << c.bytes;
  }
}

// Rows are counted as a spreadsheet shows them: blank lines count, and below the header
// row are rows without cells; a quoted line end stays inside its cell; a missing final
// line end loses nothing.
TEST(CsvTable, RowsKeepTheirNumbersWhateverTheLineEnds) {
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    const Split split =
        SplitBytes(end + "h,i" + end + "1,2" + end + end + "\"3" + end + "x\",4" + end + "5,6");
    ASSERT_TRUE(split.read);
    const std::vector<CsvRow>& rows = split.table.rows;
    ASSERT_EQ(rows.size(), 5u);
    const int numbers[] = {2, 3, 4, 5, 6};
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r].row, numbers[r]) << r;
    EXPECT_EQ(rows[0].cells, (Cells{"h", "i"}));
    EXPECT_EQ(rows[2].cells, Cells{});
    EXPECT_EQ(rows[3].cells, (Cells{"3" + end + "x", "4"}));
    EXPECT_EQ(rows[4].cells, (Cells{"5", "6"}));
  }
}

TEST(CsvTable, OtherDelimitersSplitAlike) {
  const Split semicolon = SplitBytes("a;\"b;c\";1,5\n", ';');
  ASSERT_TRUE(semicolon.read);
  EXPECT_EQ(semicolon.table.rows[0].cells, (Cells{"a", "b;c", "1,5"}));
  const Split tab = SplitBytes("a\t\tb c\n", '\t');
  ASSERT_TRUE(tab.read);
  EXPECT_EQ(tab.table.rows[0].cells, (Cells{"a", "", "b c"}));
}

TEST(CsvTable, BrokenQuotingIsRefusedWithItsRowAndColumn) {
  const struct {
    std::string bytes;
    int row;
    int column;
  } cases[] = {
      {"a,b\n1,\"open\n", 2, 2},       // never closed
      {"a,b\n\n1,\"x\"y\n", 3, 2},     // text after the closing quote
      {"a,b\n1,2\n3,x\"y\n", 3, 2},    // a quote inside an unquoted cell
  };
  for (const auto& c : cases) {
    const Split split = SplitBytes(c.bytes);
    EXPECT_FALSE(split.read) << c.bytes;
    EXPECT_EQ(split.fault.row, c.row) << c.bytes;
    EXPECT_EQ(split.fault.column, c.column) << c.bytes;
    EXPECT_NE(split.fault.message.find("double quote"), std::string::npos) << split.fault.message;
  }
}

TEST(CsvTable, TheHeaderRowTellsTheDelimiter) {
  const struct {
    std::string bytes;
    char delimiter;
  } cases[] = {
      {"g,a,b\n1;2;3;4;5\n", ','},
      {"g;a;b\nx;1,5;2\n", ';'},
      {"g\ta\n", '\t'},
      {"\"g;h\",a\n", ','},     // a delimiter inside quotes does not count
      {"g;a,b;c\n", ';'},        // the most cells wins
      {"\xEF\xBB\xBFg;a\n", ';'},
      {"single\n1\n", 0},        // nothing splits it
      {"g,a;b\n", 0},            // two split it alike
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindDelimiter(c.bytes), c.delimiter) << c.bytes;
}

}  // namespace
}  // namespace torva
