#include "platform/real_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "core/exit_status.h"
#include "platform/memory_console.h"
#include "platform/replies.h"
#include "platform/output_failure.h"
#include "session/session_stop.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test works in a folder of its own under the system's temporary folder.
class RealFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("torva_real_files_" + std::to_string(getpid()) + "_" + test->name());
    fs::remove_all(folder);
    fs::create_directory(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  std::string Bytes(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder;
  RealFiles files;
};

// The message of the OutputFailure that act throws; "<none>" when it throws none.
template <typename Act>
std::string FailureOf(Act act) {
  try {
    act();
  } catch (const OutputFailure& failure) {
    return failure.what();
  }
  return "<none>";
}

TEST_F(RealFilesTest, WritesLinesWithCrLfAndReplacesAnOldFile) {
  Put("DATA.TVO", "an older and longer results file\r\n");
  auto output = files.CreateTextFile(PathOf("DATA.TVO"));
  output->WriteLine("first");
  output->WriteLine("");
  output->WriteLine("last");
  output->Close();
  EXPECT_EQ(Bytes("DATA.TVO"), "first\r\n\r\nlast\r\n");
}

// Lines gather in memory and go out in blocks: the bytes on disk are every line in order
// across the block ends, a line longer than a block among them.
TEST_F(RealFilesTest, ManyLinesAndALongLineGoOutWholeAndInOrder) {
  auto output = files.CreateTextFile(PathOf("DATA.TVI"));
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = i == 7000 ? std::string(200000, 'L') : std::to_string(i) + ",12.5";
    output->WriteLine(line);
    expected += line + "\r\n";
  }
  output->Close();
  EXPECT_EQ(Bytes("DATA.TVI"), expected);
}

TEST_F(RealFilesTest, AFileDroppedWhileOpenIsClosedWithItsLines) {
  files.CreateTextFile(PathOf("DATA.TVI"))->WriteLine("header");
  EXPECT_EQ(Bytes("DATA.TVI"), "header\r\n");
}

TEST_F(RealFilesTest, ReadsEveryByteUnchanged) {
  std::string bytes = "TITLE\r\nCR line\rLF line\nNUL \0 and no line end"s;
  while (bytes.size() < 200000) bytes += "12.5, 13\r\n";  // more than one read's worth
  Put("DATA.TVS", bytes);
  std::string contents = "stale";
  std::string failure;
  EXPECT_EQ(files.ReadWholeFile(PathOf("DATA.TVS"), contents, failure), OpenStatus::Opened);
  EXPECT_EQ(contents, bytes);
}

