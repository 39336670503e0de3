// The batch run drives ExamineDataFile, the dialogue's own examination, with an
// answering console, so that its files are the dialogue's byte for byte. A file's
// screen text is held until the file ends: then it goes to standard output, or, for a
// file not examined, it is the message for standard error.
#include "session/batch_run.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records.h"
#include "import/csv_import.h"
#include "import/data_file_writer.h"
#include "intake/refusal_hint.h"
#include "intake/trailing_items.h"
#include "platform/clocks.h"
#include "platform/console_output.h"
#include "platform/control_character.h"
#include "core/exit_status.h"
#include "session/answering_console.h"
#include "session/examination_loop.h"

namespace torva {
namespace {

// The console a stop (too many ties or entries, a bad normal-score probability, an
// output file that cannot be written) writes to: its lines, kept for standard error.
// In a batch run a stop ends only its file.
class StopLines : public Console {
 public:
  void Clear() override {}
  void MoveTo(int, int) override {}
  void Write(std::string_view text) override { text_ += text; }
  void EndLine() override { text_ += '\n'; }
  bool ReadLine(std::string& line) override {
    line.clear();
    return true;
  }
  void Bell() override {}
  std::string Take() { return std::exchange(text_, std::string()); }

 private:
  std::string text_;
};

// Screen lines as one message: each line without its blanks around it, the empty
// lines left out, joined by one blank.
std::string OneLine(const std::string& text) {
  std::string message;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!message.empty()) message += ' ';
    message += line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return message;
}

// Items after the last observation are read by nobody: most likely a case added
// without its group's size raised.
std::string StrayWarning(int count) {
  return "warning: " + std::to_string(count) +
         (count == 1 ? " item follows the last observation and is" : " items follow the last observation and are") +
         " not read (a case added without changing the group sizes?)\n";
}

int StatusOf(FileStatus status, ExitStatus stop) {
  switch (status) {
    case FileStatus::Examined:
      return kNormalEnd;
    case FileStatus::Stopped:
      return stop;
    case FileStatus::NotFound:
    case FileStatus::Unreadable:
    case FileStatus::Refused:
      break;
  }
  return kFileNotExamined;
}

// 2, then 1, then 3, then 0.
int Seriousness(int status) {
  switch (status) {
    case kFileFailure:
      return 3;
    case kFatalCondition:
      return 2;
    case kFileNotExamined:
      return 1;
    default:
      return 0;
  }
}

int MoreSerious(int a, int b) { return Seriousness(b) > Seriousness(a) ? b : a; }

class BatchRun {
 public:
  BatchRun(FileSystem& files, std::ostream& out, std::ostream& err, const BatchOptions& options,
           RunObserver* observer)
      : console_({!options.noResults, !options.noMessages}),
        platform_{console_, clock_, files},
        out_(out),
        err_(err),
        quiet_(options.quiet),
        csvOptions_(options.csv),
        terminal_(options.terminalOutput),
        observer_(observer) {}

  // Examines one file; its exit status. An allocation that fails ends the file, its
  // output files closed on the way out, and is passed on: the run cannot go on.
  int Examine(const std::string& file) {
    try {
      return ExamineFile(file);
    } catch (const std::bad_alloc&) {
      err_ << "torva: " << BatchFileNames(file, csvOptions_).inputFileName << ": Cannot allocate memory\n";
      throw;
    }
  }

