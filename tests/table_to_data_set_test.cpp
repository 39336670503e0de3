// CSV tables into data sets, checked where it matters: the data file the importer
// writes, as the program's reader gives it back.
#include "import/table_to_data_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/csv_import.h"
#include "import/data_file_writer.h"
#include "intake/data_reader.h"

namespace torva {
namespace {

// When accepted is false, read is still the fresh DataSet made here and problem holds the reason,
// so a test asserts accepted before it looks at the data.
struct Imported {
  bool accepted = false;
  ImportProblem problem;
  std::unique_ptr<DataSet> read = std::make_unique<DataSet>();  // the written file, read back
};

// Takes the whole way round: ImportBytes fills a DataSet, DataFileText turns it into a data file's
// text, and ReadDataFile parses that text into read. A check on read therefore covers the writer
// and the reader as well as the import. The file name becomes the title, or in the wide form the
// variable's name.
Imported Import(const std::string& csv, const ImportOptions& options = {}, const std::string& fileName = "study") {
  Imported imported;
  auto data = std::make_unique<DataSet>();
  imported.accepted = ImportBytes(csv, options, fileName, *data, imported.problem);
  // Only an accepted table is written and read back. The check is an EXPECT because GoogleTest's
  // ASSERT macros return without a value, which a function returning Imported cannot do.
  if (imported.accepted) {
    EXPECT_EQ(ReadDataFile(DataFileText(*data), *imported.read), ReadEnd::Complete);
  }
  return imported;
}

// The values of variable v, group by group.
std::vector<std::vector<double>> Groups(const DataSet& data, int v) {
  // Variables and groups count from 1. Group g runs from groupStart[g] up to, but not including,
  // groupStart[g + 1], so the last group needs a start entry one past groupCount.
  std::vector<std::vector<double>> groups;
  for (int g = 1; g <= data.groupCount; ++g) {
    groups.emplace_back();
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) groups.back().push_back(data.OX[v][j]);
  }
  return groups;
}

using GroupValues = std::vector<std::vector<double>>;

// Without a named group column the first column gives the groups, numbered low, high, mid as they
// first appear, although their rows are mixed.
TEST(TableToDataSet, LongFormGroupsByFirstAppearanceKeepingFileOrder) {
  ImportOptions options;
  options.companion = true;
  const Imported imported = Import(
      "dose,\"Weight, kg\",Height\r\n"
      "low,1.5,170\r\n"
      "high,2,NA\r\n"
      "low,,171\r\n"
      ",,\r\n"
      "mid,3e2,\"\"\r\n"  // an empty quoted cell is missing too
      "high\r\n",        // so are the cells a short row leaves out
      options);
  ASSERT_TRUE(imported.accepted) << imported.problem.message;
  const DataSet& d = *imported.read;
  EXPECT_EQ(d.title, "study");
  ASSERT_EQ(d.variableCount, 2);
  EXPECT_EQ(d.variableNames[1], "Weight, kg");
  EXPECT_EQ(d.variableNames[2], "Height");
  EXPECT_EQ(d.groupCount, 3);
  EXPECT_EQ(d.missingMode, 1);
  EXPECT_EQ(d.companionSwitch, 1);
  // The six rows below the header make five cases, since the row of empty cells adds none. A
  // missing value is stored as 0 under mode 1, so low holds 1.5 and the 0 of its empty cell, and
  // high holds 2 and the 0 of the cell its short row leaves out.
  EXPECT_EQ(Groups(d, 1), (GroupValues{{1.5, 0}, {2, 0}, {300}}));
  EXPECT_EQ(Groups(d, 2), (GroupValues{{170, 171}, {0, 0}, {0}}));
}

// --skip leaves columns out, --columns keeps only those it names (in file order), and
// a column with neither a name nor a cell is a spreadsheet's trailing column.
TEST(TableToDataSet, ColumnsChosenOrLeftOutAndEmptyColumnsIgnored) {
  // The two commas at the end of each line make a fifth and a sixth column with no name and no
  // cells; they must not count as variables or be refused as nameless.
  const std::string csv = "id,arm,a,b,,\nx1,VC,1,2,,\nx2,OJ,3,4,,\n";
  struct Case {
    std::vector<std::string> columns;
    std::vector<std::string> skip;
    std::vector<std::string> names;
  };
  // The second case drops id merely by not naming it, the third shows that the order given does
  // not reorder the variables, and in the last one skip wins over columns for b, which both name.
  const Case cases[] = {
      {{}, {"id"}, {"a", "b"}},
      {{"b"}, {}, {"b"}},
      {{"b", "a"}, {}, {"a", "b"}},
      {{"a", "b"}, {"b"}, {"a"}},
  };
  for (const Case& c : cases) {
    ImportOptions options;
    options.groupColumn = "arm";
    options.columns = c.columns;
    options.skip = c.skip;
    const Imported imported = Import(csv, options);
    ASSERT_TRUE(imported.accepted) << imported.problem.message;
    const DataSet& d = *imported.read;
    ASSERT_EQ(d.variableCount, static_cast<int>(c.names.size()));
    for (int v = 1; v <= d.variableCount; ++v) EXPECT_EQ(d.variableNames[v], c.names[v - 1]);
    // Checks the values of the last variable only, which is enough to tell the columns apart: a
    // holds 1 for VC and 3 for OJ, b holds 2 and 4.
    EXPECT_EQ(Groups(d, d.variableCount), (GroupValues{{c.names.back() == "a" ? 1.0 : 2.0},
                                                       {c.names.back() == "a" ? 3.0 : 4.0}}));
  }
}

// Latin-1 bytes, with --encoding latin1, are the code points of their values.
TEST(TableToDataSet, Latin1TextIsReadAsUtf8WhenAskedFor) {
  ImportOptions options;
  options.latin1 = true;
  // Calls ImportBytes directly, since Import does not hand on the group names that the last
  // argument collects.
  auto data = std::make_unique<DataSet>();
  ImportProblem problem;
  std::vector<std::string> groupNames;
  // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
  // the e of the name is one.
  ASSERT_TRUE(ImportBytes("g,Gr\xF6\xDF" "e\nCaf\xE9,1\nb,2\n", options, "study", *data, problem, &groupNames))
      << problem.message;
  // Each Latin-1 byte above 7F becomes two bytes of UTF-8: F6 turns into C3 B6, the encoding of
  // U+00F6.
  EXPECT_EQ(data->variableNames[1], "Gr\u00f6\u00dfe");
  EXPECT_EQ(groupNames, (std::vector<std::string>{"Caf\u00e9", "b"}));
}

TEST(TableToDataSet, GroupOrderAndGroupColumnAreHonoured) {
  ImportOptions options;
  options.groupColumn = "arm";
  options.groupOrder = {"b", "a"};
  options.mode = 0;
  options.title = "Arms, \"two\" of them";  // quote and comma: cannot be written
  // A title from the options that cannot be written is a usage error, not bad data; the same
  // options pass once the quotes are gone from the title.
  EXPECT_EQ(Import("x;arm\n1;a\n2;b\n", options).problem.status, kUsageError);
  options.title = "Arms, two of them";
  const Imported imported = Import("x;arm;y\n1;a;5\n2;b;6\nNA;a;0\n", options);
  ASSERT_TRUE(imported.accepted) << imported.problem.message;
  const DataSet& d = *imported.read;
  EXPECT_EQ(d.title, "Arms, two of them");
  EXPECT_EQ(d.variableNames[1], "x");
  EXPECT_EQ(d.variableNames[2], "y");
  // The group order puts b first although a comes first in the file. Under mode 0 a missing value
  // is stored as -1, so x of group a is 1 and -1, while the real 0 in y stays data in the next
  // check.
  EXPECT_EQ(Groups(d, 1), (GroupValues{{2}, {1, -1}}));
  EXPECT_EQ(Groups(d, 2), (GroupValues{{6}, {5, 0}}));
}

TEST(TableToDataSet, WideFormTakesOneColumnPerGroupOfItsOwnLength) {
  ImportOptions options;
  options.wide = true;
  options.mode = -1;
  // With tabs between the cells, 1,5 can only be one cell, and this option makes it 1.5.
  options.decimalComma = true;
  // The first three bytes are a UTF-8 byte order mark, which must not end up in the first group's
  // name or hinder reading the header. They stand in a literal of their own because the c of ctrl
  // would be read as a further hex digit.
  const Imported imported = Import(
      "\xEF\xBB\xBF" "ctrl\tdrug\tplacebo\n"
      "1,5\t-2\t7\n"
      "\tNA\t8\n"
      "\n"  // a blank line: a missing value in every column that goes on below it
      "3\t\t9\n"
      "\t\t\n",
      options, "Systolic");
  ASSERT_TRUE(imported.accepted) << imported.problem.message;
  const DataSet& d = *imported.read;
  EXPECT_EQ(d.variableCount, 1);
  EXPECT_EQ(d.variableNames[1], "Systolic");
  EXPECT_EQ(d.groupCount, 3);
  // Each column ends at its last cell that is not empty. For drug that is the NA in the second
  // row, so it has two values, the second missing; ctrl goes on to the 3 in the fourth row, and
  // the two gaps above it become -10000000, the missing marker under mode -1.
  EXPECT_EQ(Groups(d, 1), (GroupValues{{1.5, -10000000, -10000000, 3}, {-2, -10000000}, {7, 8, -10000000, 9}}));
  options.groupOrder = {"placebo", "ctrl", "drug"};
  // The order given decides the group numbers, so placebo's 3 comes first, then ctrl's 1 and
  // drug's 2, whatever the order of the columns.
  EXPECT_EQ(Groups(*Import("ctrl,drug,placebo\n1,2,3\n", options).read, 1), (GroupValues{{3}, {1}, {2}}));
}

// Builds a table that stands at all three limits at once: 10 variables, 15 groups and 500 cases.
// The refusals further down go one past each of them.
TEST(TableToDataSet, TheLimitsAreReachedButNotPassed) {
  std::string tenVariables = "g";
  for (int v = 1; v <= 10; ++v) tenVariables += ",v" + std::to_string(v);
  std::string cases = tenVariables + "\n";
  // The remainder of j by 15 picks the label: 0 gives a, and 1 to 14 give g1 to g14, so 15 groups
  // share the 500 rows.
  for (int j = 0; j < 500; ++j) {
    if (j % 15 == 0) {
      cases += 'a';
    } else {
      cases.append("g").append(std::to_string(j % 15));
    }
    // Ten commas after the label make ten empty cells, one for each variable; a row with a label
    // still counts as a case when all its values are missing.
    cases.append(10, ',').append("\n");
  }
  const Imported imported = Import(cases);
  ASSERT_TRUE(imported.accepted) << imported.problem.message;
  EXPECT_EQ(imported.read->variableCount, 10);
  EXPECT_EQ(imported.read->groupCount, 15);
  EXPECT_EQ(imported.read->entryCount, 500);
  // 255 bytes is the longest label and the longest name accepted; 256 is refused.
  const std::string label(255, 'x');
  const std::string name(255, 'n');
  EXPECT_TRUE(Import("g," + name + "\n" + label + ",1\nb,2\n").accepted);
}

// One refused import and the problem it must report. Rows and columns count from 1 over the whole
// file, header and blank lines included; 0 stands for no single row or column at fault. The what
// text only labels a failed check.
struct Refusal {
  std::string what;
  std::string csv;
  ImportOptions options;
  int status;
  int row;
  int column;
  std::string message;
};

ImportOptions Wide() {
  ImportOptions options;
  options.wide = true;
  return options;
}

// The mode settles which values would be read as missing: a zero under 1, a negative value under
// 0, and -10000000 or below under -1. A table that holds such a value as data is refused under
// that mode.
ImportOptions Mode(int mode) {
  ImportOptions options;
  options.mode = mode;
  return options;
}

ImportOptions Ordered(std::vector<std::string> order) {
  ImportOptions options;
  options.groupOrder = std::move(order);
  return options;
}

ImportOptions WideOrdered(std::vector<std::string> order) {
  ImportOptions options = Ordered(std::move(order));
  options.wide = true;
  return options;
}

ImportOptions Skip(std::vector<std::string> skip) {
  ImportOptions options;
  options.skip = std::move(skip);
  return options;
}

ImportOptions WideColumns(std::vector<std::string> columns) {
  ImportOptions options = Wide();
  options.columns = std::move(columns);
  return options;
}

ImportOptions GroupColumn(std::string column) {
  ImportOptions options;
  options.groupColumn = std::move(column);
  return options;
}

// The count includes the group column: Header(12) names g and v1 to v11, so the 11th variable, the
// first one too many, stands in column 12.
std::string Header(int columns) {
  std::string header = "g";
  for (int c = 1; c < columns; ++c) header += ",v" + std::to_string(c);
  return header + "\n";
}

// Labels alternate between a and b, so a count of 2 or more gives the two groups an import needs
// and only the number of cases can be at fault.
std::string Cases(int count) {
  std::string cases;
  for (int j = 0; j < count; ++j) cases += std::string(j % 2 == 0 ? "a" : "b") + ",1\n";
  return cases;
}

// One case for each group: G16 stands on row 17, since the header is row 1.
std::string Groups16() {
  std::string cases = "g,v\n";
  for (int g = 1; g <= 16; ++g) cases.append("G").append(std::to_string(g)).append(",1\n");
  return cases;
}

TEST(TableToDataSet, RefusesWithTheCellAtFault) {
  const std::string tooLong(256, 'x');
  // The status separates two kinds of refusal: kImportBadData where the file itself is at fault,
  // kUsageError where an option is, or where the file does not fit it. A message quotes only the
  // first 40 bytes of an overlong text, followed by dots, and shows a control character as a
  // question mark. The file too large is 4 bytes of header row and 4194304 line ends, so it passes
  // 4 MiB by those 4 bytes.
  const Refusal cases[] = {
      {"text in a value cell", "g,v\na,1\nb,abc\n", {}, kImportBadData, 3, 2,
       "the cell \"abc\" is neither a number nor missing (empty or NA)"},
      {"a decimal comma without the option", "g;v\na;1,5\n", {}, kImportBadData, 2, 2,
       "the cell \"1,5\" is neither a number nor missing (empty or NA) (give --decimal-comma for a decimal comma)"},
      {"a zero under mode 1", "g,v\na,1\nb,0\n", {}, kImportBadData, 3, 2,
       "the value \"0\" would be read as missing under mode 1; --mode 0 keeps it as data"},
      {"a negative value under mode 0", "g,v\na,-0.5\nb,1\n", Mode(0), kImportBadData, 2, 2,
       "the value \"-0.5\" would be read as missing under mode 0; --mode -1 keeps it as data"},
      {"the marker itself", "g,v\na,-10000000\nb,1\n", Mode(-1), kImportBadData, 2, 2,
       "the value \"-10000000\" would be read as missing under mode -1; no mode keeps a value at or "
       "below -10000000 as data"},
      {"a huge value", "g,v\na,1\nb,2E300\n", {}, kImportBadData, 3, 2,
       "the value \"2E300\" is of magnitude above 1E300"},
      {"more than 10 variables", Header(12) + "a,1\n", {}, kImportBadData, 1, 12,
       "a variable beyond the 10th; at most 10 are allowed"},
      {"one group only", "g,v\na,1\na,2\n", {}, kImportBadData, 0, 0,
       "all cases are in one group, \"a\"; at least 2 groups are needed"},
      {"no cases", "g,v\n", {}, kImportBadData, 0, 0, "no cases below the header row"},
      {"an empty file", "", {}, kImportBadData, 0, 0,
       "the header row is split by none of comma, semicolon and tab, or by two of them alike; give --delimiter"},
      {"more than 15 groups", Groups16(), {}, kImportBadData, 17, 1,
       "the group \"G16\" is a 16th group; at most 15 are allowed; the first column is taken as the groups: "
       "give --group COLUMN to name the column of the groups, or --wide for one column per group"},
      {"more than 500 cases", "g,v\n" + Cases(501), {}, kImportBadData, 502, 1,
       "a case beyond the 500th; at most 500 are allowed"},
      {"a long label", "g,v\n" + tooLong + ",1\nb,2\n", {}, kImportBadData, 2, 1,
       "the group label \"" + std::string(40, 'x') + "...\" is longer than 255 bytes"},
      {"a long name", "g," + tooLong + "\na,1\nb,2\n", {}, kImportBadData, 1, 2,
       "the name \"" + std::string(40, 'x') + "...\" is longer than 255 bytes"},
      {"a name a data file cannot carry", "g,\"\"\"v\"\"\"\na,1\n", {}, kImportBadData, 1, 2,
       "the name \"\"v\"\" holds a double quote a data file cannot carry (a quote may stand only "
       "inside a text that has no comma and does not begin with a blank or quote)"},
      {"a name over two lines", "g,\"v\nw\"\na,1\n", {}, kImportBadData, 1, 2,
       "the name \"v?w\" holds a line end, tab or other control character"},
      {"a nameless column", "g,v,\na,1,2\n", {}, kImportBadData, 1, 3, "the column has no name in the header row"},
      {"a header row below blank lines", "\n\ng,v,v,v,v,v,v,v,v,v,v,v\n", {}, kImportBadData, 3, 12,
       "a variable beyond the 10th; at most 10 are allowed"},
      {"a file too large", "g,v\n" + std::string(4 << 20, '\n'), {}, kImportBadData, 0, 0,
       "the file is larger than 4 MiB, more than 500 cases of 10 variables can fill"},
      {"a missing label", "g,v\na,1\nNA,2\n", {}, kImportBadData, 3, 1, "the group label is missing"},
      {"a cell beyond the header", "g,v\na,1,,7\n", {}, kImportBadData, 2, 4,
       "a cell beyond the 2 columns of the header row"},
      {"broken quoting", "g,v\na,\"1\n", {}, kImportBadData, 2, 2,
       "a double quote out of place (a quoted cell must be quoted whole, with a quote inside doubled, and closed)"},
      {"a stray quote in the header row", "a\"rm,x\na,1\nb,2\n", {}, kImportBadData, 1, 1,
       "a double quote out of place (a quoted cell must be quoted whole, with a quote inside doubled, and closed)"},
      {"a label outside the group order", "g,v\na,1\nc,2\n", Ordered({"a", "b"}), kUsageError, 3, 1,
       "the group \"c\" is not named in --group-order"},
      {"a group order naming an absent group", "g,v\na,1\nb,2\n", Ordered({"a", "b", "z"}), kUsageError, 0, 0,
       "--group-order names the group \"z\", which no row holds"},
      {"a group order naming a group twice", "g,v\na,1\nb,2\n", Ordered({"a", "a"}), kUsageError, 0, 0,
       "--group-order: the label \"a\" is missing, too long or given twice"},
      {"an unknown group column", "g,v\na,1\n", GroupColumn("arm"), kUsageError, 0, 0,
       "--group: no column of the header row is named \"arm\"; the columns are \"g\", \"v\""},
      {"two group columns", "arm,v,arm\na,1,b\n", GroupColumn("arm"), kImportBadData, 1, 3,
       "a second column is named \"arm\""},
      {"only a group column", "g,\n", {}, kImportBadData, 1, 0, "no variable column beside the group column"},
      {"an unknown column to leave out", "g,v\na,1\n", Skip({"id"}), kUsageError, 0, 0,
       "--skip: no column of the header row is named \"id\"; the columns are \"g\", \"v\""},
      {"columns chosen in the wide form", "a,b\n1,2\n", WideColumns({"a"}), kUsageError, 0, 0,
       "--columns and --skip choose the variables of the long form, not --wide"},
      {"a wide group twice", "a,b,a\n1,2,3\n", Wide(), kImportBadData, 1, 3, "the group \"a\" has a second column"},
      {"one wide group", "a,\n1,\n", Wide(), kImportBadData, 1, 2, "the group label is missing"},
      {"a wide group order naming a group without a column", "a,b\n1,2\n", WideOrdered({"b", "z", "a"}),
       kUsageError, 0, 0, "--group-order names a group that has no column"},
      {"a wide column outside the group order", "a,b,c\n1,2,3\n", WideOrdered({"b", "a"}), kUsageError, 1, 3,
       "the group \"c\" is not named in --group-order"},
      {"Latin-1 text", "g,v\nCaf\xE9,1\nb,2\n", {}, kImportBadData, 2, 1,
       "the cell is not UTF-8 text (Latin-1, perhaps): save the file as UTF-8, or give --encoding latin1"},
      {"a UTF-8 sequence cut short", "g,v\na,1\nb\xE2\x80,2\n", {}, kImportBadData, 3, 1,
       "the cell is not UTF-8 text (Latin-1, perhaps): save the file as UTF-8, or give --encoding latin1"},
      {"a mode beyond 16 bits", "g,v\na,1\nb,2\n", Mode(40000), kUsageError, 0, 0,
       "--mode must lie between -32768 and 32767"},
  };
  for (const Refusal& c : cases) {
    // The default file name gives a writable title, so a refusal here comes from the table or the
    // options.
    const Imported imported = Import(c.csv, c.options);
    EXPECT_FALSE(imported.accepted) << c.what;
    EXPECT_EQ(imported.problem.status, c.status) << c.what;
    EXPECT_EQ(imported.problem.row, c.row) << c.what;
    EXPECT_EQ(imported.problem.column, c.column) << c.what;
    // The whole message is compared, so a change of wording in the importer has to be made in this
    // table too.
    EXPECT_EQ(imported.problem.message, c.message) << c.what;
  }
}

TEST(TableToDataSet, ATitleOrNameFromTheFileNameMustBeWritable) {
  // With no title option the file name serves as title. This one has both a comma and a quote,
  // which a data file cannot carry, and the message adds the option that gets round it.
  const Imported title = Import("g,v\na,1\nb,2\n", {}, "a, \"b\"");
  EXPECT_EQ(title.problem.status, kUsageError);
  EXPECT_EQ(title.problem.message,
            "the title \"a, \"b\"\" holds a double quote a data file cannot carry (a quote may stand only "
            "inside a text that has no comma and does not begin with a blank or quote); give one with --title");
  ImportOptions wide = Wide();
  // A title of its own leaves only the variable's name to depend on the file name, so the empty
  // file name is reported for the variable and not for the title.
  wide.title = "Fine";
  EXPECT_EQ(Import("a,b\n1,2\n", wide, "").problem.message,
            "the variable is named after the file, but the name \"\" is empty; rename the file");
}

}  // namespace
}  // namespace torva
