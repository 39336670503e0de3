/*
 * Runs whole sessions of the examination dialogue against an in-memory screen, keyboard and file
 * store, then checks what was left behind. A test types its answers and places its input files
 * first, because a single start call plays the session to its end. The console keeps a snapshot
 * for each read and each timed wait, so indexing the snapshots follows the dialogue step by step.
 * Bells, wait lengths, the exit status and the stored files complete the picture. A session needs
 * no closing answer: once the typed lines run out, the next file-name prompt ends it with status
 * 0.
 */
#include "session/examination_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.h"
#include "platform/memory_files.h"

namespace torva {
namespace {

// Rows 1 to 5 of the cleared screen, in order; the prompt has to stay last because a test below
// picks it out by index 4.
const std::vector<std::string> kOpeningRows = {
    "DO NOT ENTER the filename EXTENSION (.TVS); extension is",
    "  provided by program then used to verify that the input",
    "  file named is indeed an 'TORVA file'!",
    "",
    "Enter FILENAME of INPUT FILE-->",
};
const std::string kAnother = "Do you wish to examine ANOTHER FILE? Enter (Y/N)-->";

// A session of the program on the in-memory screen and files.
struct Session {
  MemoryConsole console;
  MemoryFiles files;
  // Declared after the console and the files because members are initialised in declaration order
  // and this one is built from both.
  Platform platform{console, console, files};
  // Starts at -1 so that a session never started cannot pass for a normal end, which is 0.
  int status = -1;

  void Start() { status = RunExaminations(platform); }
};

// Rows count from 1 and both ends are included, so 1 to 5 gives five strings.
std::vector<std::string> SnapshotRows(const Snapshot& snapshot, int first, int last) {
  std::vector<std::string> rows;
  for (int r = first; r <= last; ++r) rows.push_back(RowText(snapshot, r));
  return rows;
}

TEST(ExaminationLoop, AsksForTheFileNameOnAClearedScreen) {
  Session run;
  run.Start();
  EXPECT_EQ(run.status, 0);  // input ended at the file-name prompt
  ASSERT_EQ(run.console.Snapshots().size(), 1u);
  const Snapshot& prompt = run.console.Snapshots()[0];
  EXPECT_EQ(SnapshotRows(prompt, 1, 5), kOpeningRows);
  EXPECT_EQ(prompt.cursorRow, 5);
  // The prompt has 31 characters, so the cursor waits in column 32, right behind it.
  EXPECT_EQ(prompt.cursorColumn, 32);
}

TEST(ExaminationLoop, AsksAgainWhileTheFileCannotBeFound) {
  Session run;
  for (const char* typed : {"", "  DATA.TVS", "NOPE"}) run.console.Type(typed);
  // The file exists, yet the typed "  DATA.TVS" must still count as not found: a name is to be
  // entered without its extension.
  run.files.files["DATA.TVS"] = "unused";
  run.Start();
  EXPECT_EQ(run.console.Bells(), 3);
  EXPECT_EQ(run.console.Waits(), (std::vector<int>{2, 2, 2}));
  // Reads and waits alternate: prompt, not found, prompt, not found, ..., last prompt.
  const auto& shots = run.console.Snapshots();
  // Three failed names give three reads and three waits, and the read that meets the end of input
  // makes seven; the waits sit at the odd indices.
  ASSERT_EQ(shots.size(), 7u);
  for (int i = 1; i < 7; i += 2) {
    ASSERT_TRUE(shots[i].atWait);
    EXPECT_EQ(RowText(shots[i], 10), std::string(24, ' ') + "File not found, TRY AGAIN!");
  }
  EXPECT_EQ(SnapshotRows(shots[6], 1, 5), kOpeningRows);
  EXPECT_EQ(RowText(shots[6], 10), "");  // cleared again
}

TEST(ExaminationLoop, AFileThatCannotBeReadIsNamedWithItsFailure) {
  Session run;
  run.console.Type("LOCKED");
  run.files.unreadable.insert("LOCKED.TVS");
  run.Start();
  // Stops the test here if the wait is absent, since index 1 below would then be out of range.
  ASSERT_GE(run.console.Snapshots().size(), 2u);
  EXPECT_EQ(RowText(run.console.Snapshots()[1], 10), std::string(24, ' ') + "File cannot be read, TRY AGAIN!");
  EXPECT_EQ(RowText(run.console.Snapshots()[1], 12), "LOCKED.TVS: Permission denied");
  EXPECT_EQ(run.console.Bells(), 1);
}

TEST(ExaminationLoop, AnEarlyEndShowsItsMessageThenTheClosingQuestion) {
  Session run;
  for (const char* typed : {"SHORT", "y", "SHORT", "N"}) run.console.Type(typed);
  // Two groups of 2 need four values and the file holds three, so reading runs past its end.
  run.files.files["SHORT.TVS"] = "T\n1\nA\n2\n2,2\n1\n1\n1,2,3\n";
  run.Start();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console.Unread(), 0u);
  EXPECT_EQ(run.console.Bells(), 2);
  const auto& shots = run.console.Snapshots();
  ASSERT_EQ(shots.size(), 6u);  // prompt, wait, question, prompt, wait, question
  EXPECT_EQ(RowText(shots[1], 10), std::string(24, ' ') + "Input past end error, CORRECT THE FILE!");
  EXPECT_EQ(RowText(shots[2], 11), kAnother);
  EXPECT_EQ(SnapshotRows(shots[3], 1, 5), kOpeningRows);
  // The companion switch in this file is 1, so the absence shows that an early end leaves no
  // companion file.
  EXPECT_EQ(run.files.files.count("SHORT.TVI"), 0u);
}

TEST(ExaminationLoop, OnlyYOrLowerYExaminesAnotherFile) {
  struct Case {
    const char* answer;
    std::size_t prompts;
  };
  // Leading blanks are ignored, but the whole answer has to match: "  y" goes on, "YES" does not.
  const Case cases[] = {{"Y", 2}, {"y", 2}, {"  y", 2}, {"YES", 1}, {"N", 1}, {"", 1}, {"n", 1}};
  for (const Case& c : cases) {
    Session run;
    for (const char* typed : {"ONE", "", c.answer}) run.console.Type(typed);
    run.files.files["ONE.TVS"] = "T\n0\n1\n0\n1\n1\n";  // one group: rejected
    run.Start();
    std::size_t prompts = 0;
    for (const Snapshot& shot : run.console.Snapshots()) {
      // A second name prompt appears only if the answer was taken as yes; it then finds the input
      // ended, which keeps the count at 2.
      if (RowText(shot, 5) == kOpeningRows[4] && shot.cursorRow == 5) ++prompts;
    }
    EXPECT_EQ(prompts, c.prompts) << c.answer;
    EXPECT_EQ(run.status, 0);
  }
}

TEST(ExaminationLoop, ARejectedFileGoesStraightToTheClosingQuestion) {
  Session run;
  for (const char* typed : {"ONE", ""}) run.console.Type(typed);
  run.files.files["ONE.TVS"] = "T\n0\n1\n0\n1\n1\n";
  run.Start();
  const auto& shots = run.console.Snapshots();
  // Name prompt, pause and closing question: no timed wait comes between them, unlike after an
  // early end.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(SnapshotRows(shots[1], 6, 9),
            (std::vector<std::string>{"        Number of groups of data in file ONE.TVS",
                                      "          less than two, CORRECT THE INPUT FILE !", "",
                                      "Press <ENTER> to Continue?"}));
  EXPECT_EQ(RowText(shots[2], 11), kAnother);
  EXPECT_EQ(run.files.files.count("ONE.TVI"), 0u);
}

