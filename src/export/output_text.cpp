// Written with C streams so that the reason of a failure (errno) can be named; the
// file is closed before success is reported, as a full disk may show only then.
#include "export/output_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace torva {
namespace {

bool Failed(const std::string& path, int error, std::string& failure) {
  failure = "cannot write " + path + ": " + std::strerror(error != 0 ? error : EIO);
  return false;
}

}  // namespace

bool WriteOutputText(std::string_view text, const std::string& path, std::string& failure) {
  if (path == "-") {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (!written || std::fflush(stdout) != 0) return Failed("standard output", errno, failure);
    return true;
  }
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return Failed(path, errno, failure);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) return Failed(path, writeError, failure);
  if (!closed) return Failed(path, errno, failure);
  return true;
}

}  // namespace torva
