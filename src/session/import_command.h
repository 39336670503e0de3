// `torva import` as the session runs it: the files checked, the import made, and what
// it came to told on the output and error streams; the exit status returned.
#pragma once

#include <ostream>

#include "import/import_options.h"
#include "platform/files.h"

namespace torva {

// Refuses an import whose data file would replace the CSV it reads (kUsageError);
// otherwise imports through files. Written: the groups on out and kImportWritten, or
// kFileFailure when out cannot be written. Refused: "torva import: FILE: reason" on
// err (", row R, column C: reason" where the cell is known) and the refusal's status.
int RunImportCommand(FileSystem& files, const ImportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace torva
