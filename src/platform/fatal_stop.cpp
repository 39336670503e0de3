// The one way out from deep inside the analysis: lines on the registered console,
// every open output file flushed and closed, then the end of the process.
#include "platform/fatal_stop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/files.h"

namespace torva {
namespace {

// Each thread's own: a session runs on one thread, and sessions on other threads
// neither see its console and files nor take its stop.
thread_local Console* stopConsole = nullptr;
// At most three files are open at once; room for a few more costs nothing.
thread_local std::array<TextOutput*, 8> openOutputs{};
thread_local bool stopping = false;
thread_local StopHandler stopHandler = nullptr;

void WriteLine(std::string_view line) {
  if (stopConsole == nullptr) return;
  stopConsole->Write(line);
  stopConsole->EndLine();
}

}  // namespace

void RegisterStopConsole(Console& console) { stopConsole = &console; }

Console* ExchangeStopConsole(Console* console) { return std::exchange(stopConsole, console); }

void RegisterOpenOutput(TextOutput& file) {
  const auto free = std::find(openOutputs.begin(), openOutputs.end(), nullptr);
  if (free != openOutputs.end()) *free = &file;
}

void UnregisterOpenOutput(TextOutput& file) {
  std::replace(openOutputs.begin(), openOutputs.end(), &file, static_cast<TextOutput*>(nullptr));
}

StopHandler SetStopHandler(StopHandler handler) { return std::exchange(stopHandler, handler); }

void FlushOpenOutputs() {
  for (TextOutput* file : openOutputs) {
    if (file != nullptr) file->Flush();
  }
}

void FatalStop(std::initializer_list<std::string_view> lines, ExitStatus status,
               std::string_view prompt) {
  for (std::string_view line : lines) WriteLine(line);
  if (!prompt.empty() && stopConsole != nullptr) {
    stopConsole->Write(prompt);
    std::string discarded;
    stopConsole->ReadLine(discarded);
  }
  // A close that fails while stopping must not start a second stop.
  if (!stopping) {
    stopping = true;
    for (TextOutput*& file : openOutputs) {
      TextOutput* closing = file;
      file = nullptr;
      if (closing != nullptr) closing->Close();
    }
  }
  if (stopHandler != nullptr) {
    stopping = false;  // the process goes on, and a later session may stop in turn
    stopHandler(status);
  }
  std::exit(status);
}

}  // namespace torva
