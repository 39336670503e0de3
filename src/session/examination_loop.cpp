// One examination: the name prompt (again while the file cannot be read), the file's
// reading, checks, companion header and analysis, then the closing question.
#include "session/examination_loop.h"

#include <memory>
#include <string>
#include <string_view>

#include "intake/companion_file.h"
#include "intake/data_reader.h"
#include "intake/screening.h"
#include "platform/console_output.h"
#include "platform/output_failure.h"
#include "platform/replies.h"
#include "session/analysis_driver.h"
#include "session/session_stop.h"

namespace torva {
namespace {

// A message on row 10, column 25 with the bell, and a detail on row 12 where there is
// one, shown for 2 seconds.
void Alert(Platform& platform, std::string_view message, std::string_view detail = {}) {
  platform.console.Bell();
  platform.console.MoveTo(10, 25);
  platform.console.Write(message);
  if (!detail.empty()) {
    platform.console.MoveTo(12, 1);
    platform.console.Write(detail);
  }
  platform.clock.Wait(2);
}

// Asks for base names until a data file is read into bytes. False: input ended.
bool OpenDataFile(Platform& platform, std::string& baseName, std::string& bytes) {
  Console& console = platform.console;
  for (;;) {
    console.Clear();
    for (const char* line : {"DO NOT ENTER the filename EXTENSION (.TVS); extension is",
                             "  provided by program then used to verify that the input",
                             "  file named is indeed an 'TORVA file'!", ""}) {
      console.Write(line);
      console.EndLine();
    }
    console.Write("Enter FILENAME of INPUT FILE-->");
    if (!console.ReadLine(baseName)) return false;
    baseName.erase(0, baseName.find_first_not_of(' '));
    const std::string inputFileName = baseName + ".TVS";
    std::string failure;
    switch (platform.files.ReadWholeFile(inputFileName, bytes, failure)) {
      case OpenStatus::Opened:
        return true;
      case OpenStatus::NotFound:
        Alert(platform, "File not found, TRY AGAIN!");
        break;
      case OpenStatus::Failed:
        Alert(platform, "File cannot be read, TRY AGAIN!", inputFileName + ": " + failure);
        break;
    }
  }
}

Examination Stopped(ExitStatus status) { return {FileStatus::Stopped, status}; }

// The examination itself; a stop deep inside it throws up to ExamineDataFile.
Examination Examine(Platform& platform, Console& stopConsole, OpenOutputs& outputs, DataSet& data,
                    const DataFileNames& names, const std::string& bytes, RunObserver* observer) {
  if (ReadDataFile(bytes, data) == ReadEnd::EndedEarly) {
    Alert(platform, "Input past end error, CORRECT THE FILE!");
    return {FileStatus::Refused};
  }
  if (observer != nullptr) observer->FileRead(data);
  const FileVerdict verdict = CheckFileLimits(platform.console, data, names.inputFileName);
  if (verdict == FileVerdict::Abandon) return {FileStatus::Refused};
  if (verdict == FileVerdict::TooManyEntries) {
    return Stopped(PerformStop(stopConsole, outputs,
                               {"More than 500 data entries; OX array in the program",
                                "has been exceeded and must be increased."},
                               kFatalCondition));
  }
  const double missingThreshold = AnnounceMissingPolicy(platform.console, data);
  if (observer != nullptr) observer->FileAccepted(missingThreshold);
  std::unique_ptr<TextOutput>& companionFile = outputs.Slot();
  std::unique_ptr<CompanionFile> companion;
  if (data.companionSwitch != 0) {
    companionFile = platform.files.CreateTextFile(names.baseName + ".TVI");
    WriteCompanionHeader(data, *companionFile);
    companion = std::make_unique<CompanionFile>(*companionFile);
  }
  const AnalysisEnd end =
      AnalyseVariables(platform, data, missingThreshold, names.baseName, companion.get(), outputs.Slot(), observer);
  if (end == AnalysisEnd::TooManyTies) {
    return Stopped(PerformStop(stopConsole, outputs,
                               {"Number of ties > 200; the declared size of array",
                                "Ntie%: the program must be recompiled."},
                               kFatalCondition));
  }
  if (end == AnalysisEnd::BadProbability) {
    return Stopped(PerformStop(stopConsole, outputs,
                               {"CALCULATIONS ABORTED--Probability < 0 or > 1 encountered",
                                "  in Van der Waerden test", ""},
                               kFatalCondition, "Press <ENTER> to continue? "));
  }
  if (!outputs.CloseAll(stopConsole)) return Stopped(kFileFailure);
  return {FileStatus::Examined};
}

}  // namespace

// The examination's files belong to it: a stop met or a failed output closes each complete.
Examination ExamineDataFile(Platform& platform, Console& stopConsole, DataSet& data, const DataFileNames& names,
                            const std::string& bytes, RunObserver* observer) {
  OpenOutputs outputs;
  FlushingConsole console(platform.console, outputs);
  Platform examined{console, platform.clock, platform.files};
  try {
    return Examine(examined, stopConsole, outputs, data, names, bytes, observer);
  } catch (const OutputFailure& failure) {
    return Stopped(PerformStop(stopConsole, outputs, {failure.what()}, kFileFailure));
  }
}

int RunExaminations(Platform& platform) {
  // Default-initialised: make_unique would zero the whole record before its own
  // initialisers zero the observations again.
  const std::unique_ptr<DataSet> data(new DataSet);
  std::string baseName;
  std::string bytes;
  do {
    if (!OpenDataFile(platform, baseName, bytes)) return kNormalEnd;
    const Examination examination =
        ExamineDataFile(platform, platform.console, *data, {baseName, baseName + ".TVS"}, bytes, nullptr);
    if (examination.status == FileStatus::Stopped) return examination.stop;
    bytes.clear();
    platform.console.EndLine();
  } while (IsYes(Ask(platform.console, "Do you wish to examine ANOTHER FILE? Enter (Y/N)-->")));
  return kNormalEnd;
}

// A stop ends the dialogue as it stands: its text goes out at the program's end.
int RunDialogue(Platform& platform, std::ostream& out, std::ostream& err) {
  try {
    const int status = RunExaminations(platform);
    return status == kNormalEnd ? FlushedStatus(out, err, status) : status;
  } catch (const ConsoleFailure& failure) {
    err << failure.what() << '\n';
    return kFileFailure;
  }
}

}  // namespace torva
