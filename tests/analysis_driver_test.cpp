// Whole sessions over the fixture data files: the prompts in their order, the results
// and companion files byte for byte against the expected files, and the screen at the
// results-file question, at the messages question and with the notes.
//
// Every line of the expected files was checked by hand; tests/fixtures/README.md tells
// how each statistic was worked out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "session_fixtures.h"

namespace torva {
namespace {

constexpr std::string_view kName = "Enter FILENAME of INPUT FILE-->";
constexpr std::string_view kContinue = "Press <ENTER> to Continue";
constexpr std::string_view kOutput = "Do you want results in an OUTPUT FILE? ENTER (Y/N)-->";
constexpr std::string_view kMessages = "Do you want MESSAGES shown ON SCREEN? ENTER (Y/N)-->";
constexpr std::string_view kAnother = "Do you wish to examine ANOTHER FILE? Enter (Y/N)-->";

constexpr std::string_view kTwoGroupsFileHeading =
    "               TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA";
constexpr std::string_view kTwoGroupsScreenHeading =
    "             TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA";
constexpr std::string_view kKGroupsFileHeading =
    "        TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA";
constexpr std::string_view kKGroupsScreenHeading =
    "  TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA";

bool IsYesReply(std::string_view reply) {
  reply.remove_prefix(std::min(reply.find_first_not_of(' '), reply.size()));
  return reply == "Y" || reply == "y";
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The expected results file cut into the reports of the variables and the notes.
struct ExpectedResults {
  std::vector<std::vector<std::string>> reports;
  std::vector<std::string> notes;
  bool twoGroups = false;
};

ExpectedResults CutResults(const std::string& bytes) {
  ExpectedResults cut;
  std::vector<std::string> lines;
  for (const std::string& line : FileLines(bytes)) {
    lines.push_back(line);
    // A report ends with the line after the squared-ranks heading.
    if (lines.size() >= 2 && lines[lines.size() - 2] == "           SQUARED-RANKS TEST:") {
      cut.reports.push_back(lines);
      lines.clear();
    }
  }
  cut.notes = lines;
  cut.twoGroups = !cut.reports.empty() && cut.reports[0][0] == kTwoGroupsFileHeading;
  return cut;
}

// A results-file line as the screen shows it: the heading with its screen indent, the
// notes without the file's five extra blanks, no trailing blanks.
std::string OnScreen(const std::string& line) {
  if (line == kTwoGroupsFileHeading) return std::string(kTwoGroupsScreenHeading);
  if (line == kKGroupsFileHeading) return std::string(kKGroupsScreenHeading);
  return TrimRight(line);
}

std::string NoteOnScreen(const std::string& line) { return line.empty() ? line : line.substr(5); }

std::vector<std::string> Rows(const Snapshot& shot, int first, int last) {
  std::vector<std::string> rows;
  for (int r = first; r <= last; ++r) rows.push_back(RowText(shot, r));
  return rows;
}

// The report on rows 1 on, its closing empty line, then the prompt with the cursor after it.
void ExpectReportAndPrompt(const Snapshot& shot, const std::vector<std::string>& report,
                           std::string_view prompt, int promptRow) {
  std::vector<std::string> expected;
  for (const std::string& line : report) expected.push_back(OnScreen(line));
  expected.push_back("");
  expected.emplace_back(prompt);
  EXPECT_EQ(static_cast<int>(expected.size()), promptRow);
  EXPECT_EQ(Rows(shot, 1, static_cast<int>(expected.size())), expected);
  EXPECT_EQ(shot.cursorRow, promptRow);
  EXPECT_EQ(shot.cursorColumn, static_cast<int>(prompt.size()) + 1);
}

// The notes, each after an empty line, from row noteRow on; then the closing empty
// line, the loop's empty line and the another-file question, scrolled up where the
// rows run past 25.
void ExpectNotes(const Snapshot& shot, const std::vector<std::string>& notes, int noteRow) {
  std::vector<std::string> tail;
  for (const std::string& line : notes) tail.push_back(NoteOnScreen(line));
  tail.insert(tail.end(), {"", "", std::string(kAnother)});
  const int lastRow = noteRow - 2 + static_cast<int>(tail.size());
  const int scrolled = std::max(0, lastRow - kScreenRows);
  EXPECT_EQ(shot.cursorRow, lastRow - scrolled);
  EXPECT_EQ(Rows(shot, noteRow - 1 - scrolled, lastRow - scrolled), tail);
}

struct Exchange {
  std::string_view prompt;
  const char* reply;
};

struct SessionCase {
  const char* base;
  std::vector<Exchange> dialogue;  // every prompt after the file name, with the reply typed
  bool writesResults;
};

const SessionCase kSessions[] = {
    // Two groups, missing data in mode > 0, ties; variables 3 and 4 skipped at the
    // checks for a group without values and for single values.
    {"two_groups",
     {{kContinue, ""}, {kOutput, "Y"}, {kContinue, ""}, {kContinue, ""}, {kMessages, "Y"}, {kAnother, "N"}},
     true},
    // The same file answered with no: no results file, no notes; the companion file alike.
    {"two_groups",
     {{kContinue, ""}, {kOutput, "yes"}, {kContinue, ""}, {kContinue, ""}, {kMessages, "n"}, {kAnother, "N"}},
     false},
    // Three groups in mode 0; variable 3 without any valid value.
    {"several_groups", {{kContinue, ""}, {kOutput, "y"}, {kContinue, ""}, {kMessages, "Y"}, {kAnother, "N"}}, true},
    // Four groups in mode < 0, no companion file; the notes only in the results file.
    {"four_groups", {{kContinue, ""}, {kOutput, "Y"}, {kMessages, "N"}, {kAnother, "N"}}, true},
    // Variable 1 with 2 and 19 valid values: the Mann-Whitney test alone.
    {"mann_whitney_only", {{kContinue, ""}, {kOutput, "  Y"}, {kMessages, "y"}, {kAnother, "N"}}, true},
    // Variable 1 skipped with 2 and 18 valid values: the results-file question never comes.
    {"first_skipped", {{kContinue, ""}, {kMessages, "Y"}, {kAnother, "N"}}, false},
};

TEST(AnalysisDriver, WholeSessionsOverTheFixtures) {
  for (const SessionCase& c : kSessions) {
    const std::string base = c.base;
    SCOPED_TRACE(base);
    std::vector<std::string> typed = {base};
    for (const Exchange& e : c.dialogue) typed.emplace_back(e.reply);
    const InMemoryRun run({base + ".TVS"}, typed);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console.Unread(), 0u);

    // The prompts in their order, each read with the cursor right after it.
    const std::vector<Snapshot>& shots = run.console.Snapshots();
    ASSERT_EQ(shots.size(), c.dialogue.size() + 1);
    EXPECT_EQ(RowText(shots[0], shots[0].cursorRow), kName);
    for (std::size_t i = 0; i < c.dialogue.size(); ++i) {
      EXPECT_EQ(RowText(shots[i + 1], shots[i + 1].cursorRow), c.dialogue[i].prompt) << "prompt " << i + 1;
    }

    EXPECT_EQ(run.Written(base + ".TVO"), c.writesResults ? Fixture(base + ".TVO") : "<not written>");
    EXPECT_EQ(run.Written(base + ".TVI"),
              FixtureExists(base + ".TVI") ? Fixture(base + ".TVI") : "<not written>");

    if (!FixtureExists(base + ".TVO")) continue;
    const ExpectedResults expected = CutResults(Fixture(base + ".TVO"));
    ASSERT_FALSE(expected.reports.empty());
    const int noteRow = expected.twoGroups ? 15 : 16;
    for (std::size_t i = 0; i < c.dialogue.size(); ++i) {
      const Snapshot& shot = shots[i + 1];
      const Exchange& e = c.dialogue[i];
      if (e.prompt == kOutput) {
        ExpectReportAndPrompt(shot, expected.reports.front(), kOutput, expected.twoGroups ? 15 : 16);
      } else if (e.prompt == kMessages) {
        ExpectReportAndPrompt(shot, expected.reports.back(), kMessages, expected.twoGroups ? 13 : 14);
        const Snapshot& after = shots[i + 2];
        if (IsYesReply(e.reply)) {
          ExpectNotes(after, expected.notes, noteRow);
        } else {
          EXPECT_EQ(Rows(after, shot.cursorRow, after.cursorRow),
                    (std::vector<std::string>{std::string(kMessages) + e.reply, "", std::string(kAnother)}));
        }
      }
    }
  }
}

// The screen of two_groups between its reports: the second report stays while the
// skipped variables show their messages below it, each with its pause.
TEST(AnalysisDriver, SkippedVariablesShowTheirMessagesBelowTheLastReport) {
  const InMemoryRun run({"two_groups.TVS"}, {"two_groups", "", "Y", "", "", "N", "N"});
  const std::vector<Snapshot>& shots = run.console.Snapshots();
  ASSERT_EQ(shots.size(), 7u);
  const ExpectedResults expected = CutResults(Fixture("two_groups.TVO"));
  std::vector<std::string> second;
  for (const std::string& line : expected.reports[1]) second.push_back(OnScreen(line));
  EXPECT_EQ(Rows(shots[3], 1, 11), second);
  EXPECT_EQ(Rows(shots[3], 12, 15),
            (std::vector<std::string>{"", "", "ForGone  -->: NO values for one or more groups.",
                                      std::string(kContinue)}));
  EXPECT_EQ(Rows(shots[4], 16, 19),
            (std::vector<std::string>{"", "For Single -->: Insufficient values to calculate",
                                      "                     any tests.", std::string(kContinue)}));
  EXPECT_EQ(run.console.Bells(), 1);  // only the single-values message rings
}

// first_skipped: variable 1 (2 and 18 valid values) is skipped with its one-line
// message and no pause, so the results-file question never comes and no results file
// is written; its skip still raises the two notes of groups with fewer than 3 values.
TEST(AnalysisDriver, AFirstVariableSkippedLeavesNoResultsFileButItsNotes) {
  const InMemoryRun run({"first_skipped.TVS"}, {"first_skipped", "", "Y", "N"});
  EXPECT_NE(run.console.Transcript().find("\nFor Short -->: Insufficient values to calculate any tests.\n"),
            std::string::npos);
  const std::vector<Snapshot>& shots = run.console.Snapshots();
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(Rows(shots[2], 1, 13),
            (std::vector<std::string>{
                "",
                "           VARIABLE NAME: Kept",
                "           Total Number of Observations: 21 in groups of 3 and 18",
                "           Number of Observations Ignoring Missing Data: 21",
                "",
                "           MANN-WHITNEY U TEST:    Z = Undef.",
                "             U =    40.00  U' =    14.00      %Sig. = <80.0%",
                "           SMIRNOV TEST:",
                "             Dmax = 0.444  Prob. = 39.699     %Sig. = Undef.",
                "           SQUARED-RANKS TEST:",
                "             T or T1 =   -0.708               %Sig. = <80%",
                "",
                std::string(kMessages),
            }));
  // Four notes from row 15 on run past row 25: the screen has scrolled up by 3 rows.
  EXPECT_EQ(Rows(shots[3], 10, 25),
            (std::vector<std::string>{
                "Do you want MESSAGES shown ON SCREEN? ENTER (Y/N)-->Y",
                "",
                "Wherever numbers of values in both groups <21, Z in",
                "  Mann-Whitney test is undefined.",
                "",
                "In Kolmogorov-Smirnov test, %sig. undefined unless n1>79",
                "  and n2>99 or n1=n2; approximations then unavailable.",
                "",
                "Kolmogorov-Smirnov test inapplicable to some comparisons be-",
                "  cause critical value is unavailable (small sample numbers).",
                "",
                "Squared ranks test inapplicable with <3 values in",
                "  either group of data.",
                "",
                "",
                std::string(kAnother),
            }));
  EXPECT_EQ(run.Written("first_skipped.TVO"), "<not written>");
}

// Every value equal: 438.94 in groups of 11 and 12, whose sums divided by the counts
// miss it by 6E-14 and 1E-13, and 96.4 in groups of 3, 4 and 6. Each group's mean is
// its value exactly, every deviation is 0 and all of them tie, so the squared-ranks
// test is "No test" and the companion file holds deviations of 0.
TEST(AnalysisDriver, GroupsOfEqualValuesHaveNoSpread) {
  for (const std::string base : {"constant_two", "constant_k"}) {
    SCOPED_TRACE(base);
    const InMemoryRun run({base + ".TVS"}, {base, "", "N", "Y", "N"});
    EXPECT_EQ(run.Written(base + ".TVO"), Fixture(base + ".TVO"));
    EXPECT_EQ(run.Written(base + ".TVI"), Fixture(base + ".TVI"));
  }
}

}  // namespace
}  // namespace torva
