// The services of the running process: the console and clock chosen by what standard
// output and standard input are, and the real file system.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/real_files.h"

namespace torva {

// Called first by main, before any file is opened. A standard stream the process was
// started without is taken by /dev/null, so that no file opened later lands on it
// (the results file would receive the screen text); standard output is opened for
// reading only, so that its writes still fail and the failure is reported. SIGXFSZ
// is ignored: a write beyond a file-size limit then fails like any other, with the
// file named, where the signal would have killed the process. Standard output keeps
// the error of a failed write, to be named.
void PrepareProcess();

// The services of the process, chosen when built, for as long as the object lives;
// main builds one. Standard output a terminal: the terminal console, given back to
// the terminal when the object is destroyed and on SIGINT, SIGTERM and SIGHUP;
// otherwise the stream console. The clock waits only when standard input is a terminal.
class ProcessServices {
 public:
  ProcessServices();
  ProcessServices(const ProcessServices&) = delete;
  ProcessServices& operator=(const ProcessServices&) = delete;

  Platform& Services() { return platform_; }

 private:
  std::unique_ptr<Console> console_;
  std::unique_ptr<Clock> clock_;
  RealFiles files_;
  Platform platform_;
};

}  // namespace torva
