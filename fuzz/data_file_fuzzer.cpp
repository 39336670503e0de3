// Arbitrary bytes as a data file, through a whole session of the program: the name
// prompt, the reader, the file checks, screening, the analysis, the reports and the
// output files, on the in-memory screen and file system (no disk, no sleeping).
//
// Each input runs twice: once with a keyboard that answers "Y" at every prompt (so
// the results file is created, the messages are shown and the same file is examined
// again), and once with input that ends after the file name. A fatal stop of the
// program is legitimate: the stop handler ends the session by throwing, and the
// harness checks that its status is one the program gives for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/examination_loop.h"
#include "platform/fatal_stop.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"

namespace {

constexpr int kYesAnswers = 24;

struct SessionStopped {
  torva::ExitStatus status;
};

[[noreturn]] void ThrowStop(torva::ExitStatus status) { throw SessionStopped{status}; }

void RunSession(const std::string& bytes, int yesAnswers) {
  torva::MemoryConsole console{"D"};
  for (int i = 0; i < yesAnswers; ++i) console.Type("Y");
  torva::MemoryFiles files;
  files.files["D.TVS"] = bytes;
  files.files["Y.TVS"] = bytes;
  torva::Platform platform{console, console, files};
  torva::RegisterStopConsole(console);
  try {
    // A normal end comes only at the name prompt, once the keyboard is used up.
    if (torva::RunExaminations(platform) != torva::kNormalEnd || console.Unread() != 0) std::abort();
  } catch (const SessionStopped& stop) {
    if (stop.status != torva::kFatalCondition) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torva::SetStopHandler(ThrowStop);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RunSession(bytes, kYesAnswers);
  RunSession(bytes, 0);
  return 0;
}
