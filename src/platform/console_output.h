// Standard output that can no longer be written (closed, full, beyond a size limit):
// the check after a flush, and the message that tells why.
#pragma once

#include <ostream>
#include <string>

namespace torva {

// Puts std::cout on a buffer that writes standard output with write(2) and keeps the
// error of the first write that failed, so that the failure can be named.
void KeepStandardOutputErrors();

// Flushes out; false when out has failed, now or at an earlier write.
bool FlushConsoleOutput(std::ostream& out);

// "torva: cannot write standard output: " and the reason of the first failed write.
std::string ConsoleFailureMessage();

// The status of a run whose text went to out: status when out flushes, else 2 with
// ConsoleFailureMessage() written on err.
int FlushedStatus(std::ostream& out, std::ostream& err, int status);

}  // namespace torva
