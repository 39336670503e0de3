// The examination of one data file, shared by the dialogue and the batch run, and
// the dialogue's outer loop: base names asked for, each file examined, another offered.
#pragma once

#include <ostream>
#include <string>

#include "core/records.h"
#include "core/exit_status.h"
#include "platform/platform.h"
#include "session/run_observer.h"

namespace torva {

// The names of one examination's files: the data file is opened by inputFileName,
// which the file checks' messages show; the results and companion files are named
// baseName + ".TVO" and baseName + ".TVI".
struct DataFileNames {
  std::string baseName;
  std::string inputFileName;
};

// How an examination ended: Examined, Refused, or Stopped with the stop's exit status.
struct Examination {
  FileStatus status = FileStatus::Examined;
  ExitStatus stop = kNormalEnd;
};

// Reads the bytes of a data file into data, checks it and analyses its variables; its
// output files are written out before every question and closed on return. Tells
// observer, when it is not null, of the file read, the file accepted and each
// variable. Refused when the observations end early or the file checks abandon the
// file. Stopped by a fatal condition or an output file that cannot be created,
// written or closed: the stop's lines and prompt go to stopConsole, then every open
// file is closed. Standard output that cannot be written throws ConsoleFailure.
Examination ExamineDataFile(Platform& platform, Console& stopConsole, DataSet& data, const DataFileNames& names,
                            const std::string& bytes, RunObserver* observer);

// Runs examinations until the user declines another file or the input ends at the
// file-name prompt (kNormalEnd), or until a stop ends one (the stop's status); the
// stop's lines go to the platform's console.
int RunExaminations(Platform& platform);

// The dialogue: RunExaminations, with out, the console's stream, flushed at a normal
// end. Standard output that cannot be written (ConsoleFailure, a failed flush) gets
// its message on err and ends the dialogue with kFileFailure.
int RunDialogue(Platform& platform, std::ostream& out, std::ostream& err);

}  // namespace torva
