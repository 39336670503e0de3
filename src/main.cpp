// The program entry: the console, clock and files of this process, and the loop over
// data files.
#include "session/examination_loop.h"
#include "platform/process_platform.h"

int main() { return torva::RunExaminations(torva::ProcessPlatform()); }
