// Bad data files of every kind through a whole session: what the user is shown, and
// where the program goes next (the closing question, the analysis, or a stop).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "session/examination_loop.h"
#include "platform/clocks.h"
#include "core/exit_status.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "platform/stream_console.h"

namespace torva {
namespace {

using Rows = std::vector<std::string>;

const std::string kAnother = "Do you wish to examine ANOTHER FILE? Enter (Y/N)-->";
const std::string kResultsQuestion = "Do you want results in an OUTPUT FILE? ENTER (Y/N)-->";
const std::string kPastEnd = "Input past end error, CORRECT THE FILE!";

enum class Next {
  ClosingQuestion,  // the file is abandoned: the closing question follows the message
  Analysis,         // the file passed the checks and is analysed, then the closing question
  Stop,             // the program ends with the status given, without the closing question
};

struct Case {
  std::string what;
  std::string bytes;
  Rows rows;         // the screen below the name prompt (rows 6 on) at the first pause
  Next next;
  std::string seen{};  // Analysis: a line shown later; Stop: the end of the program's output
  int status = 0;
};

Rows PastEnd() { return {"", "", "", "", std::string(24, ' ') + kPastEnd}; }

Rows Rejected(const std::string& first, const std::string& second) {
  return {first, second, "", "Press <ENTER> to Continue?"};
}

Rows GroupsBelowTwo() {
  return Rejected("        Number of groups of data in file D.TVS",
                  "          less than two, CORRECT THE INPUT FILE !");
}

Rows GroupsAbove15() {
  return Rejected("        Number of groups of data in file D.TVS",
                  "          greater than 15, RECONSTRUCT INPUT FILE(S) OR TORVAX PROGRAM!");
}

Rows VariablesOutOfRange() {
  return Rejected("        Number of variables in file D.TVS",
                  "          above 10 or below 0, CORRECT THE INPUT FILE !");
}

Rows HeadingBeyond16Bits() {
  return Rejected("        A count or code in the heading of file D.TVS",
                  "          lies outside -32768 to 32767, CORRECT THE INPUT FILE !");
}

Rows NegativeGroupSize() {
  return Rejected("        Negative number of data entries for a group in file D.TVS",
                  "          CORRECT THE INPUT FILE !");
}

Rows HugeObservation() {
  return Rejected("        Observation of magnitude above 1E300 in file D.TVS",
                  "          CORRECT THE INPUT FILE !");
}

Rows PolicyNote(int mode) {
  Rows rows = {"", "", "", ""};
  if (mode > 0) {
    rows.insert(rows.end(), {"Zeros, blanks, and all negative values have been",
                             "ignored (as missing data) in calculations."});
  } else if (mode == 0) {
    rows.insert(rows.end(), {"Negative values have been ignored (as missing data),",
                             "zeros and blanks included (as real data) in", "calculations ."});
  } else {
    rows.push_back("Negative and positive values both treated as real data.");
  }
  rows.insert(rows.end(), {"", "Press <ENTER> to Continue"});
  return rows;
}

// One variable A in two groups, missing-data mode 1, no companion file.
std::string OneVariable(const std::string& sizes, const std::string& values, const char* mode = "1") {
  return "T\n1\nA\n2\n" + sizes + "\n" + mode + "\n0\n" + values;
}

std::string Repeated(const std::string& item, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += item;
  return text;
}

std::vector<Case> Corpus() {
  using namespace std::string_literals;
  std::vector<Case> cases = {
      {"empty file", "", PastEnd(), Next::ClosingQuestion},
      {"Ctrl-Z alone", "\x1a", PastEnd(), Next::ClosingQuestion},
      {"one observation short", OneVariable("2,2", "1,2,3\n"), PastEnd(), Next::ClosingQuestion},
      {"binary: a PNG header, ended by its Ctrl-Z", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s,
       PastEnd(), Next::ClosingQuestion},
      {"binary: 1000 bytes 0xFF, cut into items of 255", std::string(1000, '\xff'), PastEnd(),
       Next::ClosingQuestion},
      {"binary observations read as 0", OneVariable("2,2", "\x01\x02,\xff\xfe,\x80,\x7f\n"),
       PolicyNote(1), Next::Analysis, "FOR A -->: NO real values in input-data matrix."},
      {"a NUL byte alone", "\0"s, PastEnd(), Next::ClosingQuestion},
      {"NUL bytes in the title and ending a value",
       "T\0x\n1\nA\n2\n3,3\n1\n0\n1\0009,2,3,4,5,6\n"s, PolicyNote(1), Next::Analysis,
       kResultsQuestion},
      {"tabs between two variables: one item per line", "T\n2\nX\nY\n2\n2,2\n1\n0\n1\t5\n2\t6\n3\t7\n4\t8\n",
       PastEnd(), Next::ClosingQuestion},
      {"tabs after a blank are skipped", OneVariable("3,3", "1 \t2 \t3\n4 \t5 \t6\n"), PolicyNote(1),
       Next::Analysis, kResultsQuestion},
      {"CR-only lines", "T\r1\rA\r2\r3,3\r1\r0\r1\r2\r3\r4\r5\r6\r", PolicyNote(1), Next::Analysis,
       kResultsQuestion},
      {"a title of 10,000 characters", std::string(10000, 'x') + "\n1\nA\n2\n1,1\n1\n0\n1,2\n",
       GroupsBelowTwo(), Next::ClosingQuestion},
      {"an observation of 10,000 digits, cut into items of 255",
       OneVariable("2,2", std::string(10000, '1') + "\n"), PolicyNote(1), Next::Analysis,
       "For A -->: Insufficient values to calculate any tests."},
      {"a title line of 1 MB", std::string(1 << 20, 'x') + "\n", GroupsBelowTwo(), Next::ClosingQuestion},
      {"group sizes summing past 32767", "T\n0\n2\n20000,20000\n1\n0\n", HeadingBeyond16Bits(),
       Next::ClosingQuestion},
      {"a negative group size", OneVariable("3,-1", "1,2\n"), NegativeGroupSize(), Next::ClosingQuestion},
      {"0 groups", "T\n1\nA\n0\n1\n0\n", GroupsBelowTwo(), Next::ClosingQuestion},
      {"1 group", "T\n1\nA\n1\n3\n1\n0\n1,2,3\n", GroupsBelowTwo(), Next::ClosingQuestion},
      {"16 groups", "T\n0\n16\n" + Repeated("1,", 16) + "\n1\n0\n", GroupsAbove15(), Next::ClosingQuestion},
      {"40000 groups", "T\n0\n40000\n" + Repeated("1\n", 40000) + "1\n0\n", GroupsAbove15(),
       Next::ClosingQuestion},
      {"40000 groups, their sizes cut short", "T\n0\n40000\n" + Repeated("1\n", 39999), PastEnd(),
       Next::ClosingQuestion},
      {"11 variables",
       "T\n11\n" + Repeated("V\n", 11) + "2\n1,1\n1\n0\n" + Repeated("1,", 21) + "1\n",
       VariablesOutOfRange(), Next::ClosingQuestion},
      {"-3 variables", "T\n-3\n2\n1,1\n1\n0\n", VariablesOutOfRange(), Next::ClosingQuestion},
      {"1E999 as an observation", OneVariable("1,1", "1E999,2\n"), HugeObservation(), Next::ClosingQuestion},
      {"-1E999 as an observation", OneVariable("1,1", "1,-1E999\n"), HugeObservation(),
       Next::ClosingQuestion},
      {"1E999 variables: names are read to the end", "T\n1E999\nA\n2\n1,1\n1\n0\n1,2\n", PastEnd(),
       Next::ClosingQuestion},
      {"-1E999 variables", "T\n-1E999\n2\n1,1\n1\n0\n", VariablesOutOfRange(), Next::ClosingQuestion},
      {"1E999 groups: sizes are read to the end", "T\n1\nA\n1E999\n1,1\n1\n0\n1,2\n", PastEnd(),
       Next::ClosingQuestion},
      {"-1E999 groups", "T\n1\nA\n-1E999\n1\n0\n", GroupsBelowTwo(), Next::ClosingQuestion},
      {"a group size of 1E999: observations are read to the end", OneVariable("1E999,1", "1,2,3\n"),
       PastEnd(), Next::ClosingQuestion},
      {"a group size of 1E999 without variables", "T\n0\n2\n1E999,1\n1\n0\n", HeadingBeyond16Bits(),
       Next::ClosingQuestion},
      // Found by the fuzz target: the sizes' sum is no number, and was converted to an
      // integer. The input as found (45 groups, their sizes cut short), then the
      // smallest file of the kind.
      {"fuzz finding: group sizes of 1.39E11140 and -9E11138 among 45",
       "\", four cliniolic\"\n\n45,55,,50\n\n1\n128\n-1\n135\n\xd0\xf5\xce""56\n1\xcc\n1383\n"
       "1\x0f""8\n-1\n146\n1\x13""39D\x9a\x9a\x9a\x9a\x9a\x9a\x9a""1191\n146\n13\n1\x0f""8\n-1\n"
       "073\n139D11138\n-1\n14611\nD1\xdb""99\n124\n-9D11138\n-1\n146\n13924\n-9D11138\n-1\n146"
       "\n139D119\n124\n-1\n",
       PastEnd(), Next::ClosingQuestion},
      {"group sizes of 1E999 and -1E999", OneVariable("1E999,-1E999", "1,2\n"), HeadingBeyond16Bits(),
       Next::ClosingQuestion},
      {"a missing-data mode of 1E999", "T\n1\nA\n2\n1,1\n1E999\n0\n1,2\n", HeadingBeyond16Bits(),
       Next::ClosingQuestion},
      {"a companion switch of -1E999", "T\n1\nA\n2\n1,1\n1\n-1E999\n1,2\n", HeadingBeyond16Bits(),
       Next::ClosingQuestion},
      {"0 variables with group sizes of 1E12", "T\n0\n2\n1E12,1E12\n1\n0\n", HeadingBeyond16Bits(),
       Next::ClosingQuestion},
      {"a companion switch of 70000", "T\n1\nA\n2\n1,1\n1\n70000\n1,2\n", HeadingBeyond16Bits(),
       Next::ClosingQuestion},
      {"values exactly at the threshold of mode 1", OneVariable("2,2", "0.0001,0.0001,0.0001,0.0001\n"),
       PolicyNote(1), Next::Analysis, "FOR A -->: NO real values in input-data matrix."},
      {"values exactly at the threshold of mode 0",
       OneVariable("2,2", "-0.0001,-0.0001,-0.0001,-0.0001\n", "0"), PolicyNote(0), Next::Analysis,
       "FOR A -->: NO real values in input-data matrix."},
      {"values exactly at the threshold of mode -1",
       OneVariable("2,2", "-10000000,-10000000,-10000000,-10000000\n", "-1"), PolicyNote(-1),
       Next::Analysis, "FOR A -->: NO real values in input-data matrix."},
      {"values above 99,999 and above 10,000,000",
       OneVariable("3,3", "100000,150000,99999.5,10000001,2E7,3E8\n"), PolicyNote(1), Next::Analysis,
       kResultsQuestion},
      {"200 equal values in one tie group", OneVariable("200,2", Repeated("5\n", 200) + "1\n3\n"),
       PolicyNote(1), Next::Analysis, kResultsQuestion},
      {"201 equal values in one tie group", OneVariable("201,2", Repeated("5\n", 201) + "1\n3\n"),
       {}, Next::Stop,
       "Press <ENTER> to Continue\nNumber of ties > 200; the declared size of array\n"
       "Ntie%: the program must be recompiled.\n",
       kFatalCondition},
      {"501 data entries", "T\n0\n2\n250,251\n1\n0\n", {}, Next::Stop,
       "More than 500 data entries; OX array in the program\nhas been exceeded and must be increased.\n",
       kFatalCondition},
  };
  // A 1 MB line of observations 1, 2, 3, ...: the first 500 are read, the rest ignored.
  std::string line;
  for (int value = 1; line.size() < (1u << 20); ++value) line += std::to_string(value) + ",";
  cases.push_back({"a line of observations of 1 MB", OneVariable("250,250", line + "\n"), PolicyNote(1),
                   Next::Analysis, kResultsQuestion});
  // The header cut after each of its items, with and without the last line end.
  const std::vector<std::string> items = {"T", "1", "A", "2", "2", "2", "1", "0"};
  std::string header;
  for (const std::string& item : items) {
    header += item;
    cases.push_back({"header cut inside " + header, header, PastEnd(), Next::ClosingQuestion});
    header += "\n";
    cases.push_back({"header cut after " + header, header, PastEnd(), Next::ClosingQuestion});
  }
  return cases;
}

// A session of the program on the in-memory screen and files; D.TVS holds the bytes,
// and every answer after the name is an empty line.
struct Session {
  MemoryConsole console;
  MemoryFiles files;
  Platform platform{console, console, files};
  int status = -1;

