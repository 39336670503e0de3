// The program's outer loop: asks for a data file's base name, has the file read,
// checked and analysed, closes its output files and offers another file.
#pragma once

#include "platform/platform.h"

namespace torva {

// Runs examinations until the user declines another file or the input ends at the
// file-name prompt; returns the exit status of a normal end.
int RunExaminations(Platform& platform);

}  // namespace torva
