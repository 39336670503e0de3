// A stop in the order the user sees it: the stop's lines, the wait at its prompt, then
// the files closed, a file that fails to close told after them.
#include "session/session_stop.h"

#include "platform/output_failure.h"

namespace torva {

std::unique_ptr<TextOutput>& OpenOutputs::Slot() { return files_.emplace_back(); }

void OpenOutputs::Flush() {
  for (const std::unique_ptr<TextOutput>& file : files_) {
    if (file != nullptr) file->Flush();
  }
}

// A file that failed is closed already: every other file is still closed complete.
bool OpenOutputs::CloseAll(Console& console) {
  bool closed = true;
  for (const std::unique_ptr<TextOutput>& file : files_) {
    if (file == nullptr) continue;
    try {
      file->Close();
    } catch (const OutputFailure& failure) {
      console.Write(failure.what());
      console.EndLine();
      closed = false;
    }
  }
  return closed;
}

ExitStatus PerformStop(Console& console, OpenOutputs& outputs, const std::vector<std::string>& lines,
                       ExitStatus status, std::string_view prompt) {
  for (const std::string& line : lines) {
    console.Write(line);
    console.EndLine();
  }
  if (!prompt.empty()) {
    console.Write(prompt);
    std::string discarded;
    console.ReadLine(discarded);
  }
  return outputs.CloseAll(console) ? status : kFileFailure;
}

}  // namespace torva
