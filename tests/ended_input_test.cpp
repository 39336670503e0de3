// The keyboard input ending at each prompt of the dialogue: every later answer counts
// as an empty line, the file-name prompt ends the program normally, nothing loops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/examination_loop.h"
#include "core/exit_status.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "piped_runs.h"
#include "session/session_stop.h"

namespace torva {
namespace {

using Prompts = std::vector<std::string>;

const std::string kName = "Enter FILENAME of INPUT FILE-->";
const std::string kRejectedPause = "Press <ENTER> to Continue? ";
const std::string kPause = "Press <ENTER> to Continue";
const std::string kMessages = "Do you want MESSAGES shown ON SCREEN? ENTER (Y/N)-->";
const std::string kResults = "Do you want results in an OUTPUT FILE? ENTER (Y/N)-->";
const std::string kAnother = "Do you wish to examine ANOTHER FILE? Enter (Y/N)-->";

const char* const kFull = "T\n1\nA\n2\n3,3\n1\n0\n1,2,3,4,5,6\n";
// Variable A has no valid value and is skipped with a pause; B is analysed.
const char* const kSkipFirst = "T\n2\nA\nB\n2\n3,3\n1\n0\n0,1\n0,2\n0,3\n0,4\n0,5\n0,6\n";

struct Session {
  MemoryConsole console;
  MemoryFiles files;
  Platform platform{console, console, files};
  int status = -1;

  explicit Session(const std::vector<std::string>& typed) {
    files.files["FULL.TVS"] = kFull;
    files.files["SKIP.TVS"] = kSkipFirst;
    files.files["ONE.TVS"] = "T\n0\n1\n3\n1\n0\n";
    files.files["SHORT.TVS"] = "T\n1\nA\n2\n2,2\n1\n0\n1,2,3\n";
    for (const std::string& line : typed) console.Type(line);
    status = RunExaminations(platform);
  }

  // The prompt of every read from the one where the input had ended (the reads
  // before it took the typed lines). With ended input nothing is echoed, so a prompt
  // may follow the one before on its row and wrap: it is the text before the cursor.
  Prompts PromptsAfterEnd(std::size_t typed) const {
    Prompts prompts;
    std::size_t reads = 0;
    for (const Snapshot& shot : console.Snapshots()) {
      if (shot.atWait || reads++ < typed) continue;
      std::string before = shot.cursorRow > 1 ? shot.rows[shot.cursorRow - 1] : "";
      before += shot.rows[shot.cursorRow].substr(0, shot.cursorColumn - 1);
      std::string shown = RowText(shot, shot.cursorRow);
      for (const std::string& prompt : {kName, kRejectedPause, kPause, kMessages, kResults, kAnother}) {
        if (before.ends_with(prompt)) shown = prompt;
      }
      prompts.push_back(shown);
    }
    return prompts;
  }
};

TEST(EndedInput, EachPromptTakesItAsAnEmptyLineAndTheDialogueGoesOn) {
  struct Case {
    const char* where;
    std::vector<std::string> typed;
    Prompts after;  // the prompt where the input ended, then every later one
  };
  const Case cases[] = {
      {"first file-name prompt", {}, {kName}},
      {"file-name prompt after a file not found", {"NOPE"}, {kName}},
      {"pause of a rejected file", {"ONE"}, {kRejectedPause, kAnother}},
      {"closing question after an early end", {"SHORT"}, {kAnother}},
      {"pause after the missing-data note", {"FULL"}, {kPause, kMessages, kResults, kAnother}},
      {"messages question", {"FULL", ""}, {kMessages, kResults, kAnother}},
      {"results-file question", {"FULL", "", "Y"}, {kResults, kAnother}},
      {"closing question after the analysis", {"FULL", "", "Y", ""}, {kAnother}},
      {"pause of a skipped variable", {"SKIP", ""}, {kPause, kMessages, kAnother}},
      {"file-name prompt of a second file", {"ONE", "", "Y"}, {kName}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Session run(c.typed);
    EXPECT_EQ(run.status, kNormalEnd);
    EXPECT_EQ(run.PromptsAfterEnd(c.typed.size()), c.after);
    EXPECT_EQ(run.files.files.count("FULL.TVO"), 0u);  // an empty answer is no
  }
}

TEST(EndedInput, AnsweredPromptsBeforeTheEndKeepTheirEffect) {
  const Session run({"FULL", "", "Y", "Y"});
  EXPECT_EQ(run.status, kNormalEnd);
  EXPECT_EQ(run.PromptsAfterEnd(4), Prompts{kAnother});
  const auto results = run.files.files.find("FULL.TVO");
  ASSERT_NE(results, run.files.files.end());
  EXPECT_NE(results->second.find("TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA"), std::string::npos);
  EXPECT_TRUE(results->second.ends_with("\r\n"));
}

TEST(EndedInput, AFatalStopsPromptTakesItAndStops) {
  MemoryConsole console;
  OpenOutputs outputs;
  const ExitStatus status = PerformStop(console, outputs, {"CALCULATIONS ABORTED--Probability < 0 or > 1 encountered"},
                                        kFatalCondition, "Press <ENTER> to continue? ");
  EXPECT_EQ(status, kFatalCondition);
  EXPECT_EQ(console.Snapshots().size(), 1u);  // one read, at the prompt
  EXPECT_EQ(console.Text(2), "Press <ENTER> to continue?");
}

// The built program with its input cut after each line of a whole session: it ends
// with status 0 after the closing question or at a name prompt, and never hangs.
TEST(EndedInput, TheProgramEndsNormallyWhereverItsInputIsCut) {
  const fs::path folder = FreshFolder("torva-ended-input", {{"FULL.TVS", kFull}});
  const std::vector<std::string> lines = {"NOPE", "FULL", "", "Y", "Y", "Y", "FULL", "", "N", "", "N"};
  for (std::size_t cut = 0; cut <= lines.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::string script;
    for (std::size_t i = 0; i < cut; ++i) script += lines[i] + "\n";
    const Finished run = RunPiped(folder, script);
    const std::string& output = run.output;
    EXPECT_EQ(run.status, kNormalEnd);  // 124 would be the timeout of a hang
    ASSERT_FALSE(output.empty());
    const std::size_t lastLine = output.rfind('\n', output.size() - 2) + 1;
    const std::string last = output.substr(lastLine);
    EXPECT_TRUE(last.starts_with(kAnother) || last == kName + "\n") << output;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace torva
