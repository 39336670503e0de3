// The session's open files and its stop: every file, however many are open, closed
// complete at a stop, and what the files hold on disk before a question is written.
#include "session/session_stop.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/memory_console.h"
#include "platform/real_files.h"
#include "platform/replies.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SessionStop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "torva-stop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  RealFiles files_;
};

// Lines shorter than the output's block stay in memory until the file is closed: only
// the stop's close puts them on disk, for the twelfth file as for the first.
TEST_F(SessionStop, EveryOpenFileIsClosedCompleteHoweverManyAreOpen) {
  OpenOutputs outputs;
  for (int i = 1; i <= 12; ++i) {
    std::unique_ptr<TextOutput>& file = outputs.Slot();
    const std::string number = std::to_string(i);
    file = files_.CreateTextFile((folder_ / number).string());
    file->WriteLine(number);
    file->WriteLine("end");
  }
  MemoryConsole console;
  EXPECT_EQ(PerformStop(console, outputs, {"More than 500 data entries; OX array in the program",
                                           "has been exceeded and must be increased."},
                        kFatalCondition),
            kFatalCondition);
  EXPECT_EQ(console.Text(1), "More than 500 data entries; OX array in the program");
  EXPECT_EQ(console.Text(2), "has been exceeded and must be increased.");
  for (int i = 1; i <= 12; ++i) {
    const std::string number = std::to_string(i);
    EXPECT_EQ(Bytes(folder_ / number), number + "\r\nend\r\n");
  }
}

// A console that records what the results file holds on disk when a question's
// prompt is written.
class RecordingConsole : public MemoryConsole {
 public:
  RecordingConsole(fs::path watched, std::initializer_list<std::string> typed)
      : MemoryConsole(typed), watched_(std::move(watched)) {}
  void Write(std::string_view text) override {
    seen_ = Bytes(watched_);
    MemoryConsole::Write(text);
  }
  const std::string& Seen() const { return seen_; }

 private:
  fs::path watched_;
  std::string seen_;
};

TEST_F(SessionStop, TheOpenFilesAreOnDiskBeforeTheQuestionIsWritten) {
  const fs::path path = folder_ / "D.TVO";
  OpenOutputs outputs;
  std::unique_ptr<TextOutput>& results = outputs.Slot();
  results = files_.CreateTextFile(path.string());
  results->WriteLine("U = 12");
  RecordingConsole console(path, {" y"});
  FlushingConsole asking(console, outputs);
  EXPECT_EQ(Ask(asking, "Do you want MESSAGES shown ON SCREEN? Enter (Y/N)-->"), "y");
  EXPECT_EQ(console.Seen(), "U = 12\r\n");
  EXPECT_EQ(console.Text(1), "Do you want MESSAGES shown ON SCREEN? Enter (Y/N)--> y");
  EXPECT_TRUE(outputs.CloseAll(console));
}

}  // namespace
}  // namespace torva
