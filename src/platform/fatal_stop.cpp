// The stop request, built where the condition is met and thrown to the session.
#include "platform/fatal_stop.h"

namespace torva {

void FatalStop(std::initializer_list<std::string_view> lines, ExitStatus status, std::string_view prompt) {
  StopRequest request{{}, status, std::string(prompt)};
  for (std::string_view line : lines) request.lines.emplace_back(line);
  throw request;
}

}  // namespace torva
