// The files a run reads and writes, each with its role, and the check made before
// anything is written: no output may be the same file as another file of the run.
#pragma once

#include <string>
#include <vector>

#include "import/import_options.h"

namespace torva {

// A file of the run: its role as the message names it ("--json", "the results file")
// and its path. An output is written by an option and checked against every other
// file; the run's other files (its data files, results and companion files, the
// imported CSV) are only checked against.
struct RunPath {
  std::string role;
  std::string path;
  bool output = false;
};

// Empty when every output is a file of its own; otherwise the one-line reason for the
// first output that is not: "--csv r.out is the same file as --json r.out". Two paths
// are the same file when both exist as the same device and inode, or else when they
// resolve to the same absolute path. "-" (standard output) is no file.
std::string SharedOutputPath(const std::vector<RunPath>& paths);

// The import's files: the data file that --out names, an output, and the CSV it reads.
std::vector<RunPath> ImportPaths(const ImportOptions& options);

// For a name that ends in ".TVS", ".TVO" or ".TVI" in any letter case, the role that
// name gives ("a data file (.TVS)"), which no other output may take; else empty.
std::string RunFileRole(const std::string& path);

}  // namespace torva
