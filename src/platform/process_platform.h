// The services of the running process: the console and clock chosen by what standard
// output and standard input are, and the real file system.
#pragma once

#include "platform/platform.h"

namespace torva {

// Built on the first call and kept for the whole run. Standard output a terminal:
// the terminal console, given back to the terminal at exit and on SIGINT, SIGTERM
// and SIGHUP; otherwise the stream console. The clock waits only when standard input
// is a terminal. The console is also the one that fatal stops write to.
Platform& ProcessPlatform();

}  // namespace torva
