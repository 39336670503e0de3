// Written with C streams so that the reason of a failure (errno) can be named; the
// file is closed before success is reported, as a full disk may show only then.
#include "export/output_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace torva {
namespace {

bool Failed(const std::string& path, int error, std::string& failure) {
  failure = "cannot write " + path + ": " + std::strerror(error != 0 ? error : EIO);
  return false;
}

// An existing file is opened without truncating it, written over and then cut to the
// text's length: a file truncated to nothing and written again is flushed to the disk
// when it is closed (ext4 does so to keep it from being lost in a crash), which takes
// far longer than writing the text. Anything else (a new file, a pipe, a device) is
// opened as before, and only a regular file is cut.
std::FILE* OpenToWrite(const std::string& path) {
  struct stat status {};
  const bool regular = stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  std::FILE* file = regular ? std::fopen(path.c_str(), "r+b") : nullptr;
  return file != nullptr ? file : std::fopen(path.c_str(), "wb");
}

// Cuts a regular file after the bytes written at its start: after the whole text, or,
// when the writing failed, after what reached the file, so that no tail of the file it
// replaces is left behind the new text. A file that ends there already (a text written
// over one of the same length) is left as it is.
bool CutAfterWritten(std::FILE* file) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0) return false;
  if (!S_ISREG(status.st_mode)) return true;
  const off_t written = lseek(fileno(file), 0, SEEK_CUR);
  if (written == status.st_size) return true;
  return written >= 0 && ftruncate(fileno(file), written) == 0;
}

}  // namespace

OutputText::OutputText(const std::string& path) : path_(path) {
  errno = 0;
  file_ = path == "-" ? stdout : OpenToWrite(path);
  if (file_ == nullptr) {
    written_ = false;
    error_ = errno;
  }
}

OutputText::~OutputText() {
  if (file_ != nullptr && file_ != stdout) std::fclose(file_);
}

void OutputText::Write(std::string_view piece) {
  if (!written_) return;
  errno = 0;
  if (std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size()) {
    written_ = false;
    error_ = errno;
  }
}

// A flush that fails is a failed write: a full disk may show only then.
void OutputText::Flush() {
  errno = 0;
  if (written_ && std::fflush(file_) != 0) {
    written_ = false;
    error_ = errno;
  }
}

bool OutputText::Close(std::string& failure) {
  if (file_ == stdout) {
    Flush();
    file_ = nullptr;
    return written_ || Failed("standard output", error_, failure);
  }
  if (file_ == nullptr) return Failed(path_, error_, failure);
  Flush();
  const bool cut = CutAfterWritten(file_);
  const int cutError = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written_) return Failed(path_, error_, failure);
  if (!cut) return Failed(path_, cutError, failure);
  if (!closed) return Failed(path_, errno, failure);
  return true;
}

bool WriteOutputText(std::string_view text, const std::string& path, std::string& failure) {
  OutputText output(path);
  output.Write(text);
  return output.Close(failure);
}

}  // namespace torva