  explicit Session(const std::string& bytes) {
    files.files["D.TVS"] = bytes;
    console.Type("D");
    for (int i = 0; i < 20; ++i) console.Type("");
    status = RunExaminations(platform);
  }
};

// Rows 6 to 25 of a snapshot, without trailing blanks and without the empty rows at
// the bottom.
Rows BelowPrompt(const Snapshot& shot) {
  Rows rows;
  for (int r = 6; r <= kScreenRows; ++r) rows.push_back(RowText(shot, r));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

bool AtClosingQuestion(const Snapshot& shot) {
  return !shot.atWait && RowText(shot, shot.cursorRow) == kAnother;
}

// The message as a death test's pattern: every character taken literally, at the end.
std::string EndsWith(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

// The whole program on stderr, so that a death test sees the stop message, ending
// with the status the dialogue returns.
void RunOnStderr(const std::string& bytes) {
  std::istringstream typed("D\n" + std::string(20, '\n'));
  StreamConsole console(std::cerr, typed);
  SkippingClock clock;
  MemoryFiles files;
  files.files["D.TVS"] = bytes;
  Platform platform{console, clock, files};
  std::exit(RunExaminations(platform));
}

TEST(HostileInput, EveryBadFileGetsItsMessageAndGoesOnWhereItMay) {
  for (const Case& c : Corpus()) {
    SCOPED_TRACE(c.what);
    if (c.next == Next::Stop) {
      EXPECT_EXIT(RunOnStderr(c.bytes), ::testing::ExitedWithCode(c.status), EndsWith(c.seen));
      continue;
    }
    const Session run(c.bytes);
    EXPECT_EQ(run.status, kNormalEnd);
    const auto& shots = run.console.Snapshots();
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(BelowPrompt(shots[1]), c.rows);
    EXPECT_TRUE(AtClosingQuestion(shots.back()));
    if (c.next == Next::ClosingQuestion) {
      EXPECT_EQ(shots.size(), 3u);  // name prompt, the message, the closing question
      EXPECT_EQ(run.files.files.size(), 1u);  // no companion or results file
    } else {
      EXPECT_NE(run.console.Transcript().find(c.seen + "\n"), std::string::npos) << c.seen;
    }
  }
}

TEST(HostileInput, ValuesAbove99999AreRankedLikeAnyOther) {
  // With the companion switch set, the value block shows every value with its rank.
  MemoryConsole console{"D", "", "", "", "", ""};
  MemoryFiles files;
  files.files["D.TVS"] = "T\n1\nA\n2\n3,3\n1\n1\n100000,150000,99999.5,10000001,2E7,3E8\n";
  Platform platform{console, console, files};
  EXPECT_EQ(RunExaminations(platform), kNormalEnd);
  const std::string& companion = files.files["D.TVI"];
  EXPECT_NE(companion.find("\r\n100000,2\r\n150000,3\r\n99999.5,1\r\n10000001,4\r\n20000000,5\r\n"
                           "300000000,6\r\n"),
            std::string::npos)
      << companion;
}

}  // namespace
}  // namespace torva
