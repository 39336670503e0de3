/*
 * Checks the steps between reading a data file and analysing it: the limits on the whole file, the
 * note on missing data, and the screening of one variable. Each test writes a small data file as
 * text, has ReadDataFile turn it into a DataSet, and runs one step against an in-memory console.
 * Results are judged by the returned value, the screen rows, the bells and the typed lines left
 * unread. The threshold that the missing-data note returns is the kind of value ScreenVariable
 * takes to tell valid entries from missing ones.
 */
#include "intake/screening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "intake/data_reader.h"
#include "platform/memory_console.h"

namespace torva {
namespace {

// The text must read as Complete even for files that are rejected later, since the limits are
// checked on the finished DataSet and not while reading. EXPECT is used because gtest's ASSERT
// macros cannot return from a function that yields a value.
std::unique_ptr<DataSet> Data(const std::string& bytes) {
  auto data = std::make_unique<DataSet>();
  EXPECT_EQ(ReadDataFile(bytes, *data), ReadEnd::Complete) << bytes;
  return data;
}

// The console's rows from `first` on, trailing blanks dropped, up to the last text.
std::vector<std::string> Rows(const MemoryConsole& console, int first) {
  std::vector<std::string> rows;
  // Screen rows count from 1 to kScreenRows inclusive. Blank rows between texts stay in the
  // result, so the expected lists must contain them as empty strings.
  for (int r = first; r <= kScreenRows; ++r) rows.push_back(console.Text(r));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

TEST(CheckFileLimits, RejectsFilesWithTheirMessages) {
  struct Case {
    std::string bytes;
    std::vector<std::string> rows;
  };
  // Each text breaks one limit and is otherwise well formed. The sizes 3,-1, for instance, add up
  // to the two values supplied, so only the negative size can cause the rejection. A file with no
  // variables has no name line, and 1E999, too large for a double, still gets through the reader
  // and is caught here.
  const Case cases[] = {
      {"T\n1\nA\n1\n3\n1\n0\n1,2,3",
       {"        Number of groups of data in file D.TVS",
        "          less than two, CORRECT THE INPUT FILE !", "", "Press <ENTER> to Continue? "}},
      {"T\n0\n16\n1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n1\n0\n",
       {"        Number of groups of data in file D.TVS",
        "          greater than 15, RECONSTRUCT INPUT FILE(S) OR TORVAX PROGRAM!", "",
        "Press <ENTER> to Continue? "}},
      {"T\n-3\n2\n1,1\n1\n0\n",
       {"        Number of variables in file D.TVS",
        "          above 10 or below 0, CORRECT THE INPUT FILE !", "", "Press <ENTER> to Continue? "}},
      {"T\n1\nA\n2\n1,1\n1\n70000\n1,2",
       {"        A count or code in the heading of file D.TVS",
        "          lies outside -32768 to 32767, CORRECT THE INPUT FILE !", "",
        "Press <ENTER> to Continue? "}},
      {"T\n1\nA\n2\n3,-1\n1\n0\n1,2",
       {"        Negative number of data entries for a group in file D.TVS",
        "          CORRECT THE INPUT FILE !", "", "Press <ENTER> to Continue? "}},
      {"T\n1\nA\n2\n1,1\n1\n0\n1E999,2",
       {"        Observation of magnitude above 1E300 in file D.TVS",
        "          CORRECT THE INPUT FILE !", "", "Press <ENTER> to Continue? "}},
  };
  for (const Case& c : cases) {
    // The one empty line queued is the ENTER that the pause waits for.
    MemoryConsole console{""};
    EXPECT_EQ(CheckFileLimits(console, *Data(c.bytes), "D.TVS"), FileVerdict::Abandon) << c.bytes;
    std::vector<std::string> expected = c.rows;
    expected.back() = "Press <ENTER> to Continue?";  // the row as shown, trailing blank dropped
    EXPECT_EQ(Rows(console, 1), expected) << c.bytes;
    EXPECT_EQ(console.Bells(), 1);
    EXPECT_EQ(console.Unread(), 0u);  // the pause read its line
  }
}

// With no variables, the group sizes alone set the number of entries: 250 + 250 = 500 is accepted,
// and 250 + 251 = 501 is not. The screen stays empty and the bell silent, so the returned verdict
// is the caller's only sign of the excess.
TEST(CheckFileLimits, AcceptsUpTo500EntriesAndReportsMoreWithoutAWord) {
  MemoryConsole console;
  EXPECT_EQ(CheckFileLimits(console, *Data("T\n0\n2\n250,250\n1\n0\n"), "D.TVS"), FileVerdict::Accept);
  EXPECT_EQ(console.Bells(), 0);
  MemoryConsole beyond;
  EXPECT_EQ(CheckFileLimits(beyond, *Data("T\n0\n2\n250,251\n1\n0\n"), "D.TVS"), FileVerdict::TooManyEntries);
  EXPECT_EQ(beyond.Bells(), 0);
  EXPECT_EQ(beyond.Transcript(), "");
}

// The note and the returned threshold both follow from the file's missing mode, so the two must
// change together. The thresholds are compared exactly, as they are fixed constants and not
// computed values.
TEST(AnnounceMissingPolicy, ShowsTheNoteOfEachModeFromRow10) {
  struct Case {
    const char* mode;
    double threshold;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"1", 0.0001,
       {"Zeros, blanks, and all negative values have been",
        "ignored (as missing data) in calculations.", "", "Press <ENTER> to Continue"}},
      {"0", -0.0001,
       {"Negative values have been ignored (as missing data),",
        "zeros and blanks included (as real data) in", "calculations .", "",
        "Press <ENTER> to Continue"}},
      {"-1", -10000000,
       {"Negative and positive values both treated as real data.", "", "Press <ENTER> to Continue"}},
  };
  for (const Case& c : cases) {
    MemoryConsole console{""};
    const double threshold =
        AnnounceMissingPolicy(console, *Data(std::string("T\n0\n2\n1,1\n") + c.mode + "\n0\n"));
    EXPECT_EQ(threshold, c.threshold);
    EXPECT_EQ(Rows(console, 10), c.rows);
    EXPECT_EQ(console.Unread(), 0u);
  }
}

// One variable A with the values given, in groups of the sizes given.
std::string OneVariable(const std::string& sizes, const std::string& values, const char* mode = "1") {
  // The group count is one more than the number of commas, so "2,4,3" gives 3. A trailing comma in
  // the sizes would add a group that has no size.
  const int groups = 1 + static_cast<int>(std::count(sizes.begin(), sizes.end(), ','));
  return "T\n1\nA\n" + std::to_string(groups) + "\n" + sizes + "\n" + mode + "\n0\n" + values;
}

TEST(ScreenVariable, CountsValidValuesStrictlyAboveTheThreshold) {
  struct Case {
    const char* mode;
    double threshold;
    const char* values;
    int n1, n2;
  };
  const Case cases[] = {
      {"1", 0.0001, "0.00005,0.0001,1,2,3,0,-4,5", 2, 2},   // 0.0001 itself is missing
      {"0", -0.0001, "0,-0.5,-0.0001,1,2,3,-0.00005,7", 2, 4},
      {"-1", -10000000, "-5,-10000000,-10000001,1,2,3,4,5", 2, 4},
  };
  for (const Case& c : cases) {
    MemoryConsole console{"", ""};
    auto data = Data(OneVariable("4,4", c.values, c.mode));
    VariableContext context;
    // The 7 is a marker: screening must set the column to 0 at missing entries and leave it
    // untouched at valid ones, which the loop below checks entry by entry.
    context.rankColumn.fill(7);
    ScreenVariable(console, *data, 1, c.threshold, context);
    EXPECT_EQ(context.validCount[1], c.n1) << c.values;
    EXPECT_EQ(context.validCount[2], c.n2) << c.values;
    EXPECT_EQ(context.N, c.n1 + c.n2);
    for (int j = 1; j <= 8; ++j) {
      EXPECT_EQ(context.rankColumn[j], data->OX[1][j] > c.threshold ? 7 : 0) << c.values << " " << j;
    }
  }
}

// Covers each way screening can end. With two groups, 2 valid values against 19 still allow the
// Mann-Whitney test alone, while 2 against 18 allow none. Three groups with one valid value each
// are too few, but sizes 1, 1 and 2 pass in full. A group without valid values is turned away
// first, leaving smallTwoGroupCase false even for two groups.
TEST(ScreenVariable, DecidesTheOutcomeWithItsMessages) {
  struct Case {
    const char* sizes;
    std::string values;
    ScreenOutcome outcome;
    bool smallTwoGroupCase;
    std::vector<std::string> rows;
    int bells;
  };
  const std::string nineteen = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
  const std::string eighteen = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18";
  const Case cases[] = {
      {"2,2", "0,0,0,0", ScreenOutcome::Skip, false,
       {"", "FOR A -->: NO real values in input-data matrix.", "Press <ENTER> to Continue"}, 0},
      {"2,2", "1,2,0,0", ScreenOutcome::Skip, false,
       {"", "ForA  -->: NO values for one or more groups.", "Press <ENTER> to Continue"}, 0},
      {"2,2,2", "1,0,2,0,3,0", ScreenOutcome::Skip, false,
       {"", "For A -->: Insufficient values to calculate", "                     any tests.",
        "Press <ENTER> to Continue"},
       1},
      {"2,19", "1,2," + nineteen, ScreenOutcome::MannWhitneyOnly, true, {}, 0},
      {"2,18", "1,2," + eighteen, ScreenOutcome::Skip, true,
       {"For A -->: Insufficient values to calculate any tests."}, 0},
      {"3,3", "1,2,3,4,5,6", ScreenOutcome::Full, false, {}, 0},
      {"1,1,2", "1,2,3,4", ScreenOutcome::Full, false, {}, 0},  // the small case is two groups only
  };
  for (const Case& c : cases) {
    // One ENTER is queued for every case, though some end without a pause, so unread lines are not
    // checked here.
    MemoryConsole console{""};
    auto data = Data(OneVariable(c.sizes, c.values));
    VariableContext context;
    EXPECT_EQ(ScreenVariable(console, *data, 1, 0.0001, context), c.outcome) << c.values;
    EXPECT_EQ(context.smallTwoGroupCase, c.smallTwoGroupCase) << c.values;
    EXPECT_EQ(Rows(console, 1), c.rows) << c.values;
    EXPECT_EQ(console.Bells(), c.bells) << c.values;
    // The message kept for the new outputs is what was shown, without the pause.
    std::string shown;
    for (const std::string& row : c.rows) {
      if (row.empty() || row == "Press <ENTER> to Continue") continue;
      // The line break goes only between rows, and a row's leading blanks are kept, so the two-row
      // message must match including its indentation.
      shown += (shown.empty() ? "" : "\n") + row;
    }
    EXPECT_EQ(context.screeningMessage, shown) << c.values;
  }
}

// Sizes are counted after missing entries are dropped. The 0 in group 3 leaves valid counts of 2,
// 4 and 2, so the total is 8 and not the 9 entries in the file.
TEST(ScreenVariable, FindsTheSmallestAndLargestGroup) {
  MemoryConsole console;
  auto data = Data(OneVariable("2,4,3", "1,2,1,2,3,4,1,0,3"));
  VariableContext context;
  EXPECT_EQ(ScreenVariable(console, *data, 1, 0.0001, context), ScreenOutcome::Full);
  EXPECT_EQ(context.n_min, 2);
  EXPECT_EQ(context.n_max, 4);
  EXPECT_EQ(context.N, 8);
}

}  // namespace
}  // namespace torva
