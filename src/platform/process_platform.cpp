// Choosing the process's services once, and the signal handler that gives the
// terminal back when the program is interrupted.
#include "platform/process_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <memory>

#include "platform/clocks.h"
#include "platform/console_output.h"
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

std::unique_ptr<Console> ProcessConsole() {
  if (isatty(STDOUT_FILENO) == 0) return std::make_unique<StreamConsole>(std::cout, std::cin);
  const TypedEcho echo = isatty(STDIN_FILENO) != 0 ? TypedEcho::ByTerminal : TypedEcho::ByConsole;
  auto terminal = std::make_unique<TerminalConsole>(std::cout, std::cin, echo);
  RestoreOnSignals();
  return terminal;
}

std::unique_ptr<Clock> ProcessClock() {
  if (isatty(STDIN_FILENO) == 0) return std::make_unique<SkippingClock>();
  return std::make_unique<SleepingClock>(std::cout);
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

ProcessServices::ProcessServices()
    : console_(ProcessConsole()), clock_(ProcessClock()), platform_{*console_, *clock_, files_} {}

}  // namespace torva