TEST_F(RealFilesTest, TellsAMissingFileFromOneThatCannotBeRead) {
  Put("PLAIN", "x");
  fs::create_directory(folder / "FOLDER.TVS");
  // Neither may block or read forever: a FIFO without a writer, an endless device.
  ASSERT_EQ(mkfifo(PathOf("FIFO.TVS").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "ZERO.TVS");
  struct Case {
    std::string path;
    OpenStatus status;
    std::string failure;
  };
  const Case cases[] = {
      {PathOf("MISSING.TVS"), OpenStatus::NotFound, ""},
      {PathOf("NOFOLDER/DATA.TVS"), OpenStatus::NotFound, ""},
      {PathOf("PLAIN/DATA.TVS"), OpenStatus::NotFound, ""},  // a file where a folder should be
      {PathOf(std::string(300, 'n') + ".TVS"), OpenStatus::NotFound, ""},
      {"", OpenStatus::NotFound, ""},
      {PathOf("PLAIN") + std::string(1, '\0') + ".TVS", OpenStatus::NotFound, ""},
      {PathOf("FOLDER.TVS"), OpenStatus::Failed, "Is a directory"},
      {PathOf("FIFO.TVS"), OpenStatus::Failed, "Not a regular file"},
      {PathOf("ZERO.TVS"), OpenStatus::Failed, "Not a regular file"},
  };
  for (const Case& c : cases) {
    std::string contents;
    std::string failure;
    EXPECT_EQ(files.ReadWholeFile(c.path, contents, failure), c.status) << c.path;
    EXPECT_EQ(failure, c.failure) << c.path;
    EXPECT_EQ(contents, "") << c.path;
  }
}

TEST_F(RealFilesTest, AFailedWriteStopsNamingTheFileAndTheFailure) {
  auto output = files.CreateTextFile("/dev/full");
  output->WriteLine("Mann-Whitney U");
  EXPECT_EQ(FailureOf([&] { output->Close(); }), "Cannot write file /dev/full: No space left on device");
  EXPECT_EQ(FailureOf([&] { output->Close(); }), "<none>");  // the broken file is not tried again
}

// Before every question the open files are written out, so a full device is reported
// then, while the file is still open, and the question is not asked.
TEST_F(RealFilesTest, AFullDeviceIsReportedBeforeTheNextQuestion) {
  OpenOutputs outputs;
  outputs.Slot() = files.CreateTextFile(PathOf("DATA.TVO"));
  std::unique_ptr<TextOutput>& full = outputs.Slot();
  full = files.CreateTextFile("/dev/full");
  full->WriteLine("Mann-Whitney U");
  MemoryConsole console{"Y"};
  FlushingConsole asking(console, outputs);
  EXPECT_EQ(FailureOf([&] { Ask(asking, "Question-->"); }), "Cannot write file /dev/full: No space left on device");
  EXPECT_EQ(console.Text(1), "");
  EXPECT_TRUE(outputs.CloseAll(console));
}

TEST_F(RealFilesTest, AFailedCreateStopsNamingTheFileAndTheFailure) {
  Put("PLAIN", "x");
  const std::string path = PathOf("PLAIN/DATA.TVO");
  EXPECT_EQ(FailureOf([&] { files.CreateTextFile(path); }), "Cannot create file " + path + ": Not a directory");
}

TEST_F(RealFilesTest, ANameHoldingANulIsNeverCreated) {
  Put("PLAIN", "keep");
  const std::string path = PathOf("PLAIN") + std::string(1, '\0') + ".TVO";
  EXPECT_NE(FailureOf([&] { files.CreateTextFile(path); }), "<none>");
  EXPECT_EQ(Bytes("PLAIN"), "keep");
}

TEST_F(RealFilesTest, LinesWrittenBeforeAStopAreOnDisk) {
  const std::string path = PathOf("DATA.TVI");
  MemoryConsole console;
  OpenOutputs outputs;
  std::unique_ptr<TextOutput>& companion = outputs.Slot();
  companion = files.CreateTextFile(path);
  companion->WriteLine("VALUES");
  companion->WriteLine("  1.5");
  EXPECT_EQ(PerformStop(console, outputs, {"Number of ties > 200; the declared size of array"}, kFatalCondition),
            kFatalCondition);
  EXPECT_EQ(console.Text(1), "Number of ties > 200; the declared size of array");
  EXPECT_EQ(Bytes("DATA.TVI"), "VALUES\r\n  1.5\r\n");
}

// A file an examination leaves unclosed, as when memory runs out, is closed when it
// is destroyed, with every line written to it.
TEST_F(RealFilesTest, AFileDestroyedUnclosedKeepsItsLines) {
  files.CreateTextFile(PathOf("DATA.TVO"))->WriteLine("U = 12");
  EXPECT_EQ(Bytes("DATA.TVO"), "U = 12\r\n");
}

// A closed file is no longer among the open outputs: a later stop leaves it alone.
TEST_F(RealFilesTest, AStopAfterCloseDoesNotTouchTheClosedFile) {
  const std::string path = PathOf("DATA.TVO");
  MemoryConsole console;
  OpenOutputs outputs;
  std::unique_ptr<TextOutput>& results = outputs.Slot();
  results = files.CreateTextFile(path);
  results->WriteLine("done");
  results->Close();
  results.reset();
  EXPECT_EQ(PerformStop(console, outputs, {"stopped"}, kFatalCondition), kFatalCondition);
  EXPECT_EQ(console.Text(1), "stopped");
  EXPECT_EQ(Bytes("DATA.TVO"), "done\r\n");
}

// Every open file is closed at a stop, also after one that fails; each failure is
// shown after the stop's lines and makes the status that of a failed file.
TEST_F(RealFilesTest, AStopClosesEveryFileAndTellsEachFailure) {
  MemoryConsole console;
  OpenOutputs outputs;
  for (const std::string& path : {"/dev/full"s, PathOf("DATA.TVO"), "/dev/full"s}) {
    std::unique_ptr<TextOutput>& file = outputs.Slot();
    file = files.CreateTextFile(path);
    file->WriteLine("written");
  }
  outputs.Slot();  // a file never created
  EXPECT_EQ(PerformStop(console, outputs, {"stopped"}, kFatalCondition), kFileFailure);
  const std::string full = "Cannot write file /dev/full: No space left on device";
  EXPECT_EQ(console.Text(1), "stopped");
  EXPECT_EQ(console.Text(2), full);
  EXPECT_EQ(console.Text(3), full);
  EXPECT_EQ(Bytes("DATA.TVO"), "written\r\n");
}

}  // namespace
}  // namespace torva
