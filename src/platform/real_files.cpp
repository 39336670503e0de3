// Real files through the C library and POSIX: errno tells a missing file from one that cannot
// be read, and a failed output file is thrown up by name.
#include "platform/real_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/output_failure.h"

namespace torva {
namespace {

// A name the C library would cut short at its NUL names no file at all.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

bool MeansNotFound(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
}

[[noreturn]] void FailOnFile(std::string_view action, const std::string& path, int error) {
  throw OutputFailure(std::string(action) + " file " + path + ": " + std::strerror(error));
}

class RealOutput : public TextOutput {
 public:
  RealOutput(std::FILE* file, const std::string& path) : file_(file), path_(path) {}
  // A file left open when its examination ended early (a stop, memory run out) keeps
  // every line written to it; a failure can no longer be told here.
  ~RealOutput() override {
    if (file_ == nullptr) return;
    static_cast<void>(std::fwrite(block_.data(), 1, used_, file_));
    std::fclose(file_);
  }
  RealOutput(const RealOutput&) = delete;
  RealOutput& operator=(const RealOutput&) = delete;

  // Lines gather in the output's own block, each copied once with its CR LF, and go
  // out when the block is full, at Flush (before every question) and at Close; a line
  // longer than a block goes out by itself. Every way out of an examination closes its
  // files, so nothing written is lost; a full device shows when a block goes out.
  void WriteLine(std::string_view line) override {
    const std::size_t size = line.size() + 2;
    if (used_ + size > block_.size()) WriteOut();
    if (size > block_.size()) {
      Write(line);
      Write("\r\n");
      return;
    }
    char* at = std::copy(line.begin(), line.end(), block_.data() + used_);
    at[0] = '\r';
    at[1] = '\n';
    used_ += size;
  }

  void Flush() override {
    if (file_ == nullptr) return;
    WriteOut();
    if (std::fflush(file_) != 0) FailOnWrite(errno);
  }

  void Close() override {
    if (file_ == nullptr) return;
    WriteOut();
    std::FILE* closing = Detach();
    if (std::fclose(closing) != 0) FailOnFile("Cannot write", path_, errno);
  }

 private:
  // Hands the file over for closing; the output is closed from then on.
  std::FILE* Detach() {
    std::FILE* file = file_;
    file_ = nullptr;
    return file;
  }

  void Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) FailOnWrite(errno);
  }

  void WriteOut() {
    const std::size_t used = std::exchange(used_, 0);
    Write({block_.data(), used});
  }

  [[noreturn]] void FailOnWrite(int error) {
    // Closed here without a check: whoever stops must not try the broken file again.
    std::fclose(Detach());
    FailOnFile("Cannot write", path_, error);
  }

  std::FILE* file_;
  std::string path_;
  std::array<char, 65536> block_;
  std::size_t used_ = 0;
};

// Reads to the end of the file straight into contents, which starts at the size the
// file had when opened (and one byte more, to see the end) and doubles whenever the
// file turns out longer; 0, or the error that stopped the reading.
int ReadAll(int fd, std::size_t expectedSize, std::string& contents) {
  std::size_t used = 0;
  contents.resize(expectedSize + 1);
  for (;;) {
    if (used == contents.size()) contents.resize(2 * used);
    const ssize_t count = read(fd, contents.data() + used, contents.size() - used);
    if (count > 0) {
      used += static_cast<std::size_t>(count);
    } else if (count == 0) {
      contents.resize(used);
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

}  // namespace

OpenStatus RealFiles::ReadWholeFile(const std::string& path, std::string& contents,
                                    std::string& failure) {
  contents.clear();
  if (path.empty() || HoldsNul(path)) return OpenStatus::NotFound;
  // Without blocking: opening a FIFO with no writer would otherwise wait forever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd == -1) {
    const int error = errno;
    if (MeansNotFound(error)) return OpenStatus::NotFound;
    failure = std::strerror(error);
    return OpenStatus::Failed;
  }
  struct stat status {};
  int error = 0;
  if (fstat(fd, &status) == -1) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    failure = "Not a regular file";
  } else {
    error = ReadAll(fd, static_cast<std::size_t>(status.st_size), contents);
  }
  close(fd);
  if (error != 0) failure = std::strerror(error);
  if (failure.empty()) return OpenStatus::Opened;
  contents.clear();
  return OpenStatus::Failed;
}

std::unique_ptr<TextOutput> RealFiles::CreateTextFile(const std::string& path) {
  if (HoldsNul(path)) FailOnFile("Cannot create", path, EINVAL);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) FailOnFile("Cannot create", path, errno);
  return std::make_unique<RealOutput>(file, path);
}

}  // namespace torva
