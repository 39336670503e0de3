// Written with C streams so that the reason of a failure (errno) can be named; the
// file is closed before it is renamed and success reported, as a full disk may show
// only then. The rename alone keeps a failed, interrupted or concurrent run from
// leaving part of a text; it is not flushed to the disk first, which would take longer
// than the whole run (the import does so for the data file, the one copy of its data).
#include "export/output_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/control_character.h"

namespace torva {

OutputText::OutputText(const std::string& path, bool masked)
    : path_(path), target_(path), masked_(masked && path == "-") {
  errno = 0;
  Open();
  if (file_ == nullptr) Fail();
}

// An existing regular file keeps its rights and, through a symbolic link, its place;
// one that may not be written is refused as before. Anything that is not a regular
// file (a device, a FIFO) cannot be renamed over and is written in place.
void OutputText::Open() {
  if (path_ == "-") {
    file_ = stdout;
    return;
  }
  struct stat status {};
  const bool exists = ::stat(path_.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    file_ = std::fopen(path_.c_str(), "wb");
    return;
  }
  mode_t rights = UsualRights();
  if (exists) {
    char resolved[PATH_MAX];
    if (::access(path_.c_str(), W_OK) != 0 || ::realpath(path_.c_str(), resolved) == nullptr) return;
    target_ = resolved;
    rights = status.st_mode & 07777;
  }
  const int fd = CreateTemporaryBeside(target_, temporary_, rights);
  if (fd < 0) {
    temporary_.clear();
    return;
  }
  file_ = ::fdopen(fd, "wb");
  if (file_ != nullptr) return;
  const int error = errno;
  ::close(fd);
  ::unlink(temporary_.c_str());
  temporary_.clear();
  errno = error;
}

void OutputText::Fail() {
  if (!written_) return;
  written_ = false;
  error_ = errno != 0 ? errno : EIO;
}

OutputText::~OutputText() {
  if (file_ != nullptr && file_ != stdout) std::fclose(file_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputText::Write(std::string_view piece) {
  if (!written_) return;
  const std::string masked = masked_ ? MaskedForTerminal(piece) : std::string();
  const std::string_view text = masked_ ? std::string_view(masked) : piece;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail();
}

// Flushes, closes and renames the temporary file; false on the first failure,
// error_ naming it. A flush that fails is a failed write: a full disk may show only then.
bool OutputText::Finish() {
  errno = 0;
  if (written_ && std::fflush(file_) != 0) Fail();
  errno = 0;
  const bool closed = file_ == stdout || std::fclose(file_) == 0;
  if (!closed) Fail();
  file_ = nullptr;
  if (written_ && !temporary_.empty()) {
    if (!RenameInPlace(temporary_, target_)) Fail();
    temporary_.clear();
  }
  return written_;
}

bool OutputText::Close(std::string& failure) {
  const std::string name = path_ == "-" ? "standard output" : path_;
  if (file_ == nullptr) {
    failure = "cannot write " + name + ": " + std::strerror(error_);
    return false;
  }
  if (Finish()) return true;
  failure = "cannot write " + name + ": " + std::strerror(error_);
  return false;
}

bool WriteOutputText(std::string_view text, const std::string& path, std::string& failure, bool masked) {
  OutputText output(path, masked);
  output.Write(text);
  return output.Close(failure);
}

}  // namespace torva