 private:
  int ExamineFile(const std::string& file) {
    const bool csv = IsCsvFile(file);
    const DataFileNames names = BatchFileNames(file, csvOptions_);
    if (observer_ != nullptr) observer_->FileStarted(file);
    std::string bytes;
    std::string failure;
    switch (platform_.files.ReadWholeFile(names.inputFileName, bytes, failure)) {
      case OpenStatus::NotFound:
        return End(names, FileStatus::NotFound, "File not found");
      case OpenStatus::Failed:
        return End(names, FileStatus::Unreadable, "File cannot be read: " + failure);
      case OpenStatus::Opened:
        break;
    }
    if (csv && !Imported(file, bytes, failure)) {
      return End(names, FileStatus::Refused, failure,
                 "a CSV FILE is read as torva import reads it and takes its options (--group COLUMN, "
                 "--wide, ...); torva import FILE.csv writes it as a data file");
    }
    const Examination examination = ExamineDataFile(platform_, stopLines_, *data_, names, bytes, observer_);
    const FileStatus status = examination.status;
    if (status == FileStatus::Refused) {
      return End(names, status, OneLine(console_.TakeText()), RefusalHint(bytes));
    }
    const TrailingItems trailing = ReadTrailingItems(bytes, data_->declared.end, data_->groupCount);
    if (!trailing.groupNames.empty() && observer_ != nullptr) observer_->GroupNamesFound(trailing.groupNames);
    if (trailing.strayItems > 0) err_ << "torva: " << names.inputFileName << ": " << StrayWarning(trailing.strayItems);
    const int written = Show(console_.TakeText());
    return MoreSerious(End(names, status, OneLine(stopLines_.Take()), {}, examination.stop), written);
  }

  // The bytes of a data file written from the CSV file's bytes, with its group names;
  // false, with the import's message, when the CSV cannot be imported.
  bool Imported(const std::string& file, std::string& bytes, std::string& message) {
    ImportOptions options = csvOptions_;
    options.csvPath = file;
    ImportProblem problem;
    std::vector<std::string> groupNames;
    if (!ImportBytes(bytes, options, FileTitle(file), *data_, problem, &groupNames)) {
      message = ProblemText(problem);
      return false;
    }
    bytes = DataFileText(*data_, groupNames);
    return true;
  }

  // Tells standard error the message of a file and the hint to its cause, the
  // observer how the file ended.
  int End(const DataFileNames& names, FileStatus status, const std::string& message,
          const std::string& hint = {}, ExitStatus stop = kNormalEnd) {
    if (!message.empty()) err_ << "torva: " << names.inputFileName << ": " << message << '\n';
    if (!message.empty() && !hint.empty()) err_ << "torva: " << names.inputFileName << ": hint: " << hint << '\n';
    if (observer_ != nullptr) observer_->FileEnded(status, status == FileStatus::Examined ? "" : message);
    return StatusOf(status, stop);
  }

  // Writes a file's screen text out; 2 when standard output cannot be written.
  int Show(const std::string& text) {
    if (!quiet_) out_ << (terminal_ ? MaskedForTerminal(text) : text);
    return FlushedStatus(out_, err_, kNormalEnd);
  }

  AnsweringConsole console_;
  SkippingClock clock_;
  Platform platform_;
  std::ostream& out_;
  std::ostream& err_;
  bool quiet_;
  ImportOptions csvOptions_;
  bool terminal_;  // out is a terminal: its text masked
  RunObserver* observer_;
  StopLines stopLines_;
  std::unique_ptr<DataSet> data_ = std::make_unique<DataSet>();
};

}  // namespace

// An extension .TVS in any letter case is taken off for the base name; the data file
// is opened by the name as given. A CSV file is read as it is named, and the files of
// its examination are those an import and examination of it would write.
DataFileNames BatchFileNames(const std::string& file, const ImportOptions& csv) {
  if (IsCsvFile(file)) {
    constexpr std::string_view kDataFileExtension = ".TVS";  // the extension DataFilePath ends with
    ImportOptions options = csv;
    options.csvPath = file;
    const std::string dataFile = DataFilePath(options);
    return {dataFile.substr(0, dataFile.size() - kDataFileExtension.size()), file};
  }
  constexpr std::string_view kExtension = ".TVS";
  const bool hasExtension =
      file.size() >= kExtension.size() &&
      std::equal(kExtension.begin(), kExtension.end(), file.end() - kExtension.size(),
                 [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
  if (!hasExtension) return {file, file + std::string(kExtension)};
  return {file.substr(0, file.size() - kExtension.size()), file};
}

int RunBatch(FileSystem& files, std::ostream& out, std::ostream& err, const BatchOptions& options,
             RunObserver* observer) {
  BatchRun run(files, out, err, options, observer);
  int status = kNormalEnd;
  for (const std::string& file : options.files) {
    status = MoreSerious(status, run.Examine(file));
    if (status == kFileFailure) break;
  }
  return status;
}

}  // namespace torva
