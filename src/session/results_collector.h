// The run's results as one JSON document: every data file with its header, notes and
// variables, each variable with its new figures, written out piece by piece at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/json_results.h"
#include "export/output_text.h"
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
  void GroupNamesFound(std::span<const std::string> names) override;

  // Closes the document and writes its text to sink in pieces of about 64 KB, so that
  // the whole text is never held at once: two-blank indents, LF line ends, a final line
  // feed. Only the first call writes; events after it are ignored.
  void WriteDocument(TextSink& sink);

  // The same text whole, for the outputs that read it back; kept for later calls.
  const std::string& FinishedDocument();

 private:
  // A variable of the file being examined, kept until the file's own fields are known.
  struct PendingVariable {
    VariableFacts facts;
    VariableResults results;
    ScreenOutcome outcome;
    VariableFigures figures;
  };

  void WriteFile(TextSink* sink);

  FigureOptions options_;
  std::string version_;
  JsonWriter document_;        // the run's text up to the files written out
  bool filePending_ = false;   // file_ and variables_ hold a file not yet written out
  DataFileRecord file_;        // its fields as far as they are known
  std::vector<PendingVariable> variables_;
  bool finished_ = false;
  std::string finishedText_;   // the document whole, once FinishedDocument asked for it
  const DataSet* data_ = nullptr;  // the file being examined, between FileRead and FileEnded
  double missingThreshold_ = 0;
};

}  // namespace torva
