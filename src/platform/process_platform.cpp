// Choosing the process's services once, and the signal handler that gives the
// terminal back when the program is interrupted.
#include "platform/process_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "platform/clocks.h"
#include "platform/console_output.h"
#include "platform/fatal_stop.h"
#include "platform/real_files.h"
#include "platform/stream_console.h"
#include "platform/terminal_console.h"

namespace torva {
namespace {

// Only async-signal-safe calls: the fixed restore bytes go straight to the terminal,
// then the signal, back at its default action, ends the process as it would have.
extern "C" void RestoreTerminalAndDie(int signalNumber) {
  const ssize_t written = write(STDOUT_FILENO, kTerminalRestore.data(), kTerminalRestore.size());
  static_cast<void>(written);
  raise(signalNumber);
}

// A signal the process was started to ignore stays ignored.
void RestoreOnSignals() {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RestoreTerminalAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signalNumber, &action, nullptr);
  }
}

// The terminal console lives to the end of the process: its destructor, run on a
// normal return and on std::exit alike, restores the terminal.
Console& ProcessConsole() {
  if (isatty(STDOUT_FILENO) == 0) {
    static StreamConsole stream(std::cout, std::cin);
    return stream;
  }
  const TypedEcho echo = isatty(STDIN_FILENO) != 0 ? TypedEcho::ByTerminal : TypedEcho::ByConsole;
  static TerminalConsole terminal(std::cout, std::cin, echo);
  RestoreOnSignals();
  return terminal;
}

Clock& ProcessClock() {
  if (isatty(STDIN_FILENO) == 0) {
    static SkippingClock skipping;
    return skipping;
  }
  static SleepingClock sleeping(std::cout);
  return sleeping;
}

Platform MakeProcessPlatform() {
  static RealFiles files;
  Console& console = ProcessConsole();
  RegisterStopConsole(console);
  return Platform{console, ProcessClock(), files};
}

}  // namespace

void PrepareProcess() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // open takes the lowest free descriptor: this one, as the lower ones are open.
    const int taken = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
    static_cast<void>(taken);
  }
  signal(SIGXFSZ, SIG_IGN);
  KeepStandardOutputErrors();
}

Platform& ProcessPlatform() {
  static Platform platform = MakeProcessPlatform();
  return platform;
}

}  // namespace torva
