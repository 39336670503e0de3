// Standard output that can no longer be written (closed, full, beyond a size limit):
// the check after a flush, and the stop that tells standard error why.
#pragma once

#include <ostream>
#include <string>

namespace torva {

// Flushes out; false when out has failed, now or at an earlier write.
bool FlushConsoleOutput(std::ostream& out);

// "torva: cannot write standard output: " and the reason the C library's standard
// output, which std::cout writes through, gives for its failure.
std::string ConsoleFailureMessage();

// Writes ConsoleFailureMessage() on standard error, then stops as a failed output
// file does: every open output file closed complete, status 2.
[[noreturn]] void StopOnConsoleFailure();

}  // namespace torva
