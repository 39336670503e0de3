// Arbitrary bytes as a data file, through a whole session of the program: the name
// prompt, the reader, the file checks, screening, the analysis, the reports and the
// output files, on the in-memory screen and file system (no disk, no sleeping).
//
// Each input runs twice: once with a keyboard that answers "Y" at every prompt (so
// the results file is created, the messages are shown and the same file is examined
// again), and once with input that ends after the file name. A fatal stop of the
// program is legitimate: the session returns the stop's status, and the harness
// checks that it is the one the program gives for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/examination_loop.h"
#include "core/exit_status.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"

namespace {

constexpr int kYesAnswers = 24;

void RunSession(const std::string& bytes, int yesAnswers) {
  torva::MemoryConsole console{"D"};
  for (int i = 0; i < yesAnswers; ++i) console.Type("Y");
  torva::MemoryFiles files;
  files.files["D.TVS"] = bytes;
  files.files["Y.TVS"] = bytes;
  torva::Platform platform{console, console, files};
  // A normal end comes only at the name prompt, once the keyboard is used up; the
  // only other end is a fatal condition's stop.
  const int status = torva::RunExaminations(platform);
  if (status == torva::kNormalEnd ? console.Unread() != 0 : status != torva::kFatalCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RunSession(bytes, kYesAnswers);
  RunSession(bytes, 0);
  return 0;
}
