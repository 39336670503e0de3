// A failed console write is found at the next flush: the stream keeps its failure,
// and the C library's standard output, tried once more, names the cause.
#include "platform/console_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/fatal_stop.h"

namespace torva {

bool FlushConsoleOutput(std::ostream& out) {
  out.flush();
  return !out.fail();
}

std::string ConsoleFailureMessage() {
  errno = 0;
  std::fflush(stdout);
  const int error = errno != 0 ? errno : EIO;
  return std::string("torva: cannot write standard output: ") + std::strerror(error);
}

void StopOnConsoleFailure() {
  std::cerr << ConsoleFailureMessage() << '\n';
  FatalStop({}, kFileFailure);
}

}  // namespace torva
