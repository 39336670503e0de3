// A fatal condition met deep inside an examination, thrown up to the session that owns
// the console and the open files: the session shows it, closes its files and ends.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exit_status.h"

namespace torva {

// What the stop shows and ends with: each line written at the cursor and ended, then,
// when prompt is not empty, the prompt and a wait for a line; then the exit status.
struct StopRequest {
  std::vector<std::string> lines;
  ExitStatus status = kFatalCondition;
  std::string prompt;
};

// Throws the StopRequest of lines, status and prompt.
[[noreturn]] void FatalStop(std::initializer_list<std::string_view> lines, ExitStatus status,
                            std::string_view prompt = {});

}  // namespace torva
