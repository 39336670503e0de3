/*
 * Pins the wording and layout of the two-group report, written once to a screen and once to a
 * results file, both held in memory. One fixture holds the figures of a finished analysis; a test
 * changes a few of them, runs one form of the report and compares rows, lines or the whole text.
 * The position of context.v within data.variableCount steers both forms: the first variable brings
 * the heading, the last one the notes. On screen the notes also depend on the reply waiting in the
 * console, while the file gets them without a question.
 */
#include "report/two_group_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "session_fixtures.h"

namespace torva {
namespace {

// 52 characters long: the cursor waits in column 53 after it, and 53 blanks wipe it together with
// a reply of one letter. A change of the wording changes those numbers in the tests below.
const std::string kPrompt = "Do you want MESSAGES shown ON SCREEN? ENTER (Y/N)-->";

// A variable of two groups of 12 entries, 23 of them valid, with every test done.
class TwoGroupReport : public ::testing::Test {
 protected:
  // Names and group sizes count from 1. The figures fit together: 24 entries with one missing
  // leave N = 23, and U + U' = 132 = 11 x 12, the product of the valid group sizes. The labels
  // carry trailing blanks of differing number, which the file tests compare as well.
  TwoGroupReport() {
    data.title = "Study A";
    data.variableCount = 1;
    data.variableNames[1] = "X1";
    data.variableNames[2] = "X2";
    data.variableNames[3] = "X3";
    data.groupCount = 2;
    data.groupSizes[1] = 12;
    data.groupSizes[2] = 12;
    data.entryCount = 24;
    context.v = 1;
    context.N = 23;
    results.U = 32.5;
    results.Uprime = 99.5;
    results.mannWhitney = {2.041241452319315, ">95.0% "};
    results.smirnov = {0.5, ">95.0% "};
    results.smirnovProbability = 98.765;
    results.squaredRanks = {2600, ">90%  "};
  }

  // The results file as the report leaves it.
  std::string FileReport() {
    // The text is fetched while the file object still exists, so the report's output must be in
    // the map as soon as the report returns, without waiting for the file to be closed.
    MemoryFiles files;
    auto file = files.CreateTextFile("R.TVO");
    ReportTwoGroupsFile(*file, data, context, results, notes);
    return files.files["R.TVO"];
  }

  // The report's lines in the results file, for checks of single lines.
  std::vector<std::string> FileLines() {
    // The qualification is needed: inside the class the member of the same name hides the
    // namespace function that splits the text.
    return torva::FileLines(FileReport());
  }

  void RaiseAllNotes() {
    notes.noteMannWhitneyUndefined = true;
    notes.noteSmirnovSigUndefined = true;
    notes.noteSmirnovNoCritical = true;
    notes.noteSquaredRanksFewValues = true;
  }

