// Real files through the C library: errno tells a missing file from one that cannot
// be read, and the fatal stop reports a failed output file by name.
#include "platform/real_files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/fatal_stop.h"

namespace torva {
namespace {

// A name the C library would cut short at its NUL names no file at all.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

bool MeansNotFound(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
}

[[noreturn]] void StopOnFile(std::string_view action, const std::string& path, int error) {
  const std::string message = std::string(action) + " file " + path + ": " + std::strerror(error);
  FatalStop({message}, kFileFailure);
}

class RealOutput : public TextOutput {
 public:
  RealOutput(std::FILE* file, const std::string& path) : file_(file), path_(path) {
    RegisterOpenOutput(*this);
  }
  ~RealOutput() override { Close(); }
  RealOutput(const RealOutput&) = delete;
  RealOutput& operator=(const RealOutput&) = delete;

  void WriteLine(std::string_view line) override {
    // Buffered: a full device shows when the buffer goes out here, or at Close. Every
    // way out of the program closes the open files, so nothing written is lost.
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fwrite("\r\n", 1, 2, file_) == 2;
    if (written) return;
    const int error = errno;
    // Closed here without a check: the stop must not try the broken file again.
    std::fclose(Detach());
    StopOnFile("Cannot write", path_, error);
  }

  void Flush() override {
    if (file_ == nullptr || std::fflush(file_) == 0) return;
    const int error = errno;
    std::fclose(Detach());
    StopOnFile("Cannot write", path_, error);
  }

  void Close() override {
    if (file_ == nullptr) return;
    std::FILE* closing = Detach();
    if (std::fclose(closing) != 0) StopOnFile("Cannot write", path_, errno);
  }

 private:
  // Takes the file out of the list of open outputs and hands it over for closing.
  std::FILE* Detach() {
    UnregisterOpenOutput(*this);
    std::FILE* file = file_;
    file_ = nullptr;
    return file;
  }

  std::FILE* file_;
  std::string path_;
};

}  // namespace

OpenStatus RealFiles::ReadWholeFile(const std::string& path, std::string& contents,
                                    std::string& failure) {
  contents.clear();
  if (path.empty() || HoldsNul(path)) return OpenStatus::NotFound;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    const int error = errno;
    if (MeansNotFound(error)) return OpenStatus::NotFound;
    failure = std::strerror(error);
    return OpenStatus::Failed;
  }
  std::array<char, 65536> buffer;
  std::size_t count = 0;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    contents.append(buffer.data(), count);
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (!failed) return OpenStatus::Opened;
  contents.clear();
  failure = std::strerror(error);
  return OpenStatus::Failed;
}

std::unique_ptr<TextOutput> RealFiles::CreateTextFile(const std::string& path) {
  if (HoldsNul(path)) StopOnFile("Cannot create", path, EINVAL);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) StopOnFile("Cannot create", path, errno);
  return std::make_unique<RealOutput>(file, path);
}

}  // namespace torva
