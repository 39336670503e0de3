// The built program's command line as a user meets it: options, usage errors, exit
// statuses, standard output and standard error apart; and the program on a data file
// that is no regular file, on a standard output closed or full, under a file-size limit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "piped_runs.h"
#include "session_fixtures.h"

namespace torva {
namespace {

const char* const kUsage = "Usage: torva ";

TEST(CommandLineProcess, VersionAndHelpGoToStandardOutput) {
  const fs::path folder = FreshFolder("torva-version", {});
  const Separated version = RunTorva(folder, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "torva " TORVA_VERSION "\n");
  EXPECT_EQ(version.err, "");
  const Separated help = RunTorva(folder, "-h");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--no-messages"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  const Separated importHelp = RunTorva(folder, "import --help");
  EXPECT_EQ(importHelp.status, 0);
  EXPECT_NE(importHelp.out.find("--decimal-comma"), std::string::npos) << importHelp.out;
  EXPECT_NE(importHelp.out.find("65 data that cannot be imported"), std::string::npos) << importHelp.out;
  EXPECT_EQ(importHelp.out.find("FILE examined"), std::string::npos) << "the statuses of an examination";
  fs::remove_all(folder);
}

TEST(CommandLineProcess, AUsageErrorGivesItsReasonAndTheUsageAndStatus64) {
  const fs::path folder = FreshFolder("torva-usage", {});
  struct Case {
    const char* arguments;
    const char* reason;
  };
  const Case cases[] = {
      {"--bogus X", "torva: The following argument was not expected: --bogus\n"},
      {"--quiet --no-results", "torva: no FILE given\n"},
      {"--permutations -1 X", "torva: --permutations: -1 is not a whole number"},
      {"import", "torva: DATA.csv is required\n"},
      {"--json - --html - X",
       "torva: only one of --json, --csv, --html and --summary can write to - (standard output)\n"},
      {"--csv - --summary - X",
       "torva: only one of --json, --csv, --html and --summary can write to - (standard output)\n"},
      {"--json j.json X import x.csv", "torva: import must come first: --json is given before it\n"},
      {"--json '' X", "torva: --json is given an empty name\n"},
      {"import x.csv --out d/", "torva: --out d/ names no file\n"},
      {"--csv a.csv --csv b.csv X", "torva: --csv is given more than once\n"},
      {"--permutations 1000001 X", "torva: --permutations: 1000001 is not a whole number from 0 to 1000000\n"},
      {"--alternative sideways X", "torva: --alternative: sideways not in {two-sided,less,greater}\n"},
      {"--alternative Greater X", "torva: --alternative: Greater not in {two-sided,less,greater}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Separated run = RunTorva(folder, c.arguments);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.reason, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(kUsage), std::string::npos) << run.err;
  }
  fs::remove_all(folder);
}

// Base names with folders and names with the extension in any case; the reports on
// standard output, the file not found on standard error, status 3.
TEST(CommandLineProcess, FilesAreExaminedByBaseNameOrName) {
  const fs::path folder = FreshFolder("torva-names", {});
  fs::create_directory(folder / "data");
  std::ofstream(folder / "data" / "two_groups.TVS", std::ios::binary) << Fixture("two_groups.TVS");
  std::ofstream(folder / "low.tvs", std::ios::binary) << Fixture("four_groups.TVS");
  const Separated run = RunTorva(folder, "data/two_groups NOPE low.tvs");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "torva: NOPE.TVS: File not found\n");
  EXPECT_EQ(run.out.rfind("Zeros, blanks, and all negative values have been\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("FILE TITLE:  Two groups, small"), std::string::npos);
  EXPECT_NE(run.out.find("FILE TITLE:  Four groups, signed data"), std::string::npos);
  EXPECT_EQ(run.out.find("Do you"), std::string::npos) << "no question is shown";
  EXPECT_EQ(Contents(folder / "data" / "two_groups.TVO"), Fixture("two_groups.TVO"));
  EXPECT_EQ(Contents(folder / "data" / "two_groups.TVI"), Fixture("two_groups.TVI"));
  EXPECT_EQ(Contents(folder / "low.TVO"), Fixture("four_groups.TVO"));
  fs::remove_all(folder);
}

TEST(CommandLineProcess, OptionsAndStatuses) {
  struct Case {
    const char* arguments;
    int status;
    bool results;  // four_groups.TVO written
    bool output;   // anything on standard output
    const char* err;
  };
  const Case cases[] = {
      {"four_groups", 0, true, true, ""},
      {"--no-results four_groups", 0, false, true, ""},
      {"-q four_groups", 0, true, false, ""},
      {"--quiet NOPE four_groups", 3, true, false, "torva: NOPE.TVS: File not found\n"},
      {"tie_stop NOPE four_groups", 1, true, true,
       "torva: tie_stop.TVS: Number of ties > 200; the declared size of array Ntie%: the program "
       "must be recompiled.\n"
       "torva: NOPE.TVS: File not found\n"},
      {"BAD four_groups", 2, false, true,
       "torva: BAD.TVS: Cannot create file BAD.TVO: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = WithFixtures("torva-statuses", {"four_groups.TVS", "tie_stop.TVS"});
    std::ofstream(folder / "BAD.TVS", std::ios::binary) << Fixture("four_groups.TVS");
    fs::create_directory(folder / "BAD.TVO");
    const Separated run = RunTorva(folder, c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(!run.out.empty(), c.output);
    EXPECT_EQ(fs::exists(folder / "four_groups.TVO"), c.results);
    if (c.results) {
      EXPECT_EQ(Contents(folder / "four_groups.TVO"), Fixture("four_groups.TVO"));
    }
    fs::remove_all(folder);
  }
}

// A results output on "-" takes standard output in place of the reports; one that
// cannot be written is named on standard error with status 2.
TEST(CommandLineProcess, AResultsOutputOnStandardOutputOrUnwritable) {
  struct Case {
    const char* arguments;
    int status;
    const char* begins;  // standard output
    const char* err;
  };
  const Case cases[] = {
      {"--json - four_groups", 0, "{\n  \"files\": [", ""},
      {"--csv - four_groups", 0, "file,variable,test,figure,value,method\n", ""},
      {"--html - four_groups", 0, "<!DOCTYPE html>\n", ""},
      {"--summary - four_groups", 0, "file,variable,test,groups,names,n,statistic,value,class,p,pMethod,pHolm,effect,", ""},
      {"-q --csv nowhere/r.csv four_groups", 2, "", "torva: cannot write nowhere/r.csv: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = WithFixtures("torva-outputs", {"four_groups.TVS"});
    const Separated run = RunTorva(folder, c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out.rfind(c.begins, 0), 0u) << run.out.substr(0, 80);
    EXPECT_EQ(run.out.find("FILE TITLE"), std::string::npos) << "no report on standard output";
    EXPECT_EQ(Contents(folder / "four_groups.TVO"), Fixture("four_groups.TVO"));
    fs::remove_all(folder);
  }
}

// Numbers with leading zeros are decimal: the JSON records the permutations and the
// seed as given.
TEST(CommandLineProcess, NumbersInOptionsAreDecimal) {
  const fs::path folder = WithFixtures("torva-decimal", {"two_groups.TVS"});
  const Separated run = RunTorva(folder, "--permutations 0100 --seed 017 --json - two_groups");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"permutations\": 100,"), std::string::npos) << run.out.substr(0, 2000);
  EXPECT_NE(run.out.find("\"seed\": 17"), std::string::npos);
  EXPECT_EQ(run.out.find("\"permutations\": 64,"), std::string::npos);
  fs::remove_all(folder);
}

// One side changes the p-values alone: the reports, the results file and the companion
// file stay as they are, each two-group test names its alternative, and the smirnov
// test adds D+ and D-; "two-sided" is the run without the option, byte for byte.
TEST(CommandLineProcess, AnAlternativeChangesOnlyThePValues) {
  const fs::path folder = WithFixtures("torva-alternative", {"two_groups.TVS"});
  const Separated plain = RunTorva(folder, "--no-results --json plain.json --csv plain.csv two_groups");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const Separated two =
      RunTorva(folder, "--no-results --alternative two-sided --json two.json --csv two.csv two_groups");
  EXPECT_EQ(two.out, plain.out);
  EXPECT_EQ(Contents(folder / "two.json"), Contents(folder / "plain.json"));
  EXPECT_EQ(Contents(folder / "two.csv"), Contents(folder / "plain.csv"));
  const std::string plainJson = Contents(folder / "plain.json");
  EXPECT_EQ(plainJson.find("\"alternative\""), std::string::npos);
  EXPECT_EQ(plainJson.find("\"Dplus\""), std::string::npos);
  for (const char* side : {"less", "greater"}) {
    SCOPED_TRACE(side);
    const Separated run =
        RunTorva(folder, std::string("--alternative ") + side + " --json one.json --csv one.csv two_groups");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(Contents(folder / "two_groups.TVO"), Fixture("two_groups.TVO"));
    EXPECT_EQ(Contents(folder / "two_groups.TVI"), Fixture("two_groups.TVI"));
    const std::string json = Contents(folder / "one.json");
    const std::string named = std::string("\"alternative\": \"") + side + "\"";
    std::size_t count = 0;
    for (std::size_t at = json.find(named); at != std::string::npos; at = json.find(named, at + 1)) ++count;
    // The five variables of two_groups.TVS, each with its three two-group tests, the
    // skipped ones too.
    EXPECT_EQ(count, 3u * 5) << json.substr(0, 3000);
    EXPECT_NE(json.find("\"Dminus\": "), std::string::npos);
    EXPECT_NE(json.find("\"Dplus\": "), std::string::npos);
    const std::string csv = Contents(folder / "one.csv");
    EXPECT_NE(csv.find(std::string(",mannWhitney,alternative,") + side + ","), std::string::npos)
        << csv.substr(0, 2000);
    EXPECT_NE(csv.find(",smirnov,Dplus,"), std::string::npos);
  }
  fs::remove_all(folder);
}

// On a terminal (here one that script opens) the reports and an output on "-" show
// a title's control characters as blanks, so that ESC ]0;... cannot retitle the
// terminal; in a pipe and in the files the bytes stay as they are.
TEST(CommandLineProcess, WhatReachesATerminalIsMasked) {
  const fs::path folder = FreshFolder(
      "torva-masked", {{"esc.TVS", "Title \x1b]0;PWNED\a here\r\n1\r\nX\r\n2\r\n4,4\r\n1\r\n0\r\n1,5,2,7\r\n3,8,4,9\r\n"}});
  for (const char* options : {"", "--csv - ", "--html - ", "--json - "}) {
    SCOPED_TRACE(options);
    std::string shown;
    const std::string command = "cd '" + folder.string() + "' && script -qec \"'" TORVA_BINARY "' " + options +
                                "esc\" /dev/null";
    EXPECT_EQ(RunShell(command, shown), 0) << shown;
    EXPECT_NE(shown.find("Title "), std::string::npos) << shown.substr(0, 400);
    EXPECT_EQ(shown.find("\x1b]0;"), std::string::npos) << shown.substr(0, 400);
    EXPECT_EQ(shown.find('\a'), std::string::npos);
    EXPECT_NE(Contents(folder / "esc.TVO").find("Title \x1b]0;PWNED\a here"), std::string::npos);
  }
  const Separated piped = RunTorva(folder, "-q --no-results --csv - esc");
  EXPECT_NE(piped.out.find("Title \x1b]0;PWNED\a here"), std::string::npos) << piped.out;
  fs::remove_all(folder);
}

TEST(CommandLineProcess, NotesOnStandardOutputUnlessNoMessages) {
  const fs::path folder = WithFixtures("torva-notes", {"four_groups.TVS"});
  const std::string note = "Where one or more group values <5, chi-square approx-\n";
  EXPECT_NE(RunTorva(folder, "four_groups").out.find(note), std::string::npos);
  EXPECT_EQ(RunTorva(folder, "--no-messages four_groups").out.find(note), std::string::npos);
  EXPECT_NE(Contents(folder / "four_groups.TVO").find("chi-square approx-"), std::string::npos);
  fs::remove_all(folder);
}

// Values near the smallest doubles, zeros of both signs and huge values, as generated
// files met them: the figures and the page end at once, as the report does.
TEST(CommandLineProcess, ValuesNearTheSmallestDoublesEndInEveryOutput) {
  const struct {
    const char* what;
    const char* groups;  // group count, group sizes and the missing-data mode
    std::vector<const char*> values;
  } cases[] = {
      {"the least double beside zeros", "2\r\n3,3\r\n0,0", {"0", "0", "5E-324", "0", "0", "5E-324"}},
      {"the least normal", "2\r\n3,3\r\n0,0", {"0", "0", "2.2250738585072014E-308", "0", "0", "2.2250738585072014E-308"}},
      {"the next normal", "2\r\n3,3\r\n0,0", {"0", "0", "2.225073858507202E-308", "0", "0", "2.225073858507202E-308"}},
      {"negative, as data", "2\r\n3,3\r\n-1,0", {"-0", "-5E-324", "0", "-5E-324", "0", "-0"}},
      {"a range that underflows", "3\r\n2,2,2\r\n-1,0", {"0", "5E-324", "0", "5E-324", "0", "1E-323"}},
      {"one value in four groups", "4\r\n2,2,2,2\r\n-1,0", {"5E-324", "5E-324", "5E-324", "5E-324", "5E-324", "5E-324", "5E-324", "5E-324"}},
      {"huge and tiny", "2\r\n3,3\r\n-1,0", {"1E300", "-1E300", "5E-324", "-0", "1E300", "-1E300"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = std::string("\"Tiny\",1\r\n\"V\"\r\n") + c.groups + "\r\n";
    for (const char* value : c.values) file += std::string(value) + "\r\n";
    const fs::path folder = FreshFolder("torva-tiny", {{"T.TVS", file}});
    const Separated run =
        RunTorva(folder, "-q --json o.json --csv o.csv --html o.html --permutations 50 T");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(Contents(folder / "o.json").find("\"variables\""), std::string::npos);
    EXPECT_NE(Contents(folder / "o.html").find("</html>"), std::string::npos);
    EXPECT_NE(Contents(folder / "o.csv").find("file,variable"), std::string::npos);
    fs::remove_all(folder);
  }
}

// A FIFO or a device as the data file would block the program or never end: it is
// refused as a file that cannot be read, and the dialogue asks for a name again.
TEST(CommandLineProcess, ADataFileThatIsNotRegularIsRefusedWithoutBlocking) {
  const fs::path folder = FreshFolder("torva-fifo", {});
  ASSERT_EQ(mkfifo((folder / "PIPE.TVS").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "ZERO.TVS");
  const Separated batch = RunTorva(folder, "PIPE ZERO");
  EXPECT_EQ(batch.status, 3);
  EXPECT_EQ(batch.err,
            "torva: PIPE.TVS: File cannot be read: Not a regular file\n"
            "torva: ZERO.TVS: File cannot be read: Not a regular file\n");
  const Finished dialogue = RunPiped(folder, "PIPE\n");
  EXPECT_EQ(dialogue.status, 0);
  EXPECT_NE(dialogue.output.find("File cannot be read, TRY AGAIN!\nPIPE.TVS: Not a regular file\n"
                                 "DO NOT ENTER the filename"),
            std::string::npos)
      << dialogue.output;
  fs::remove_all(folder);
}

// Standard output closed or full: the failure on standard error, status 2, and the
// files written complete (none of the screen text lands in them).
TEST(CommandLineProcess, AStandardOutputThatCannotBeWrittenIsReported) {
  struct Case {
    const char* redirection;
    const char* reason;
  };
  for (const Case& c : {Case{">&-", "Bad file descriptor"}, Case{">/dev/full", "No space left on device"}}) {
    SCOPED_TRACE(c.redirection);
    const std::string message = std::string("torva: cannot write standard output: ") + c.reason + "\n";
    const fs::path folder = WithFixtures("torva-stdout", {"two_groups.TVS"});
    const Separated batch = RunTorva(folder, std::string("two_groups ") + c.redirection);
    EXPECT_EQ(batch.status, 2);
    EXPECT_EQ(batch.err, message);
    EXPECT_EQ(Contents(folder / "two_groups.TVO"), Fixture("two_groups.TVO"));
    EXPECT_EQ(Contents(folder / "two_groups.TVI"), Fixture("two_groups.TVI"));
    std::ofstream(folder / "script.txt") << "two_groups\n\nY\n\n\nY\nY\nN\n";
    const Separated dialogue = RunTorva(folder, std::string("<script.txt ") + c.redirection);
    EXPECT_EQ(dialogue.status, 2);
    EXPECT_EQ(dialogue.err, message);
    fs::remove_all(folder);
  }
}

// Under a file-size limit the write that passes it fails and is reported by name,
// where SIGXFSZ would have killed the program.
TEST(CommandLineProcess, AFileSizeLimitIsAReportedWriteFailure) {
  const fs::path folder = WithFixtures("torva-ulimit", {"four_groups.TVS"});
  const std::string limit = "ulimit -f 1 && ";  // 512 or 1024 bytes; the results file is larger
  const Separated batch = RunTorva(folder, "-q four_groups NOPE", limit);
  EXPECT_EQ(batch.status, 2);
  EXPECT_EQ(batch.err, "torva: four_groups.TVS: Cannot write file four_groups.TVO: File too large\n");
  std::ofstream(folder / "script.txt") << "four_groups\n\nY\nY\nN\n";
  const Separated dialogue = RunTorva(folder, "<script.txt", limit);
  EXPECT_EQ(dialogue.status, 2);
  EXPECT_NE(dialogue.out.find("Cannot write file four_groups.TVO: File too large\n"), std::string::npos)
      << dialogue.out;
  fs::remove_all(folder);
}

// Short of memory (an address-space limit from the least the program starts with,
// given the run's long command line, to enough), a run never aborts: it ends with
// status 0 and its output whole, or with status 2, the output named (or, when the
// command line itself could not be read, the failure alone) and the previous file
// left whole. Below that least the C library's start fails before the program's own.
TEST(CommandLineProcess, ARunShortOfMemoryReportsItsOutputsAndKeepsThePreviousFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime needs more address space than the limits leave";
#else
  const fs::path folder = WithFixtures("torva-memory", {"several_groups.TVS"});
  const auto limited = [](int limit) { return "ulimit -v " + std::to_string(limit) + " && "; };
  std::string files;
  for (int i = 0; i < 200; ++i) files += " several_groups";
  int least = 1000;
  while (least < 64000 && RunTorva(folder, "--version" + files, limited(least)).status != 0) least += 500;
  for (const std::string extension : {"json", "csv", "html"}) {
    SCOPED_TRACE(extension);
    const std::string arguments = "-q --no-results --" + extension + " out." + extension + files;
    const Separated whole = RunTorva(folder, arguments);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string complete = Contents(folder / ("out." + extension));
    const std::string previous = "the previous file";
    for (int limit = least; limit <= least + 12000; limit += 1000) {
      SCOPED_TRACE(limit);
      std::ofstream(folder / ("out." + extension), std::ios::binary) << previous;
      const Separated run = RunTorva(folder, arguments, limited(limit));
      const std::string bytes = Contents(folder / ("out." + extension));
      if (run.status == 0) {
        EXPECT_EQ(bytes, complete);
        continue;
      }
      EXPECT_EQ(run.status, 2) << run.err;
      const std::string named = "torva: cannot write out." + extension + ": Cannot allocate memory\n";
      EXPECT_TRUE(run.err.ends_with(named) || run.err == "torva: Cannot allocate memory\n") << run.err;
      EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
      EXPECT_EQ(bytes, previous);
    }
  }
  fs::remove_all(folder);
#endif
}

}  // namespace
}  // namespace torva
