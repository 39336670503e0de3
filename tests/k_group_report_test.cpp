/*
 * Runs the report on three or more groups in both its forms: on a MemoryConsole that is fed
 * scripted replies, and into a text file held in memory. The fixture holds one variable's data,
 * context, results and notes; a test changes these first, then makes the report and compares rows,
 * snapshots, transcript or file lines. The variable's position steers the output: the first brings
 * the heading and title, the last brings the notes, which the screen form shows only after a yes
 * to its prompt.
 */
#include "report/k_group_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "session_fixtures.h"

namespace torva {
namespace {

// 52 characters long; with a one-letter reply the line takes 53, the number of blanks that
// AllNotesOnScreenInTheirOrder expects for the wipe.
const std::string kPrompt = "Do you want MESSAGES shown ON SCREEN? ENTER (Y/N)-->";

// A variable of three groups of 12 entries, 35 of them valid, with every test done.
class KGroupReport : public ::testing::Test {
 protected:
  // Three names are set although variableCount is 1, so that a test can raise variableCount and v
  // up to 3 without further setup. N is one below entryCount, so the two observation counts print
  // differently (36 and 35).
  KGroupReport() {
    data.title = "Study B";
    data.variableCount = 1;
    data.variableNames[1] = "Y1";
    data.variableNames[2] = "Y2";
    data.variableNames[3] = "Y3";
    data.groupCount = 3;
    data.groupSizes[1] = data.groupSizes[2] = data.groupSizes[3] = 12;
    data.entryCount = 36;
    context.v = 1;
    context.N = 35;
    context.deviationTieSum = 6;
    // The fourth decimal shows the rounding to three: 12.3456 prints as 12.346. The labels end in
    // a blank, which the file lines keep and the screen rows are compared without.
    results.kruskalWallis = {7.5432, ">95.0% "};
    results.vanDerWaerden = {12.3456, ">99.0% "};
    results.squaredRanks = {4.25, "<80.0% "};
  }

  // Each call writes into a new MemoryFiles, so a test can change the fixture and report again
  // without earlier text in the result. The text is copied out while the file object still exists,
  // so it must be readable there before that object is destroyed.
  std::string FileReport() {
    MemoryFiles files;
    auto file = files.CreateTextFile("R.TVO");
    ReportKGroupsFile(*file, data, context, results, notes);
    return files.files["R.TVO"];
  }

  // The torva:: is needed: inside the class the bare name finds this member, which takes no
  // argument and hides the function of the namespace.
  std::vector<std::string> FileLines() {
    return torva::FileLines(FileReport());
  }

  // In this report the third flag brings the text "Too few values for one or more variables",
  // whatever its name suggests.
  void RaiseAllNotes() {
    notes.noteChiSquareSmallGroups = true;
    notes.noteCriticalHUnavailable = true;
    notes.noteSmirnovSigUndefined = true;
  }

