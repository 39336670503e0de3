// The run's results gathered a data file at a time: each variable's new figures beside
// its results, handed on as the file's records and written as the JSON document.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/json_results.h"
#include "export/output_text.h"
#include "figures/variable_figures.h"
#include "session/run_observer.h"

namespace torva {

// A variable of a data file as kept until the file is complete: its facts, results and
// figures.
struct CollectedVariable {
  VariableFacts facts;
  VariableResults results;
  ScreenOutcome outcome;
  VariableFigures figures;
};

// A data file's records once all its fields are known.
struct CollectedFile {
  const DataFileRecord& file;
  std::span<const CollectedVariable> variables;
  bool monteCarlo;  // permutations asked for: every test carries pMonteCarlo
};

// The records the writers read of each variable of a collected file.
std::vector<VariableRecord> VariableRecords(const CollectedFile& file);

// Where each data file's records go once they are complete, in the run's order: the
// writers of the outputs other than the JSON document read them there.
class CollectedFileSink {
 public:
  virtual void FileCollected(const CollectedFile& file) = 0;

 protected:
  ~CollectedFileSink() = default;
};

// A run observer that computes each analysed variable's figures and writes the whole
// run as {"files": [...], "program": "torva", "version": ...}, the text of the JSON
// output. It keeps one data file's records at a time: a file is complete when the
// next file starts or the document is finished; then its text is written, its records
// go to the file sink, and they are dropped.
class ResultsCollector final : public RunObserver {
 public:
  ResultsCollector(std::string_view version, const FigureOptions& options);

  // From now on each file's text goes on to json and its records to files (when not
  // null) as soon as the file is complete, so that the text of earlier files is not
  // kept; WriteDocument is then to be given the same json sink. With json null no text
  // is written at all: the records alone go to files.
  void Stream(TextSink* json, CollectedFileSink* files);

  void FileStarted(const std::string& fileName) override;
  void FileRead(const DataSet& data) override;
  void FileAccepted(double missingThreshold) override;
  void VariableAnalysed(const VariableContext& context, const Column& deviationRanks, const Column& valueRanks,
                        const VariableResults& results, ScreenOutcome outcome,
                        const ReportNotes& notes) override;
  void FileEnded(FileStatus status, std::string_view message) override;
  void GroupNamesFound(std::span<const std::string> names) override;

  // Closes the document and writes to sink the text not yet written, in pieces of
  // about 64 KB: without Stream, the text of every file before the last one is held
  // until then; with it, only what is left of the last file. Two-blank indents, LF line
  // ends, a final line feed. Only the first call writes; events after it are ignored.
  void WriteDocument(TextSink& sink);

  // The same text whole, kept for later calls; for a collector that does not stream.
  const std::string& FinishedDocument();

 private:
  void CompleteFile(TextSink* sink);

  FigureOptions options_;
  std::string version_;
  JsonWriter document_;        // the run's text up to the files written out
  bool filePending_ = false;   // file_ and variables_ hold a file not yet complete
  DataFileRecord file_;        // its fields as far as they are known
  std::vector<CollectedVariable> variables_;  // the file's, kept until it is complete
  bool finished_ = false;
  std::string finishedText_;   // the document whole, once FinishedDocument asked for it
  const DataSet* data_ = nullptr;  // the file being examined, between FileRead and FileEnded
  double missingThreshold_ = 0;
  bool text_ = true;                     // the JSON text is written
  TextSink* json_ = nullptr;             // where each file's text goes as it is written
  CollectedFileSink* files_ = nullptr;   // where each file's records go then
};

}  // namespace torva
