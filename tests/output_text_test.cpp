// A results text written to a named file, and the message of a file that cannot be.
#include "export/output_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torva {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What write returns when files may grow to 8192 bytes only (a larger write fails with
// EFBIG instead of a signal).
bool UnderFileSizeLimit(const std::function<bool()>& write) {
  rlimit saved{};
  if (getrlimit(RLIMIT_FSIZE, &saved) != 0) {
    ADD_FAILURE() << "getrlimit";
    return true;
  }
  rlimit limited = saved;
  limited.rlim_cur = 8192;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool result = write();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  return result;
}

TEST(OutputText, WritesAFileOrNamesTheFailure) {
  const std::string text = "{\n  \"files\": [],\n  \"program\": \"torva\",\n  \"version\": \"0.9\"\n}\n";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("torva-output-text-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "run.json").string();
  std::string failure;
  ASSERT_TRUE(WriteOutputText(text, path, failure)) << failure;
  EXPECT_EQ(FileBytes(path), text);
  // Over the file just written, a shorter text, a longer one and one of the same
  // length: each file holds the text alone.
  for (const std::string& over : {std::string("{}\n"), text + text, std::string(2 * text.size(), 'z')}) {
    ASSERT_TRUE(WriteOutputText(over, path, failure)) << failure;
    EXPECT_EQ(FileBytes(path), over);
  }
  const std::string missing = (folder / "no such folder" / "run.json").string();
  EXPECT_FALSE(WriteOutputText(text, missing, failure));
  EXPECT_EQ(failure, "cannot write " + missing + ": No such file or directory");
  std::filesystem::remove_all(folder);
}

// The names in folder, to show that no temporary file is left behind.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A text that stops being written part way (here at a file size limit) leaves the
// file it would replace whole, and no temporary file.
TEST(OutputText, AFailedWriteLeavesThePreviousFileWhole) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("torva-output-text-tail-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "run.json").string();
  std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
  std::string failure;
  const bool written =
      UnderFileSizeLimit([&] { return WriteOutputText(std::string(20000, 'y'), path, failure); });
  EXPECT_FALSE(written);
  EXPECT_EQ(failure, "cannot write " + path + ": File too large");
  EXPECT_EQ(FileBytes(path), std::string(100000, 'x'));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"run.json"});
  std::filesystem::remove_all(folder);
}

// Pieces written in turn make the file's text, over a longer file too; after a piece
// that fails part way (at a file size limit) nothing more is written, Close tells, and
// the file is the one written before. A text never closed leaves the file as it was.
TEST(OutputText, PiecesInTurnAndNothingAfterAFailure) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("torva-output-text-pieces-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "run.json").string();
  std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
  std::string failure;
  {
    OutputText output(path);
    for (const char* piece : {"{\n", "", "  \"files\": []\n", "}\n"}) output.Write(piece);
    ASSERT_TRUE(output.Close(failure)) << failure;
  }
  const std::string text = "{\n  \"files\": []\n}\n";
  EXPECT_EQ(FileBytes(path), text);
  const bool closed = UnderFileSizeLimit([&] {
    OutputText output(path);
    output.Write(std::string(5000, 'a'));
    output.Write(std::string(5000, 'b'));  // fails at 8192
    output.Write("c");
    return output.Close(failure);
  });
  EXPECT_FALSE(closed);
  EXPECT_EQ(failure, "cannot write " + path + ": File too large");
  EXPECT_EQ(FileBytes(path), text);
  {
    OutputText output(path);
    output.Write("unfinished");
  }
  EXPECT_EQ(FileBytes(path), text);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"run.json"});
  std::filesystem::remove_all(folder);
}

// A file replaced keeps its rights, and a symbolic link its target, which receives
// the text; a device is written in place, never replaced.
TEST(OutputText, ReplacesTheFileALinkNamesAndWritesADeviceInPlace) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("torva-output-text-link-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "target.json").string();
  std::ofstream(target, std::ios::binary) << "old";
  chmod(target.c_str(), 0640);
  std::filesystem::create_symlink("target.json", folder / "link.json");
  std::string failure;
  ASSERT_TRUE(WriteOutputText("new\n", (folder / "link.json").string(), failure)) << failure;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.json"));
  EXPECT_EQ(FileBytes(target), "new\n");
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  ASSERT_TRUE(WriteOutputText("nothing\n", "/dev/null", failure)) << failure;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"link.json", "target.json"}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torva