  DataSet data;
  VariableContext context;
  VariableResults results;
  ReportNotes notes;
};

// Rows 2 to 15 of the first variable's screen, each without its trailing blanks.
const std::vector<std::string> kBodyRows = {
    "",
    "           FILE TITLE:  Study B",
    "           VARIABLE NAME: Y1",
    "           Total Number of Observations in 3 Groups:  36",
    "           Number of Observations in 3 groups",
    "                     Ignoring Missing Data:  35",
    "",
    "           KRUSKAL-WALLIS TEST:",
    "             H =    7.543                   %Sig. = >95.0%",
    "           VAN DER WAERDEN TEST:",
    "             T1 =   12.346                  %Sig. = >99.0%",
    "           SQUARED-RANKS TEST:",
    "             TSQ =    6    T2 =    4.250    %Sig. = <80.0%",
    "",
};

TEST_F(KGroupReport, OneVariableShowsHeadingPromptOnRow16AndNotes) {
  notes.noteCriticalHUnavailable = true;
  MemoryConsole console{"Y"};
  ReportKGroupsScreen(console, data, context, results, notes);

  ASSERT_EQ(console.Snapshots().size(), 1u);
  // The snapshot holds the screen as it stood at the question, before the reply wipes the prompt;
  // the rows checked after it are those left at the end.
  const Snapshot& asked = console.Snapshots()[0];
  EXPECT_EQ(RowText(asked, 1), "  TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA");
  for (int row = 2; row <= 15; ++row) EXPECT_EQ(RowText(asked, row), kBodyRows[row - 2]) << row;
  EXPECT_EQ(RowText(asked, 16), kPrompt);
  EXPECT_EQ(asked.cursorRow, 16);

  // The wiped prompt leaves row 16 free and the first note starts there. Its three lines fill rows
  // 16 to 18, a blank line follows on 19, and the cursor ends on row 20.
  ExpectRows(console, 14,
             {"             TSQ =    6    T2 =    4.250    %Sig. = <80.0%", "",
              "Critical H value not available at >80% level for",
              "  variables with <6 total values; refer to Dellik", "  (1956, Table O).", "",
              ""});
  EXPECT_EQ(console.CursorRow(), 20);
}

// Without heading and title the report is two rows shorter, so the prompt moves from row 16 to row
// 14. The notes still start on row 16, which leaves the answered prompt standing above them. The
// lower-case reply counts as a yes.
TEST_F(KGroupReport, LastOfSeveralVariablesPromptsOnRow14AndShowsNotesFromRow16) {
  data.variableCount = 2;
  context.v = 2;
  notes.noteChiSquareSmallGroups = true;
  notes.noteCriticalHUnavailable = true;
  MemoryConsole console{"y"};
  ReportKGroupsScreen(console, data, context, results, notes);

  ExpectRows(console, 1, {"", "           VARIABLE NAME: Y2"});
  ExpectRows(console, 12,
             {"             TSQ =    6    T2 =    4.250    %Sig. = <80.0%", "", kPrompt + "y", "",
              "Where one or more group values <5, chi-square approx-",
              "  imations doubtful and significance levels uncertain.", "",
              "Critical H value not available at >80% level for",
              "  variables with <6 total values; refer to Dellik", "  (1956, Table O).", ""});
  EXPECT_EQ(console.CursorRow(), 23);
}

TEST_F(KGroupReport, AllNotesOnScreenInTheirOrder) {
  RaiseAllNotes();
  MemoryConsole console{"Y"};
  ReportKGroupsScreen(console, data, context, results, notes);
  const std::string& transcript = console.Transcript();
  // The transcript keeps text that the screen loses, so the wipe shows here as 53 blanks: 52 for
  // the prompt and one for the reply. Each note opens with an empty line, and one more line ends
  // the report.
  const std::string expectedTail =
      kPrompt + "Y\n" + std::string(53, ' ') + "\n" +
      "\nWhere one or more group values <5, chi-square approx-\n"
      "  imations doubtful and significance levels uncertain.\n"
      "\nCritical H value not available at >80% level for\n"
      "  variables with <6 total values; refer to Dellik\n"
      "  (1956, Table O).\n"
      "\nToo few values for one or more variables to execute\n"
      "  any of the tests for >2 groups.\n"
      "\n";
  ASSERT_GE(transcript.size(), expectedTail.size());
  EXPECT_EQ(transcript.substr(transcript.size() - expectedTail.size()), expectedTail);
}

// A reply must be the single letter: "yes" counts as a no, just like an empty line. After a no the
// prompt and the reply stay on row 16.
TEST_F(KGroupReport, OtherRepliesEndWithoutNotes) {
  RaiseAllNotes();
  for (const char* reply : {"N", "yes", ""}) {
    MemoryConsole console{reply};
    ReportKGroupsScreen(console, data, context, results, notes);
    EXPECT_EQ(console.Text(16), kPrompt + reply);
    for (int row = 17; row <= 25; ++row) EXPECT_EQ(console.Text(row), "") << reply << row;
  }
}

TEST_F(KGroupReport, YesWithoutNotesWipesThePromptAndEndsOneLine) {
  MemoryConsole console{"Y"};
  ReportKGroupsScreen(console, data, context, results, notes);
  for (int row = 15; row <= 25; ++row) EXPECT_EQ(console.Text(row), "") << row;
  EXPECT_EQ(console.CursorRow(), 16);
}

// Notes raised at variable 1 of 3 wait for the last variable. The scripted "Y" stays unread, which
// the empty snapshot list confirms.
TEST_F(KGroupReport, NotTheLastVariableAsksNothing) {
  data.variableCount = 3;
  RaiseAllNotes();
  MemoryConsole console{"Y"};
  ReportKGroupsScreen(console, data, context, results, notes);
  EXPECT_TRUE(console.Snapshots().empty());
  EXPECT_EQ(console.Text(16), "");
  EXPECT_EQ(console.CursorRow(), 16);
}

// The file form asks nothing and prints the raised notes directly. It differs from the screen in
// layout too: the heading is indented by 8 instead of 2, the notes by 5 more, and counts and
// labels keep a trailing blank.
TEST_F(KGroupReport, FileOfOneVariableHasEveryLineAndAllNotes) {
  RaiseAllNotes();
  EXPECT_EQ(FileReport(),
            Joined({"        TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA",
                    "",
                    "           FILE TITLE:  Study B",
                    "           VARIABLE NAME: Y1",
                    "           Total Number of Observations in 3 Groups:  36 ",
                    "           Number of Observations in 3 groups",
                    "                     Ignoring Missing Data:  35 ",
                    "",
                    "           KRUSKAL-WALLIS TEST:",
                    "             H =    7.543                   %Sig. = >95.0% ",
                    "           VAN DER WAERDEN TEST:",
                    "             T1 =   12.346                  %Sig. = >99.0% ",
                    "           SQUARED-RANKS TEST:",
                    "             TSQ =    6    T2 =    4.250    %Sig. = <80.0% ",
                    "",
                    "     Where one or more group values <5, chi-square approx-",
                    "       imations doubtful and significance levels uncertain.",
                    "",
                    "     Critical H value not available at >80% level for",
                    "       variables with <6 total values; refer to Dellik",
                    "       (1956, Table O).",
                    "",
                    "     Too few values for one or more variables to execute",
                    "       any of the tests for >2 groups."}));
}

// A first variable takes 14 lines up to its TSQ line; without heading and blank line, or title, a
// later one would differ, and here it takes 12. The last variable adds a blank line and the three
// lines of its note, 16 in all.
TEST_F(KGroupReport, FileOfALaterVariableHasNoHeadingAndNotesOnlyAtTheEnd) {
  data.variableCount = 3;
  context.v = 2;
  RaiseAllNotes();
  const std::vector<std::string> middle = FileLines();
  ASSERT_EQ(middle.size(), 12u);
  EXPECT_EQ(middle[0], "");
  EXPECT_EQ(middle[1], "           VARIABLE NAME: Y2");
  EXPECT_EQ(middle[11], "             TSQ =    6    T2 =    4.250    %Sig. = <80.0% ");

  context.v = 3;
  // Clears the flags raised above; with all three still set the last variable would give 12 + 3 +
  // 4 + 3 = 22 lines.
  notes = ReportNotes{};
  notes.noteCriticalHUnavailable = true;
  const std::vector<std::string> last = FileLines();
  ASSERT_EQ(last.size(), 16u);
  EXPECT_EQ(last[12], "");
  EXPECT_EQ(last[13], "     Critical H value not available at >80% level for");
  EXPECT_EQ(last[15], "       (1956, Table O).");
}

// The sum has four positions. 9999 just fills them; 10000 is printed whole behind a % and followed
// by a blank, seven characters that push the rest of the line three columns to the right.
TEST_F(KGroupReport, TieSumFillsFourPositionsOrOverflows) {
  const std::pair<double, const char*> cases[] = {
      {0, "   0"}, {9999, "9999"}, {10000, "%10000 "}, {26970, "%26970 "}};
  for (const auto& [tieSum, text] : cases) {
    context.deviationTieSum = tieSum;
    EXPECT_EQ(FileLines()[13], std::string("             TSQ = ") + text +
                                   "    T2 =    4.250    %Sig. = <80.0% ");
  }
}

// The marker value is too wide for its field and prints in the % form. TSQ still shows 6 beside
// the missing T2, because it comes from the context and not from the test's result.
TEST_F(KGroupReport, TestsNotDonePrintTheirMarker) {
  results.kruskalWallis = {kNoTestValue, kNoTest};
  results.vanDerWaerden = {kNoTestValue, kNoTest};
  results.squaredRanks = {kNoTestValue, kNoTest};
  const std::vector<std::string> lines = FileLines();
  EXPECT_EQ(lines[9], "             H = %10000000                    %Sig. = No test");
  EXPECT_EQ(lines[11], "             T1 = %10000000                   %Sig. = No test");
  EXPECT_EQ(lines[13], "             TSQ =    6    T2 = %10000000     %Sig. = No test");
}

}  // namespace
}  // namespace torva
