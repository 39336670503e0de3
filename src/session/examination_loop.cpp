// One examination: the name prompt (again while the file cannot be read), the file's
// reading, checks, companion header and analysis, then the closing question.
#include "session/examination_loop.h"

#include <memory>
#include <string>
#include <string_view>

#include "session/analysis_driver.h"
#include "intake/companion_file.h"
#include "intake/data_reader.h"
#include "intake/screening.h"
#include "platform/fatal_stop.h"
#include "platform/replies.h"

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
  // The next pass of OpenDataFile begins by clearing the screen, so without this wait the message
  // would be wiped before it could be read.
  platform.clock.Wait(2);
}

// Asks for base names until a data file is read into bytes. False: input ended.
bool OpenDataFile(Platform& platform, std::string& baseName, std::string& bytes) {
  Console& console = platform.console;
  // Only a file that opened or the end of input leaves this loop; both kinds of failure show their
  // message and ask again.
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
    // Leading blanks go and trailing ones stay: "  TRIAL" finds its first letter at 2 and becomes
    // "TRIAL". A line of blanks finds npos, which erases the whole line, so the name tried is
    // ".TVS".
    baseName.erase(0, baseName.find_first_not_of(' '));
    // The extension is added whatever was typed, so "TRIAL.TVS" looks for "TRIAL.TVS.TVS".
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

}  // namespace

// Both refusals come before the companion file is created or the analysis starts. The data record
// belongs to the caller, who can reuse it for the next file; observer may be null.
FileStatus ExamineDataFile(Platform& platform, DataSet& data, const DataFileNames& names,
                           const std::string& bytes, RunObserver* observer) {
  if (ReadDataFile(bytes, data) == ReadEnd::EndedEarly) {
    Alert(platform, "Input past end error, CORRECT THE FILE!");
    return FileStatus::Refused;
  }
  // The limits are not checked yet, so a file reported here can still be refused.
  if (observer != nullptr) observer->FileRead(data);
  const FileVerdict verdict = CheckFileLimits(platform.console, data, names.inputFileName);
  if (verdict == FileVerdict::Abandon) return FileStatus::Refused;
  // No return follows the stop: the analysis below relies on FatalStop not coming back.
  if (verdict == FileVerdict::TooManyEntries) {
    FatalStop({"More than 500 data entries; OX array in the program", "has been exceeded and must be increased."},
              kFatalCondition);
  }
  const double missingThreshold = AnnounceMissingPolicy(platform.console, data);
  if (observer != nullptr) observer->FileAccepted(missingThreshold);
  // Both stay null when the companion switch is 0, and the analysis then gets a null companion.
  // The file is declared first so that it outlives the object writing to it.
  std::unique_ptr<TextOutput> companionFile;
  std::unique_ptr<CompanionFile> companion;
  if (data.companionSwitch != 0) {
    companionFile = platform.files.CreateTextFile(names.baseName + ".TVI");
    // The header has to go out before the analysis is handed the companion, or it would not head
    // the file.
    WriteCompanionHeader(data, *companionFile);
    companion = std::make_unique<CompanionFile>(*companionFile);
  }
  // Handed over empty for the analysis to fill; it may still be null afterwards, hence the test
  // before closing.
  std::unique_ptr<TextOutput> resultsFile;
  const AnalysisEnd end =
      AnalyseVariables(platform, data, missingThreshold, names.baseName, companion.get(), resultsFile, observer);
  if (end == AnalysisEnd::TooManyTies) {
    FatalStop({"Number of ties > 200; the declared size of array", "Ntie%: the program must be recompiled."},
              kFatalCondition);
  }
  if (end == AnalysisEnd::BadProbability) {
    FatalStop({"CALCULATIONS ABORTED--Probability < 0 or > 1 encountered", "  in Van der Waerden test", ""},
              kFatalCondition, "Press <ENTER> to continue? ");
  }
  if (companionFile != nullptr) companionFile->Close();
  if (resultsFile != nullptr) resultsFile->Close();
  return FileStatus::Examined;
}

int RunExaminations(Platform& platform) {
  // Default-initialised: make_unique would zero the whole record before its own
  // initialisers zero the observations again.
  const std::unique_ptr<DataSet> data(new DataSet);
  std::string baseName;
  std::string bytes;
  do {
    if (!OpenDataFile(platform, baseName, bytes)) return kNormalEnd;
    // The status is dropped: after a refused file the user gets the same closing question as after
    // an examined one.
    ExamineDataFile(platform, *data, {baseName, baseName + ".TVS"}, bytes, nullptr);
    bytes.clear();
    platform.console.EndLine();
  } while (IsYes(Ask(platform.console, "Do you wish to examine ANOTHER FILE? Enter (Y/N)-->")));
  // Answering no and running out of input at the name prompt give the same exit status.
  return kNormalEnd;
}

}  // namespace torva
