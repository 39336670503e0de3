/*
 * Checks what the process's console and clock do to real descriptors, and how the terminal is left
 * when the program stops or is killed. Each test forks a death-test child that points its standard
 * streams at a file, the null device or a pseudo-terminal, and only then builds ProcessServices.
 * The child reports through its exit status or fatal signal, and the parent afterwards reads the
 * bytes that were sent.
 */
#include "platform/process_platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "core/exit_status.h"
#include "platform/terminal_console.h"
#include "session/session_stop.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

// Sets the scrolling region to rows 1 to 25 and homes the cursor; expected once from each child
// whose output is the terminal.
const std::string kStart = "\x1b[1;25r\x1b[H";

// A pseudo-terminal whose far end passes every byte unchanged, so the test reads
// exactly what the program sent to its terminal.
class PseudoTerminal {
 public:
  // A failure to set up the master returns early with terminal_ still -1, which Opened reports.
  // Raw mode turns off output processing, so a "\r\n" read at the far end was sent as such and not
  // made from "\n". The master does not block, so reading ends when nothing is pending.
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    termios modes{};
    tcgetattr(terminal_, &modes);
    cfmakeraw(&modes);
    tcsetattr(terminal_, TCSANOW, &modes);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    close(terminal_);
    close(master_);
  }
  // A copy would close the same two descriptors a second time.
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool Opened() const { return terminal_ >= 0; }
  int Terminal() const { return terminal_; }

  // Everything the terminal has been sent so far.
  std::string Shown() const {
    // Reading consumes the bytes, so a second call returns only what was sent since the first.
    std::string shown;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(master_, buffer, sizeof buffer)) > 0) shown.append(buffer, count);
    return shown;
  }

 private:
  int master_ = -1;
  int terminal_ = -1;
};

// Each test builds the process's services in a death-test child, with standard
// output and input put where the test wants them.
class ProcessPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The child must not write out what the test runner left in the buffer.
    std::fflush(stdout);
    // A fatal failure in SetUp skips the test body, so no child runs with a terminal descriptor of
    // -1.
    ASSERT_TRUE(pty.Opened());
  }

  PseudoTerminal pty;
};

int NullDevice() { return open("/dev/null", O_RDWR); }

// Tells a real wait from a skipped one by the time elapsed on a clock that is never set back.
bool WaitedASecond(Clock& clock) {
  const auto start = steady_clock::now();
  clock.Wait(1);
  return steady_clock::now() - start >= std::chrono::seconds(1);
}

TEST_F(ProcessPlatformTest, AStreamAndNoWaitsForScripts) {
  const fs::path transcript =
      fs::temp_directory_path() / ("torva_process_" + std::to_string(getpid()) + ".txt");
  // The inner braces destroy the services before std::exit, which does not unwind local objects. A
  // successful read or a real wait changes the status to kFileFailure, and the parent then sees
  // the wrong exit code.
  EXPECT_EXIT(
      {
        dup2(open(transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(NullDevice(), STDIN_FILENO);
        ExitStatus status = kNormalEnd;
        {
          ProcessServices services;
          Platform& platform = services.Services();
          platform.console.Write("Enter FILENAME of INPUT FILE-->");
          std::string line;
          const bool read = platform.console.ReadLine(line);
          platform.console.Bell();
          platform.console.MoveTo(10, 25);
          const bool waited = WaitedASecond(platform.clock);
          // The exit status tells the parent that the read ended and the clock skipped.
          OpenOutputs outputs;
          status = PerformStop(platform.console, outputs, {"File not found, TRY AGAIN!"},
                               read || waited ? kFileFailure : kFatalCondition);
        }
        std::exit(status);
      },
      ::testing::ExitedWithCode(kFatalCondition), "");
  std::ifstream in(transcript, std::ios::binary);
  // Bell and MoveTo leave no bytes in a stream; only a line break parts the prompt from the
  // message.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "Enter FILENAME of INPUT FILE-->\nFile not found, TRY AGAIN!\n");
  fs::remove(transcript);
}

TEST_F(ProcessPlatformTest, TheTerminalIsRestoredWhenTheProgramStops) {
  // Here standard input is the terminal, so the wait must be real; a skipped one ends the child
  // with kFileFailure.
  EXPECT_EXIT(
      {
        dup2(pty.Terminal(), STDOUT_FILENO);
        dup2(pty.Terminal(), STDIN_FILENO);
        ExitStatus status = kNormalEnd;
        {
          ProcessServices services;
          Platform& platform = services.Services();
          const bool waited = WaitedASecond(platform.clock);  // input is the terminal
          OpenOutputs outputs;
          status = PerformStop(platform.console, outputs, {"Stopped"}, waited ? kFatalCondition : kFileFailure);
        }
        std::exit(status);
      },
      ::testing::ExitedWithCode(kFatalCondition), "");
  EXPECT_EQ(pty.Shown(), kStart + "Stopped\r\n" + std::string(kTerminalRestore));
}

TEST_F(ProcessPlatformTest, TheTerminalIsRestoredWhenTheProgramIsKilled) {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    // The signal arrives while the services are still alive, so their destructor cannot be what
    // restores the terminal. The child must still die of that same signal, not exit with a code.
    // The flush before it puts the bytes of Clear ahead of the restore sequence.
    EXPECT_EXIT(
        {
          dup2(pty.Terminal(), STDOUT_FILENO);
          dup2(NullDevice(), STDIN_FILENO);
          ProcessServices services;
          Platform& platform = services.Services();
          platform.console.Clear();
          std::cout.flush();
          raise(signalNumber);
        },
        ::testing::KilledBySignal(signalNumber), "");
    // Each pass sees its own child's output alone, because the pass before drained the terminal.
    EXPECT_EQ(pty.Shown(), kStart + "\x1b[2J\x1b[H" + std::string(kTerminalRestore))
        << strsignal(signalNumber);
  }
}

// Started with a signal ignored, as by nohup, the program keeps ignoring it.
TEST_F(ProcessPlatformTest, ASignalIgnoredAtTheStartStaysIgnored) {
  // The signal is ignored before the services are built, as it would be on inheriting that
  // setting. The raise must then return, so that the destructor restores the terminal and the
  // child ends normally.
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        dup2(pty.Terminal(), STDOUT_FILENO);
        dup2(NullDevice(), STDIN_FILENO);
        {
          const ProcessServices services;
          raise(SIGHUP);
        }
        std::exit(kNormalEnd);
      },
      ::testing::ExitedWithCode(kNormalEnd), "");
  EXPECT_EQ(pty.Shown(), kStart + std::string(kTerminalRestore));
}

}  // namespace
}  // namespace torva
