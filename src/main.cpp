// The program entry: no argument runs the dialogue on the process's console; with
// arguments, the command line picks a batch run, the import, help or the version.
#include <unistd.h>

#include <iostream>
#include <new>

#include "platform/console_output.h"
#include "core/exit_status.h"
#include "platform/memory_reserve.h"
#include "platform/process_platform.h"
#include "platform/real_files.h"
#include "session/batch_outputs.h"
#include "session/batch_run.h"
#include "session/command_line.h"
#include "session/examination_loop.h"
#include "session/import_command.h"

namespace {

// The process's services last until the dialogue has ended: the terminal is given
// back before the status is returned.
int RunDialogue() {
  torva::ProcessServices services;
  return torva::RunDialogue(services.Services(), std::cout, std::cerr);
}

// What reaches a terminal is masked, and only there long work shows its progress.
int RunBatch(torva::BatchOptions options) {
  options.terminalOutput = isatty(STDOUT_FILENO) != 0;
  options.terminalErrors = isatty(STDERR_FILENO) != 0;
  torva::RealFiles files;
  return torva::RunBatchWithOutputs(files, std::cout, std::cerr, options);
}

int RunImport(const torva::ImportOptions& options) {
  torva::RealFiles files;
  return torva::RunImportCommand(files, options, std::cout, std::cerr);
}

// Help and the version go to standard output, which may fail like any console.
int Print(const std::string& text) {
  std::cout << text;
  return torva::FlushedStatus(std::cout, std::cerr, torva::kNormalEnd);
}

// A batch run or an import that runs out of memory outside the steps that report it
// with the file named ends with status 2 and a message, not an abort.
int RunCommand(const torva::CommandLine& line) {
  torva::KeepMemoryReserve();
  try {
    if (line.command == torva::Command::Batch) return RunBatch(line.batch);
    return RunImport(line.import);
  } catch (const std::bad_alloc&) {
    std::cerr << "torva: Cannot allocate memory\n";
    return torva::kFileFailure;
  }
}

}  // namespace

int main(int argc, char** argv) {
  torva::PrepareProcess();
  torva::CommandLine line;
  try {
    line = torva::ParseCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "torva: Cannot allocate memory\n";
    return torva::kFileFailure;
  }
  switch (line.command) {
    case torva::Command::Dialogue:
      return RunDialogue();
    case torva::Command::Batch:
    case torva::Command::Import:
      return RunCommand(line);
    case torva::Command::Help:
    case torva::Command::Version:
      return Print(line.text);
    case torva::Command::UsageError:
      std::cerr << line.text;
      return torva::kUsageError;
  }
  return torva::kUsageError;
}
