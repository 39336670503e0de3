// The failures of an output, thrown from where they are found up to the session, which
// decides the stop: an output file, and the console's standard output.
#pragma once

#include <stdexcept>

namespace torva {

// An output file that could not be created, written or closed. what() is the message
// the user reads: "Cannot create file NAME: reason" or "Cannot write file NAME: reason".
class OutputFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard output that can no longer be written, found before the user was to be asked
// something. what(): "torva: cannot write standard output: " and the reason.
class ConsoleFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace torva
