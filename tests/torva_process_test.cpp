// The built program as a user meets it: a script piped into it, and a real terminal
// of 80 by 25 under tmux.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "piped_runs.h"
#include "session_fixtures.h"

namespace torva {
namespace {

const char* const kOpening =
    "DO NOT ENTER the filename EXTENSION (.TVS); extension is\n"
    "  provided by program then used to verify that the input\n"
    "  file named is indeed an 'TORVA file'!\n"
    "\n"
    "Enter FILENAME of INPUT FILE-->";

TEST(TorvaProcess, APipedScriptGetsThePlainTranscript) {
  const fs::path folder = FreshFolder("torva-pipe", {{"ONE.TVS", "T\n0\n1\n0\n1\n1\n"}});
  const Finished run = RunPiped(folder, "NOPE\nONE\n\nN\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, std::string(kOpening) + "NOPE\n" + "File not found, TRY AGAIN!\n" + kOpening +
                            "ONE\n"
                            "        Number of groups of data in file ONE.TVS\n"
                            "          less than two, CORRECT THE INPUT FILE !\n"
                            "\n"
                            "Press <ENTER> to Continue? \n"
                            "\n"
                            "Do you wish to examine ANOTHER FILE? Enter (Y/N)-->N\n");
  fs::remove_all(folder);
}

TEST(TorvaProcess, EndedInputAtTheNamePromptEndsNormally) {
  const fs::path folder = FreshFolder("torva-ended", {});
  const Finished run = RunPiped(folder, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, std::string(kOpening) + "\n");
  fs::remove_all(folder);
}

TEST(TorvaProcess, TooManyEntriesEndTheProgramWithAFailureStatus) {
  const fs::path folder = FreshFolder("torva-fatal", {{"BIG.TVS", "T\n0\n2\n300,201\n1\n0\n"}});
  const Finished run = RunPiped(folder, "BIG\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("More than 500 data entries; OX array in the program\n"
                            "has been exceeded and must be increased.\n"),
            std::string::npos);
  fs::remove_all(folder);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<not written>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two fixtures examined in one piped session: the files written on disk are those of
// the same session in memory, and those are the expected files.
TEST(TorvaProcess, APipedSessionWritesTheFilesOfTheInMemoryRun) {
  const std::vector<std::string> typed = {"two_groups", "", "Y", "", "", "Y", "Y",
                                          "several_groups", "", "y", "", "Y", "N"};
  const fs::path folder = FreshFolder("torva-files", {{"two_groups.TVS", Fixture("two_groups.TVS")},
                                                 {"several_groups.TVS", Fixture("several_groups.TVS")}});
  std::string script;
  for (const std::string& line : typed) script += line + "\n";
  const Finished run = RunPiped(folder, script);
  EXPECT_EQ(run.status, 0);
  const InMemoryRun memory({"two_groups.TVS", "several_groups.TVS"}, typed);
  EXPECT_EQ(memory.status, 0);
  for (const char* name : {"two_groups.TVO", "two_groups.TVI", "several_groups.TVO", "several_groups.TVI"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FileBytes(folder / name), memory.Written(name));
    EXPECT_EQ(FileBytes(folder / name), Fixture(name));
  }
  fs::remove_all(folder);
}

// Variable 2 of tie_stop has 201 equal values: the program stops with its message, and
// the results and companion files keep, complete, everything written before the stop.
TEST(TorvaProcess, AFatalStopLeavesTheFilesWrittenSoFarComplete) {
  const fs::path folder = FreshFolder("torva-stop", {{"tie_stop.TVS", Fixture("tie_stop.TVS")}});
  const Finished run = RunPiped(folder, "tie_stop\n\nY\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Number of ties > 200; the declared size of array\n"
                            "Ntie%: the program must be recompiled.\n"),
            std::string::npos);
  EXPECT_EQ(FileBytes(folder / "tie_stop.TVO"), Fixture("tie_stop.TVO"));
  EXPECT_EQ(FileBytes(folder / "tie_stop.TVI"), Fixture("tie_stop.TVI"));
  fs::remove_all(folder);
}

// tmux commands for one private server, so that no user session is touched.
std::string Tmux(const std::string& socket, const std::string& arguments) {
  const std::string command = "tmux -L " + socket + " " + arguments + " 2>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Waits up to five seconds for row (1..25) of the pane to read text.
bool WaitForRow(const std::string& socket, int row, const std::string& text) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::vector<std::string> rows = Lines(Tmux(socket, "capture-pane -p -t torva"));
    if (static_cast<int>(rows.size()) >= row && rows[row - 1] == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(TorvaProcess, InATerminalTheNotFoundMessageStandsOnRow10Column25) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path folder = FreshFolder("torva-tmux", {});
  const std::string socket = "torva-test-" + std::to_string(getpid());
  Tmux(socket, "new-session -d -s torva -x 80 -y 25 \"cd '" + folder.string() + "' && '" TORVA_BINARY
                   "'; sleep 30\"");
  const std::string prompt = "Enter FILENAME of INPUT FILE-->";
  EXPECT_TRUE(WaitForRow(socket, 5, prompt));
  Tmux(socket, "send-keys -t torva NOPE Enter");
  EXPECT_TRUE(WaitForRow(socket, 10, std::string(24, ' ') + "File not found, TRY AGAIN!"));
  // After the 2-second pause the screen is cleared and the prompt comes back.
  EXPECT_TRUE(WaitForRow(socket, 10, ""));
  EXPECT_TRUE(WaitForRow(socket, 5, prompt));
  Tmux(socket, "kill-server");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace torva
