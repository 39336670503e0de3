// The built program run as a process: a fresh folder with its data files, a script
// piped into build/torva there, and what it printed and how it ended.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace torva {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, unique to this process, holding the
// given files (name, bytes).
inline fs::path FreshFolder(const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& files) {
  const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [file, bytes] : files) std::ofstream(folder / file, std::ios::binary) << bytes;
  return folder;
}

inline std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A fresh folder holding copies of the named files of tests/fixtures.
inline fs::path WithFixtures(const std::string& name, const std::vector<std::string>& fixtures) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& fixture : fixtures) {
    files.emplace_back(fixture, Contents(fs::path(TORVA_SOURCE_DIR) / "tests" / "fixtures" / fixture));
  }
  return FreshFolder(name, files);
}

// Runs a shell command, its standard output read into output; its exit status, -1
// when it did not exit.
inline int RunShell(const std::string& command, std::string& output) {
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Finished {
  std::string output;  // standard output and standard error
  int status = -1;     // the exit status; 124 is a run stopped after 20 seconds
};

// Runs build/torva in folder with script as its standard input.
inline Finished RunPiped(const fs::path& folder, const std::string& script) {
  std::ofstream(folder / "script.txt", std::ios::binary) << script;
  const std::string command =
      "cd '" + folder.string() + "' && timeout 20 '" TORVA_BINARY "' < script.txt 2>&1";
  Finished finished;
  finished.status = RunShell(command, finished.output);
  return finished;
}

struct Separated {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // the exit status; 124 is a run stopped after 20 seconds
};

// Runs `build/torva arguments` in folder through the shell, after the shell text
// before (such as "ulimit -f 1 && "); standard input is /dev/null and standard output
// a pipe unless the arguments redirect them.
inline Separated RunTorva(const fs::path& folder, const std::string& arguments,
                          const std::string& before = "") {
  const std::string command = "cd '" + folder.string() + "' && " + before + "timeout 20 '" TORVA_BINARY
                              "' 2>stderr.txt </dev/null " + arguments;
  Separated run;
  run.status = RunShell(command, run.out);
  run.err = Contents(folder / "stderr.txt");
  return run;
}

}  // namespace torva
