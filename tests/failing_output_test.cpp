// The built program on a failing disk: a results or companion file that cannot be
// created or written stops it with the failure and the file named and status 2, and
// every file written before stays as it was; a data file that cannot be read is named
// with its failure and the name is asked again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "piped_runs.h"

namespace torva {
namespace {

// One variable, two groups of 4, the companion switch set.
const char* const kData = "Study\n1\nX\n2\n4,4\n1\n1\n1,5,2,7\n3,8,4,9\n";

// A fresh folder holding GOOD.TVS and BASE.TVS.
fs::path Folder(const std::string& name) {
  return FreshFolder(name, {{"GOOD.TVS", kData}, {"BASE.TVS", kData}});
}

// GOOD examined with its results file, then BASE with its results file asked for.
const char* const kBothWithResults = "GOOD\n\nN\nY\nY\nBASE\n\nN\nY\nN\n";

// The files the same session writes on a sound disk.
struct Reference {
  std::string goodResults, goodCompanion, baseCompanion;
};

Reference Sound() {
  const fs::path folder = Folder("torva-sound");
  const Finished run = RunPiped(folder, kBothWithResults);
  EXPECT_EQ(run.status, 0) << run.output;
  Reference reference{Contents(folder / "GOOD.TVO"), Contents(folder / "GOOD.TVI"),
                      Contents(folder / "BASE.TVI")};
  EXPECT_FALSE(reference.goodResults.empty());
  EXPECT_FALSE(reference.baseCompanion.empty());
  fs::remove_all(folder);
  return reference;
}

TEST(FailingOutput, AResultsFileThatCannotBeWrittenOrCreatedStopsTheProgram) {
  const Reference sound = Sound();
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& folder);
    std::string message;
  };
  const Case cases[] = {
      {"on a full device", [](const fs::path& f) { fs::create_symlink("/dev/full", f / "BASE.TVO"); },
       "Cannot write file BASE.TVO: No space left on device\n"},
      {"a folder in its place", [](const fs::path& f) { fs::create_directory(f / "BASE.TVO"); },
       "Cannot create file BASE.TVO: Is a directory\n"},
      {"a path under a regular file",
       [](const fs::path& f) {
         std::ofstream(f / "PLAIN") << "plain";
         fs::create_symlink("PLAIN/BASE.TVO", f / "BASE.TVO");
       },
       "Cannot create file BASE.TVO: Not a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Folder("torva-results");
    c.prepare(folder);
    const Finished run = RunPiped(folder, kBothWithResults);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.output.ends_with("Do you want results in an OUTPUT FILE? ENTER (Y/N)-->Y\n" + c.message))
        << run.output;
    // The earlier examination's files and this one's companion file are whole.
    EXPECT_EQ(Contents(folder / "GOOD.TVO"), sound.goodResults);
    EXPECT_EQ(Contents(folder / "GOOD.TVI"), sound.goodCompanion);
    EXPECT_EQ(Contents(folder / "BASE.TVI"), sound.baseCompanion);
    fs::remove_all(folder);
  }
}

TEST(FailingOutput, ACompanionFileThatCannotBeWrittenOrCreatedStopsTheProgram) {
  const Reference sound = Sound();
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& folder);
    std::string message;
    std::string before;  // what the program showed last before the message
  };
  // A full device shows when the file is written out, before the next question: here
  // after the variable's screen report, before the messages question.
  const Case cases[] = {
      {"on a full device", [](const fs::path& f) { fs::create_symlink("/dev/full", f / "BASE.TVI"); },
       "Cannot write file BASE.TVI: No space left on device\n",
       "             T or T1 =   -0.239               %Sig. = <80%   \n\n"},
      {"a path under a regular file",
       [](const fs::path& f) {
         std::ofstream(f / "PLAIN") << "plain";
         fs::create_symlink("PLAIN/BASE.TVI", f / "BASE.TVI");
       },
       "Cannot create file BASE.TVI: Not a directory\n", "Press <ENTER> to Continue\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Folder("torva-companion");
    c.prepare(folder);
    const Finished run = RunPiped(folder, kBothWithResults);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.output.ends_with(c.before + c.message)) << run.output;
    EXPECT_EQ(Contents(folder / "GOOD.TVO"), sound.goodResults);
    EXPECT_EQ(Contents(folder / "GOOD.TVI"), sound.goodCompanion);
    EXPECT_FALSE(fs::exists(folder / "BASE.TVO"));
    fs::remove_all(folder);
  }
}

TEST(FailingOutput, ADataFileThatCannotBeReadIsNamedAndTheNameAskedAgain) {
  const fs::path folder = Folder("torva-unreadable");
  fs::create_directory(folder / "LOCKED.TVS");
  const Finished run = RunPiped(folder, "LOCKED\n");
  EXPECT_EQ(run.status, 0);  // the input ended at the name prompt asked again
  EXPECT_NE(run.output.find("Enter FILENAME of INPUT FILE-->LOCKED\n"
                            "File cannot be read, TRY AGAIN!\n"
                            "LOCKED.TVS: Is a directory\n"
                            "DO NOT ENTER the filename EXTENSION (.TVS); extension is\n"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(run.output.ends_with("Enter FILENAME of INPUT FILE-->\n")) << run.output;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace torva
