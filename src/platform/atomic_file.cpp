// The temporary file is flushed to the disk before it is renamed (to replace) or
// linked (to keep an existing file: link fails when the name is taken), so that a
// crash leaves either the old file or the whole new one.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace torva {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Flushes and closes fd; on a failure removes the temporary file, errno kept.
bool SyncAndClose(int fd, const std::string& temporary) {
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (synced && closed) return true;
  ::unlink(temporary.c_str());
  if (!synced) errno = error;
  return false;
}

bool WriteTemporary(const std::string& path, std::string& temporary, std::string_view bytes) {
  const int fd = CreateTemporaryBeside(path, temporary, UsualRights());
  if (fd < 0) return false;
  if (WriteAll(fd, bytes)) return SyncAndClose(fd, temporary);
  const int error = errno;
  ::close(fd);
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

bool PutInPlace(const std::string& temporary, const std::string& path, bool replace) {
  if (replace) return std::rename(temporary.c_str(), path.c_str()) == 0;
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  const int error = errno;
  ::unlink(temporary.c_str());
  errno = error;
  return linked;
}

}  // namespace

mode_t UsualRights() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// mkstemp creates the file for its owner alone; it then gets the rights asked for.
int CreateTemporaryBeside(const std::string& path, std::string& temporary, mode_t rights) {
  temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return -1;
  if (::fchmod(fd, rights) == 0) return fd;
  const int error = errno;
  ::close(fd);
  ::unlink(temporary.c_str());
  errno = error;
  return -1;
}

bool RenameInPlace(const std::string& temporary, const std::string& path) {
  if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  const int error = errno;
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes, bool replace,
                                 std::string& failure) {
  std::string temporary;
  if (!WriteTemporary(path, temporary, bytes)) {
    failure = std::strerror(errno);
    return WriteOutcome::Failed;
  }
  if (PutInPlace(temporary, path, replace)) return WriteOutcome::Written;
  const int error = errno;
  if (replace) ::unlink(temporary.c_str());
  if (error == EEXIST) return WriteOutcome::Exists;
  failure = std::strerror(error);
  return WriteOutcome::Failed;
}

}  // namespace torva
