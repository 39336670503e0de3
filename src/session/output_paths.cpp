// Files are compared by what the system says of them (stat) where both exist, so that
// a hard link or a symbolic link is found; a file not yet created by its resolved path.
#include "session/output_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "import/csv_import.h"

namespace torva {
namespace {

// Finds an output that would overwrite another file of the run, and names a file's role by its
// extension. SharedOutputPath compares each output with the other paths through SameFile, which
// falls back on Resolved when either file cannot be queried.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::filesystem::path(path).lexically_normal();
  // Resolves links in the part of the path that exists, so a file not yet created still gets a
  // comparable path.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    // Inode numbers are unique only within one device, so both must match.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  return Resolved(a) == Resolved(b);
}

bool EndsWithIgnoringCase(const std::string& text, std::string_view end) {
  // The size test keeps the iterator inside text. Only text's characters are raised, so end must
  // be given in capitals: "run.tvs" matches ".TVS".
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
}

}  // namespace

std::string SharedOutputPath(const std::vector<RunPath>& paths) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const RunPath& output = paths[i];
    if (!output.output || output.path == "-") continue;
    // Starts at 0, not i + 1: an input listed before the output must be compared too.
    for (std::size_t j = 0; j < paths.size(); ++j) {
      const RunPath& other = paths[j];
      if (j == i || other.path == "-") continue;
      if (SameFile(output.path, other.path)) {
        return output.role + " " + output.path + " is the same file as " + other.role + " " + other.path;
      }
    }
  }
  return {};
}

std::vector<RunPath> ImportPaths(const ImportOptions& options) {
  // The CSV's output flag stays false, so it is only compared against.
  return {{"--out", DataFilePath(options), true}, {"the imported CSV", options.csvPath}};
}

std::string RunFileRole(const std::string& path) {
  struct Named {
    std::string_view extension;
    std::string_view role;
  };
  constexpr Named kRoles[] = {{".TVS", "a data file (.TVS)"},
                              {".TVO", "a results file (.TVO)"},
                              {".TVI", "a companion file (.TVI)"}};
  for (const Named& named : kRoles) {
    if (EndsWithIgnoringCase(path, named.extension)) return std::string(named.role);
  }
  return {};
}

}  // namespace torva
