// The statuses the program ends with, one name each, for every layer that returns
// or reports one.
#pragma once

namespace torva {

enum ExitStatus : int {
  kNormalEnd = 0,
  kFatalCondition = 1,  // too many data entries or ties, a bad normal-score probability
  kFileFailure = 2,     // an output file could not be created, written or closed
  kUsageError = 64,     // a command line or an import the program cannot take (EX_USAGE)
};

}  // namespace torva
