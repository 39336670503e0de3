// Text files: a whole data file read at once, and output files written line by line
// with CR LF line ends; real and in-memory implementations.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace torva {

enum class OpenStatus { Opened, NotFound, Failed };

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  // Writes one line and its CR LF. A failed write throws OutputFailure, naming the
  // file; it may show only when buffered lines go out, at the latest at Close. A file
  // that failed is closed already: Flush and Close do nothing more.
  virtual void WriteLine(std::string_view line) = 0;
  // Writes out the lines held in memory. A failure throws OutputFailure.
  virtual void Flush() = 0;
  // Flushes and closes the file. A failure throws OutputFailure.
  virtual void Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads a whole file into contents. NotFound: no such file, an invalid name or a
  // missing folder. Failed: the file is there but cannot be read; failure says why.
  virtual OpenStatus ReadWholeFile(const std::string& path, std::string& contents,
                                   std::string& failure) = 0;
  // Creates a text file, replacing one of the same name. A failure throws
  // OutputFailure, naming the file and the failure.
  virtual std::unique_ptr<TextOutput> CreateTextFile(const std::string& path) = 0;
};

}  // namespace torva
