// The services of the running process: the console and clock chosen by what standard
// output and standard input are, and the real file system.
#pragma once

#include "platform/platform.h"

namespace torva {

// Called first by main, before any file is opened. A standard stream the process was
// started without is taken by /dev/null, so that no file opened later lands on it
// (the results file would receive the screen text); standard output is opened for
// reading only, so that its writes still fail and the failure is reported. SIGXFSZ
// is ignored: a write beyond a file-size limit then fails like any other, with the
// file named, where the signal would have killed the process. Standard output keeps
// the error of a failed write, to be named.
void PrepareProcess();

// Built on the first call and kept for the whole run. Standard output a terminal:
// the terminal console, given back to the terminal at exit and on SIGINT, SIGTERM
// and SIGHUP; otherwise the stream console. The clock waits only when standard input
// is a terminal. The console is also the one that fatal stops write to.
Platform& ProcessPlatform();

}  // namespace torva
