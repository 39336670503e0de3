// The data files kept under tests/fixtures with their expected results and companion
// files, and a whole session of the program over them on the in-memory screen and files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "session/examination_loop.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"

namespace torva {

inline std::string FixturePath(const std::string& name) {
  return std::string(TORVA_SOURCE_DIR "/tests/fixtures/") + name;
}

inline bool FixtureExists(const std::string& name) {
  return std::ifstream(FixturePath(name), std::ios::binary).good();
}

// The bytes of a fixture file, empty when there is none.
inline std::string Fixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file written with CR LF line ends.
inline std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Lines joined with CR LF line ends, as a written file holds them.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Checks the screen rows from row `from` on, each without its trailing blanks.
inline void ExpectRows(const MemoryConsole& console, int from, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(console.Text(from + static_cast<int>(i)), rows[i]) << "row " << from + i;
  }
}

// The program run in memory: the named fixture data files are in its file system and
// the typed lines queued on its keyboard.
struct InMemoryRun {
  MemoryConsole console;
  MemoryFiles files;
  Platform platform{console, console, files};
  int status = -1;

  InMemoryRun(const std::vector<std::string>& dataFiles, const std::vector<std::string>& typed) {
    for (const std::string& name : dataFiles) files.files[name] = Fixture(name);
    for (const std::string& line : typed) console.Type(line);
    status = RunExaminations(platform);
  }

  // The bytes of a file the run wrote, or "<not written>".
  std::string Written(const std::string& name) const {
    const auto found = files.files.find(name);
    return found == files.files.end() ? "<not written>" : found->second;
  }
};

}  // namespace torva
