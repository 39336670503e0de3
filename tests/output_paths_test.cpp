// No output may be the same file as another file of the run: the check on paths, and
// the built program refusing such a run before it writes anything, writing its
// outputs whole or leaving the previous file whole.
#include "session/output_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "piped_runs.h"

namespace torva {
namespace {

// Every file of folder with its bytes, but the standard error RunTorva keeps there.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name != "stderr.txt") files[name] = fs::is_symlink(entry) ? "-> " + fs::read_symlink(entry).string() : Contents(entry);
  }
  return files;
}

TEST(OutputPaths, AnOutputIsRefusedWhereItIsAnotherFileOfTheRun) {
  const fs::path folder = FreshFolder("torva-output-paths", {{"DATA.TVS", "data"}, {"other", "x"}});
  fs::create_symlink("DATA.TVS", folder / "link");
  fs::create_hard_link(folder / "DATA.TVS", folder / "hard");
  fs::create_directory(folder / "sub");
  const std::string in = folder.string() + "/";
  struct Case {
    std::string output;
    std::string other;
    bool same;
  };
  const Case cases[] = {
      {in + "DATA.TVS", in + "DATA.TVS", true},
      {in + "./sub/../DATA.TVS", in + "DATA.TVS", true},
      {in + "link", in + "DATA.TVS", true},                 // a symbolic link to it
      {in + "hard", in + "DATA.TVS", true},                 // a hard link
      {in + "new.TVO", in + "sub/../new.TVO", true},       // neither exists yet
      {in + "new.TVO", in + "NEW.TVO", false},             // names differ in case
      {in + "other", in + "DATA.TVS", false},
      {"-", "-", false},                                     // standard output is no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output + " " + c.other);
    const std::string reason = SharedOutputPath({{"--json", c.output, true}, {"the data file", c.other}});
    EXPECT_EQ(reason, c.same ? "--json " + c.output + " is the same file as the data file " + c.other : "");
  }
  // Two files of the run that are not outputs (a FILE given twice) are no conflict.
  EXPECT_EQ(SharedOutputPath({{"the data file", in + "DATA.TVS"}, {"the data file", in + "DATA.TVS"}}), "");
  EXPECT_EQ(SharedOutputPath({{"--json", in + "r", true}, {"--csv", in + "r", true}}),
            "--json " + in + "r is the same file as --csv " + in + "r");
  fs::remove_all(folder);
}

TEST(OutputPaths, TheNamesOfTheRunsOwnFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"TRIAL.TVS", "a data file (.TVS)"}, {"d/trial.tvs", "a data file (.TVS)"},
      {"r.TVO", "a results file (.TVO)"},  {"r.Tvi", "a companion file (.TVI)"},
      {"r.json", ""},                      {"TVS", ""},
      {"r.TVS.json", ""},
  };
  for (const auto& [path, role] : cases) EXPECT_EQ(RunFileRole(path), role) << path;
}

