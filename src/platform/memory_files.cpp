// The in-memory file system: output lines go straight into the map, CR LF included.
#include "platform/memory_files.h"

#include "platform/output_failure.h"

namespace torva {
namespace {

// Reads and writes share one map of strings, so a line written through an open output is seen by
// the next read of its path, without a flush or close.
class MemoryOutput : public TextOutput {
 public:
  explicit MemoryOutput(std::string& bytes) : bytes_(bytes) {}
  void WriteLine(std::string_view line) override {
    bytes_ += line;
    bytes_ += "\r\n";
  }
  void Flush() override {}
  void Close() override {}

 private:
  std::string& bytes_;
};

}  // namespace

OpenStatus MemoryFiles::ReadWholeFile(const std::string& path, std::string& contents,
                                      std::string& failure) {
  // Tested before the map, so a path listed here gives Failed even when it has no entry in files.
  if (unreadable.count(path) != 0) {
    failure = "Permission denied";
    return OpenStatus::Failed;
  }
  const auto found = files.find(path);
  if (found == files.end()) return OpenStatus::NotFound;
  contents = found->second;
  return OpenStatus::Opened;
}

std::unique_ptr<TextOutput> MemoryFiles::CreateTextFile(const std::string& path) {
  if (uncreatable.count(path) != 0) {
    throw OutputFailure("Cannot create file " + path + ": Permission denied");
  }
  // A std::map keeps its elements in place, so this reference survives the adding of other paths;
  // erasing the entry while the output is in use would leave it dangling.
  std::string& bytes = files[path];
  bytes.clear();
  return std::make_unique<MemoryOutput>(bytes);
}

}  // namespace torva
