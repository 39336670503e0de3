// A batch run with the outputs asked for beside the reports: the JSON and CSV results
// and the HTML page, written once the run has ended.
#pragma once

#include <ostream>

#include "platform/files.h"
#include "session/command_line.h"

namespace torva {

// Runs the batch of options (see RunBatch) with the observers its outputs need, then
// writes options.jsonPath, csvPath and htmlPath where given. An output that cannot be
// written gets its message on err and makes the status 2, the most serious.
int RunBatchWithOutputs(FileSystem& files, std::ostream& out, std::ostream& err,
                        const BatchOptions& options);

}  // namespace torva