// Each run is refused with status 64 and its one-line reason, and every file of the
// folder keeps its bytes: nothing is examined and nothing written.
TEST(OutputPaths, TheProgramRefusesAnOutputOverAFileOfTheRun) {
  struct Case {
    const char* arguments;
    const char* err;
  };
  const Case cases[] = {
      {"-q --html two_groups.TVS two_groups", "torva: --html two_groups.TVS has the name of a data file (.TVS)\n"},
      {"--json two_groups.TVO two_groups", "torva: --json two_groups.TVO has the name of a results file (.TVO)\n"},
      // A glob that puts a data file after --html; a FILE that is not there.
      {"-q --html four_groups.TVS two_groups.TVS", "torva: --html four_groups.TVS has the name of a data file (.TVS)\n"},
      {"--html four_groups.TVS fifo", "torva: --html four_groups.TVS has the name of a data file (.TVS)\n"},
      {"--json r.out --csv r.out two_groups", "torva: --json r.out is the same file as --csv r.out\n"},
      {"--summary r.out --html ./r.out two_groups", "torva: --html ./r.out is the same file as --summary r.out\n"},
      {"--summary two_groups.TVI two_groups", "torva: --summary two_groups.TVI has the name of a companion file (.TVI)\n"},
      {"-q --csv ./r.out --html r.out two_groups", "torva: --csv ./r.out is the same file as --html r.out\n"},
      {"--csv data two_groups", "torva: --csv data is the same file as the data file two_groups.TVS\n"},
      {"--json results two_groups", "torva: --json results is the same file as the results file two_groups.TVO\n"},
      {"--json companion four_groups two_groups",
       "torva: --json companion is the same file as the companion file two_groups.TVI\n"},
      // The spreadsheet the data file was imported from, beside it.
      {"-q --csv trial.csv trial", "torva: --csv trial.csv is the same file as the spreadsheet trial.csv\n"},
      {"import data.TVS --group arm --out data --force",
       "torva import: --out data.TVS is the same file as the imported CSV data.TVS\n"},
      {"import trial.csv --group arm --out csvlink --force",
       "torva import: --out csvlink.TVS is the same file as the imported CSV trial.csv\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = WithFixtures("torva-refused-outputs", {"two_groups.TVS", "four_groups.TVS"});
    std::ofstream(folder / "two_groups.TVO") << "previous results";
    std::ofstream(folder / "two_groups.TVI") << "previous companion";
    std::ofstream(folder / "trial.csv") << "arm,x\na,1\na,2\nb,3\nb,4\n";
    fs::copy_file(folder / "trial.csv", folder / "data.TVS");
    fs::copy_file(folder / "two_groups.TVS", folder / "trial.TVS");
    fs::create_symlink("two_groups.TVS", folder / "data");
    fs::create_symlink("two_groups.TVO", folder / "results");
    fs::create_symlink("two_groups.TVI", folder / "companion");
    fs::create_symlink("trial.csv", folder / "csvlink.TVS");
    const std::map<std::string, std::string> before = FolderBytes(folder);
    const Separated run = RunTorva(folder, c.arguments);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(FolderBytes(folder), before);
    fs::remove_all(folder);
  }
}

// A results table of an earlier run beside the data file is replaced as any output is.
TEST(OutputPaths, AResultsTableBesideTheDataFileIsNoSpreadsheet) {
  const fs::path folder = WithFixtures("torva-results-table", {"two_groups.TVS"});
  for (int run = 0; run < 2; ++run) {
    const Separated again = RunTorva(folder, "-q --csv two_groups.csv two_groups");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Contents(folder / "two_groups.csv").rfind("file,variable,test,figure,value,method\n", 0), 0u);
  }
  fs::remove_all(folder);
}

// A write that fails (here at a file-size limit) is reported with the file named and
// status 2, and leaves the previous file whole; no temporary file stays behind.
TEST(OutputPaths, AFailedOutputLeavesThePreviousFileWhole) {
  const fs::path folder = WithFixtures("torva-output-limit", {"two_groups.TVS", "four_groups.TVS", "several_groups.TVS"});
  for (const char* option : {"--json", "--csv", "--html"}) {
    SCOPED_TRACE(option);
    const std::string output = std::string("good.") + (option + 2);
    const Separated good = RunTorva(folder, std::string("-q --no-results ") + option + " " + output + " two_groups");
    ASSERT_EQ(good.status, 0) << good.err;
    const std::string previous = Contents(folder / output);
    const Separated limited = RunTorva(
        folder, std::string("-q --no-results ") + option + " " + output + " two_groups four_groups several_groups",
        "ulimit -f 8 && ");
    EXPECT_EQ(limited.status, 2);
    EXPECT_EQ(limited.err, "torva: cannot write " + output + ": File too large\n");
    EXPECT_EQ(Contents(folder / output), previous);
    for (const auto& [name, bytes] : FolderBytes(folder)) {
      EXPECT_FALSE(name.starts_with(output + ".")) << name << " left behind";
    }
  }
  fs::remove_all(folder);
}

// Runs that write one output at the same time, taking the same time (the same files,
// seeds apart), each leave a whole document: the file is always one of theirs.
TEST(OutputPaths, ConcurrentRunsLeaveAWholeOutput) {
  const fs::path folder = WithFixtures("torva-output-race", {"two_groups.TVS", "several_groups.TVS"});
  const std::string torva = "'" TORVA_BINARY "' -q --no-results --permutations 200 several_groups two_groups ";
  std::string out;
  ASSERT_EQ(RunShell("cd '" + folder.string() + "' && " + torva + "--seed 1 --json one.json && " + torva +
                         "--seed 2 --json other.json",
                     out),
            0);
  const std::string one = Contents(folder / "one.json");
  const std::string other = Contents(folder / "other.json");
  ASSERT_NE(one, other);
  for (int trial = 0; trial < 10; ++trial) {
    const int status = RunShell("cd '" + folder.string() + "' && { " + torva + "--seed 1 --json race.json & " +
                                    torva + "--seed 2 --json race.json & wait; }",
                                out);
    EXPECT_EQ(status, 0);
    const std::string bytes = Contents(folder / "race.json");
    EXPECT_TRUE(bytes == one || bytes == other) << "trial " << trial << ": " << bytes.size() << " bytes";
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace torva