  // GoogleTest builds a new fixture for each test, so a test may change these without affecting
  // another. The notes start with none raised.
  DataSet data;
  VariableContext context;
  VariableResults results;
  ReportNotes notes;
};

// Shared by the screen tests, where these rows start at row 8 under the heading and at row 6
// without it. The labels' trailing blanks are absent here; the file tests spell out their own
// lines with them.
const std::vector<std::string> kResultRows = {
    "           MANN-WHITNEY U TEST:    Z =  2.041241452319315",
    "             U =    32.50  U' =    99.50      %Sig. = >95.0%",
    "           SMIRNOV TEST:",
    "             Dmax = 0.500  Prob. = 98.765     %Sig. = >95.0%",
    "           SQUARED-RANKS TEST:",
    "             T or T1 = 2600.000               %Sig. = >90%",
};

TEST_F(TwoGroupReport, OneVariableShowsHeadingTitlePromptAndNotes) {
  notes.noteMannWhitneyUndefined = true;
  notes.noteSquaredRanksFewValues = true;
  MemoryConsole console{"y"};
  ReportTwoGroupsScreen(console, data, context, results, notes);

  ASSERT_EQ(console.Snapshots().size(), 1u);
  // The screen as it stood when the reply was asked for, before the notes replaced the prompt.
  const Snapshot& asked = console.Snapshots()[0];
  EXPECT_EQ(RowText(asked, 1), "             TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA");
  EXPECT_EQ(RowText(asked, 2), "");
  EXPECT_EQ(RowText(asked, 3), "           FILE TITLE:  Study A");
  EXPECT_EQ(RowText(asked, 4), "           VARIABLE NAME: X1");
  EXPECT_EQ(RowText(asked, 5), "           Total Number of Observations: 24 in groups of 12 and 12");
  EXPECT_EQ(RowText(asked, 6), "           Number of Observations Ignoring Missing Data: 23");
  EXPECT_EQ(RowText(asked, 7), "");
  for (int row = 8; row <= 13; ++row) EXPECT_EQ(RowText(asked, row), kResultRows[row - 8]);
  EXPECT_EQ(RowText(asked, 14), "");
  EXPECT_EQ(RowText(asked, 15), kPrompt);
  EXPECT_EQ(asked.cursorRow, 15);
  EXPECT_EQ(asked.cursorColumn, 53);

  // The first note takes row 15, where the prompt stood. Two notes of two lines with a blank
  // between them fill rows 15 to 19, and the closing blank line leaves the cursor on row 21.
  ExpectRows(console, 13, {"             T or T1 = 2600.000               %Sig. = >90%", "",
                           "Wherever numbers of values in both groups <21, Z in",
                           "  Mann-Whitney test is undefined.", "",
                           "Squared ranks test inapplicable with <3 values in",
                           "  either group of data.", "", ""});
  EXPECT_EQ(console.CursorRow(), 21);
}

// Without the heading everything moves up by two rows and the prompt lands on row 13. The notes
// still start on row 15, so the prompt and its reply stay visible above them.
TEST_F(TwoGroupReport, LastOfSeveralVariablesHasNoHeadingAndKeepsThePrompt) {
  data.variableCount = 3;
  context.v = 3;
  notes.noteSmirnovNoCritical = true;
  MemoryConsole console{"Y"};
  ReportTwoGroupsScreen(console, data, context, results, notes);

  ExpectRows(console, 1,
             {"", "           VARIABLE NAME: X3",
              "           Total Number of Observations: 24 in groups of 12 and 12",
              "           Number of Observations Ignoring Missing Data: 23", ""});
  ExpectRows(console, 6, kResultRows);
  ExpectRows(console, 12,
             {"", kPrompt + "Y", "",
              "Kolmogorov-Smirnov test inapplicable to some comparisons be-",
              "  cause critical value is unavailable (small sample numbers).", ""});
  EXPECT_EQ(console.CursorRow(), 18);
}

TEST_F(TwoGroupReport, AllNotesOnScreenInTheirOrder) {
  RaiseAllNotes();
  MemoryConsole console{"Y"};
  ReportTwoGroupsScreen(console, data, context, results, notes);
  const std::string& transcript = console.Transcript();
  // The transcript keeps what scrolling takes off the screen. The line of 53 blanks is the wiping
  // of the prompt and its reply.
  const std::string expectedTail =
      kPrompt + "Y\n" + std::string(53, ' ') + "\n" +
      "\nWherever numbers of values in both groups <21, Z in\n"
      "  Mann-Whitney test is undefined.\n"
      "\nIn Kolmogorov-Smirnov test, %sig. undefined unless n1>79\n"
      "  and n2>99 or n1=n2; approximations then unavailable.\n"
      "\nKolmogorov-Smirnov test inapplicable to some comparisons be-\n"
      "  cause critical value is unavailable (small sample numbers).\n"
      "\nSquared ranks test inapplicable with <3 values in\n"
      "  either group of data.\n"
      "\n";
  ASSERT_GE(transcript.size(), expectedTail.size());
  EXPECT_EQ(transcript.substr(transcript.size() - expectedTail.size()), expectedTail);
  // The notes run past row 25, so the screen has scrolled up by two rows.
  EXPECT_EQ(console.Text(22), "Squared ranks test inapplicable with <3 values in");
  // Written from row 15 on, the four notes end on row 25; the two line ends that follow scroll the
  // last one from rows 24 and 25 to 22 and 23.
  EXPECT_EQ(console.Text(23), "  either group of data.");
}

TEST_F(TwoGroupReport, OnlyYOrLowerYShowsTheNotes) {
  notes.noteMannWhitneyUndefined = true;
  // Blanks before the letter are ignored, but anything after it, even one blank, makes the reply a
  // no.
  const std::pair<const char*, bool> cases[] = {
      {"Y", true}, {"y", true}, {"  y", true}, {"N", false},
      {"n", false}, {"yes", false}, {"Y ", false}, {"", false},
  };
  for (const auto& [reply, shown] : cases) {
    MemoryConsole console{reply};
    ReportTwoGroupsScreen(console, data, context, results, notes);
    const std::string row15 = shown ? "Wherever numbers of values in both groups <21, Z in"
                                    : kPrompt + reply;
    // Cut to the expected length rather than trimmed, so that the blank at the end of the reply "Y
    // " is compared too.
    EXPECT_EQ(console.Row(15).substr(0, row15.size()), row15) << '"' << reply << '"';
    EXPECT_EQ(console.Text(16), shown ? "  Mann-Whitney test is undefined." : "")
        << '"' << reply << '"';
  }
}

// A console without any reply, unlike the empty reply above: the prompt stays and the raised notes
// are not shown.
TEST_F(TwoGroupReport, EndedInputIsNo) {
  RaiseAllNotes();
  MemoryConsole console;
  ReportTwoGroupsScreen(console, data, context, results, notes);
  EXPECT_EQ(console.Text(15), kPrompt);
  EXPECT_EQ(console.Text(16), "");
}

TEST_F(TwoGroupReport, YesWithoutNotesWipesThePromptAndEndsOneLine) {
  MemoryConsole console{"Y"};
  ReportTwoGroupsScreen(console, data, context, results, notes);
  for (int row = 14; row <= 25; ++row) EXPECT_EQ(console.Text(row), "") << row;
  EXPECT_EQ(console.CursorRow(), 15);
  EXPECT_EQ(console.Text(13), "             T or T1 = 2600.000               %Sig. = >90%");
}

// The reply stays unread, so it remains for a later question. The raised notes are held back
// because another variable follows.
TEST_F(TwoGroupReport, NotTheLastVariableAsksNothing) {
  data.variableCount = 2;
  RaiseAllNotes();
  MemoryConsole console{"Y"};
  ReportTwoGroupsScreen(console, data, context, results, notes);
  EXPECT_TRUE(console.Snapshots().empty());
  EXPECT_EQ(console.Unread(), 1u);
  EXPECT_EQ(console.Text(15), "");
  EXPECT_EQ(console.CursorRow(), 15);
}

// 13 lines of report and three for each of the four notes, a blank and two of text. Unlike the
// screen, the file indents the notes by five and the heading by two more columns, and keeps
// trailing blanks.
TEST_F(TwoGroupReport, FileOfOneVariableHasEveryLineAndAllNotes) {
  RaiseAllNotes();
  EXPECT_EQ(FileReport(),
            Joined({"               TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA",
                    "",
                    "           FILE TITLE:  Study A",
                    "           VARIABLE NAME: X1",
                    "           Total Number of Observations: 24 in groups of 12 and 12 ",
                    "           Number of Observations Ignoring Missing Data: 23 ",
                    "",
                    "           MANN-WHITNEY U TEST:    Z =  2.041241452319315",
                    "             U =    32.50  U' =    99.50      %Sig. = >95.0% ",
                    "           SMIRNOV TEST:",
                    "             Dmax = 0.500  Prob. = 98.765     %Sig. = >95.0% ",
                    "           SQUARED-RANKS TEST:",
                    "             T or T1 = 2600.000               %Sig. = >90%   ",
                    "",
                    "     Wherever numbers of values in both groups <21, Z in",
                    "       Mann-Whitney test is undefined.",
                    "",
                    "     In Kolmogorov-Smirnov test, %sig. undefined unless n1>79",
                    "       and n2>99 or n1=n2; approximations then unavailable.",
                    "",
                    "     Kolmogorov-Smirnov test inapplicable to some comparisons be-",
                    "       cause critical value is unavailable (small sample numbers).",
                    "",
                    "     Squared ranks test inapplicable with <3 values in",
                    "       either group of data."}));
}

TEST_F(TwoGroupReport, FileOfALaterVariableHasNoHeadingAndNotesOnlyAtTheEnd) {
  data.variableCount = 3;
  context.v = 2;
  RaiseAllNotes();
  const std::vector<std::string> middle = FileLines();
  // A blank line, the name, two counts, another blank and six result lines; the raised notes add
  // nothing before the last variable. The single note below makes it 11 + 3 = 14.
  ASSERT_EQ(middle.size(), 11u);
  EXPECT_EQ(middle[0], "");
  EXPECT_EQ(middle[1], "           VARIABLE NAME: X2");
  EXPECT_EQ(middle[10], "             T or T1 = 2600.000               %Sig. = >90%   ");

  context.v = 3;
  notes = ReportNotes{};
  notes.noteSquaredRanksFewValues = true;
  const std::vector<std::string> last = FileLines();
  ASSERT_EQ(last.size(), 14u);
  EXPECT_EQ(last[1], "           VARIABLE NAME: X3");
  EXPECT_EQ(last[11], "");
  EXPECT_EQ(last[12], "     Squared ranks test inapplicable with <3 values in");
  EXPECT_EQ(last[13], "       either group of data.");
}

TEST_F(TwoGroupReport, ZTextAndUndefinedZ) {
  // From 10000 up Z counts as undefined, while 9999.5 is still printed. A number that is not
  // negative has a blank in the place of the sign, and 0.05 takes an exponent of three digits.
  const std::pair<double, const char*> cases[] = {
      {10000, "Undef."}, {123456, "Undef."}, {9999.5, " 9999.5"},
      {0.05, " 5E-002"}, {-1.5, "-1.5"},     {0, " 0"},
  };
  for (const auto& [Z, text] : cases) {
    results.mannWhitney.statistic = Z;
    EXPECT_EQ(FileLines()[7], std::string("           MANN-WHITNEY U TEST:    Z = ") + text);
  }
}

// A number too wide for its field is printed in full after a % sign and shifts the rest of the
// line: 100000 overflows, 99999.99 just fits with its comma. Labels are cut or padded to seven
// characters, so "123456789" loses two and ">99%  " gains one.
TEST_F(TwoGroupReport, ResultLinesOverflowAndFitClassTexts) {
  results.U = 100000;
  results.Uprime = 99999.99;
  results.mannWhitney.label = ">99%  ";
  results.smirnov = {kNoTestValue, kNoTest};
  results.smirnovProbability = kNoTestValue;
  results.squaredRanks = {kNoTestValue, "123456789"};
  const std::vector<std::string> lines = FileLines();
  EXPECT_EQ(lines[8], "             U =%100000   U' =99,999.99      %Sig. = >99%   ");
  EXPECT_EQ(lines[10], "             Dmax = %10000000   Prob. = %10000000      %Sig. = No test");
  EXPECT_EQ(lines[12], "             T or T1 = %10000000                %Sig. = 1234567");
}

}  // namespace
}  // namespace torva
