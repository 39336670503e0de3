// The run's results gathered as one JSON text while the run goes: every data file
// with its header, notes and variables, each variable with its new figures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "export/json_results.h"
#include "session/run_observer.h"
#include "stats/variable_figures.h"

namespace torva {

// A run observer that computes each analysed variable's figures and writes the whole
// run as {"files": [...], "program": "torva", "version": ...}, the text of the JSON
// output, which the CSV and HTML outputs read back.
class ResultsCollector final : public RunObserver {
 public:
  ResultsCollector(std::string_view version, const FigureOptions& options);

  void FileStarted(const std::string& fileName) override;
  void FileRead(const DataSet& data) override;
  void FileAccepted(double missingThreshold) override;
  void VariableAnalysed(const VariableContext& context, const Column& deviationRanks, const Column& valueRanks,
                        const VariableResults& results, ScreenOutcome outcome,
                        const ReportNotes& notes) override;
  void FileEnded(FileStatus status, std::string_view message) override;

  // Closes the document on the first call (events after it are ignored) and hands back
  // its text: two-blank indents, LF line ends, a final line feed.
  const std::string& FinishedDocument();

 private:
  void WriteFile();

  FigureOptions options_;
  std::string version_;
  JsonWriter document_;        // the run up to the files written out; its text is in
                               // variables_ while a file is pending
  bool filePending_ = false;   // file_ and variables_ hold a file not yet written out
  DataFileRecord file_;        // its fields as far as they are known
  JsonWriter variables_;       // the document's text, then the file's variables so far
  std::size_t fileStart_ = 0;  // where the file's text begins
  bool finished_ = false;
  const DataSet* data_ = nullptr;  // the file being examined, between FileRead and FileEnded
  double missingThreshold_ = 0;
};

}  // namespace torva
