// The examination of one data file, shared by the dialogue and the batch run, and
// the dialogue's outer loop: base names asked for, each file examined, another offered.
#pragma once

#include <string>

#include "core/records.h"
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

// Reads the bytes of a data file into data, checks it and analyses its variables; its
// output files are closed on return. Tells observer, when it is not null, of the file
// read, the file accepted and each variable. Examined, or Refused when the
// observations end early or the file checks abandon the file.
FileStatus ExamineDataFile(Platform& platform, DataSet& data, const DataFileNames& names,
                           const std::string& bytes, RunObserver* observer);

// Runs examinations until the user declines another file or the input ends at the
// file-name prompt; returns the exit status of a normal end.
int RunExaminations(Platform& platform);

}  // namespace torva
