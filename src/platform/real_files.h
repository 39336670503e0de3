// The process's file system: data files read whole, byte for byte, and output files
// written line by line with CR LF, every failure named with the file it concerns.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace torva {

class RealFiles : public FileSystem {
 public:
  // NotFound: an empty name, a name holding a NUL, no such file or folder, a part
  // of the path that is not a folder, a name too long. Failed: anything else that
  // keeps the file from being read whole, a folder ("Is a directory") and anything
  // else that is not a regular file ("Not a regular file": a FIFO, a device) included.
  OpenStatus ReadWholeFile(const std::string& path, std::string& contents,
                           std::string& failure) override;
  // Lines are buffered and go out at the latest at Close; a file destroyed unclosed
  // is closed then, unchecked. A failure to create, write or close throws OutputFailure.
  std::unique_ptr<TextOutput> CreateTextFile(const std::string& path) override;
};

}  // namespace torva