TEST(ExaminationLoop, EndedInputAnswersEveryLaterPromptWithAnEmptyLine) {
  Session run;
  run.console.Type("DATA");
  run.files.files["DATA.TVS"] = "T\n1\nA\n2\n2,2\n1\n0\n1,2,3,4\n";
  run.Start();
  EXPECT_EQ(run.status, 0);
  // The row is taken from the cursor because the question's position depends on what the analysis
  // printed above it.
  EXPECT_EQ(RowText(run.console.Snapshots().back(), run.console.Snapshots().back().cursorRow), kAnother);
}

TEST(ExaminationLoop, WritesTheCompanionHeaderWhenTheSwitchIsSet) {
  Session run;
  for (const char* typed : {"STUDY", "", "N"}) run.console.Type(typed);
  // All values missing: the variables are skipped, the header stays alone.
  run.files.files["STUDY.TVS"] = "Study A\n2\nX1\nX2\n2\n3\n4\n1\n1\n" + std::string(14, '\n');
  run.files.files["OTHER.TVI"] = "kept";
  run.Start();
  // Title and names are quoted, counts are bare, and lines end in CR LF whereas the input used LF.
  EXPECT_EQ(run.files.files["STUDY.TVI"], "\"Study A\",2\r\n\"X1\"\r\n\"X2\"\r\n2\r\n3\r\n4\r\n");
}

TEST(ExaminationLoop, ASwitchOfZeroLeavesAnExistingCompanionFileAlone) {
  Session run;
  for (const char* typed : {"STUDY", "", "N"}) run.console.Type(typed);
  // The 0 before the data is the switch; the lone comma separates two empty values, one for each
  // group of 1.
  run.files.files["STUDY.TVS"] = "Study A\n1\nX1\n2\n1\n1\n1\n0\n,\n";
  run.files.files["STUDY.TVI"] = "kept";
  run.Start();
  EXPECT_EQ(run.files.files["STUDY.TVI"], "kept");
}

}  // namespace
}  // namespace torva
