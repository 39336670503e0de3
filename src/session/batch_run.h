// The batch run: each data file named on the command line examined in turn by the
// dialogue's own examination, its questions answered from the options.
#pragma once

#include <ostream>

#include "platform/files.h"
#include "session/command_line.h"
#include "session/examination_loop.h"
#include "session/run_observer.h"

namespace torva {

// The exit status of a batch run beside those of exit_status.h: a FILE not found, not
// readable or refused by the file checks.
inline constexpr int kFileNotExamined = 3;

// The names of a FILE: an extension .TVS in any letter case is taken off for the base
// name; the data file is opened by the name as given. A CSV file (IsCsvFile) is read
// as named; its results and companion files are those an import of it with csv would
// give its data file.
DataFileNames BatchFileNames(const std::string& file, const ImportOptions& csv);

// Examines options.files in turn, writing the screen text of each as plain lines to
// out (nothing when quiet) and the message of a file not examined, with its name and
// a hint to its cause, and a warning of items after the last observation, to err. A
// FILE ending in .csv is read as the import reads it, with options.csv, and examined
// without a data file being written. Tells observer, when it is not null, of every file and variable (a file ended
// by a fatal stop or by a failed output file is Stopped). Returns 0 when
// every file was examined; otherwise the most serious status met: 2 (an output file or
// out could not be written; the run stops there), then 1 (a fatal stop ended a file),
// then 3 (a file not found, not readable or refused).
int RunBatch(FileSystem& files, std::ostream& out, std::ostream& err, const BatchOptions& options,
             RunObserver* observer);

}  // namespace torva
