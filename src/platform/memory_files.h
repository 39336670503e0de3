// An in-memory file system for tests: files are strings by path, output files write
// into them, and chosen paths can be made unreadable or impossible to create.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/files.h"

namespace torva {

class MemoryFiles : public FileSystem {
 public:
  OpenStatus ReadWholeFile(const std::string& path, std::string& contents,
                           std::string& failure) override;
  std::unique_ptr<TextOutput> CreateTextFile(const std::string& path) override;

  std::map<std::string, std::string> files;  // path -> bytes
  std::set<std::string> unreadable;          // read as Failed, "Permission denied"
  std::set<std::string> uncreatable;         // creating one throws OutputFailure
};

}  // namespace torva
