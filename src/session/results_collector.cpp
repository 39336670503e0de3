// Events that come out of their order (a variable before any file was read) are
// ignored rather than trusted: the document never refers to data it was not given. A
// file's variables are written at the end of the document's text as they come; its
// fields, whose notes and status are known last but come first in key order, go in
// before them when the next file starts or the document is finished.
#include "session/results_collector.h"

#include <utility>

namespace torva {
namespace {

std::string_view StatusName(FileStatus status) {
  switch (status) {
    case FileStatus::Examined: return "examined";
    case FileStatus::NotFound: return "not found";
    case FileStatus::Unreadable: return "unreadable";
    case FileStatus::Refused: return "refused";
    case FileStatus::Stopped: return "stopped";
  }
  return "stopped";
}

// Room for a file's own fields and notes beside its variables.
constexpr std::size_t kFileFieldsSize = 4096;

}  // namespace

ResultsCollector::ResultsCollector(std::string_view version, const FigureOptions& options)
    : options_(options), version_(version) {
  BeginRun(document_);
}

void ResultsCollector::FileStarted(const std::string& fileName) {
  if (finished_) return;
  if (filePending_) WriteFile();
  file_ = DataFileRecord{};
  file_.file = fileName;
  JsonRestart(variables_, document_.depth + 1);
  JsonFlush(document_);
  variables_.text.swap(document_.text);
  fileStart_ = variables_.text.size();
  JsonBeginArray(variables_);
  filePending_ = true;
  data_ = nullptr;
}

void ResultsCollector::FileRead(const DataSet& data) {
  if (!filePending_) return;
  data_ = &data;
  file_.title = data.title;
}

void ResultsCollector::FileAccepted(double missingThreshold) {
  if (!filePending_ || data_ == nullptr) return;
  missingThreshold_ = missingThreshold;
  file_.accepted = true;
  file_.groupCount = data_->groupCount;
  file_.groupSizes = data_->groupSizes;
  file_.missingMode = data_->missingMode;
  file_.missingThreshold = missingThreshold;
  file_.notes = NotesRecord{ReportNotes{}, data_->groupCount};
  variables_.text.reserve(variables_.text.size() + VariablesTextSize(data_->variableCount, data_->groupCount) +
                          kFileFieldsSize);
}

void ResultsCollector::VariableAnalysed(const VariableContext& context, const Column& deviationRanks,
                                        const Column& valueRanks, const VariableResults& results,
                                        ScreenOutcome outcome, const ReportNotes& notes) {
  if (!filePending_ || data_ == nullptr) return;
  VariableFigures figures;
  ComputeVariableFigures({*data_, missingThreshold_, context, deviationRanks, valueRanks, results, outcome},
                         options_, figures);
  WriteVariable(variables_, {*data_, context, results, outcome, figures, options_.permutations > 0});
  file_.notes = NotesRecord{notes, data_->groupCount};
}

void ResultsCollector::FileEnded(FileStatus status, std::string_view message) {
  if (!filePending_) return;
  file_.status = StatusName(status);
  file_.message = message;
  data_ = nullptr;
}

void ResultsCollector::WriteFile() {
  JsonEndArray(variables_);
  JsonFlush(variables_);
  // The file's fields from the document's state (its text is with the variables), put
  // in before the variables; the document goes on from the state they end in.
  JsonWriter fields = document_;
  BeginDataFile(fields, file_);
  JsonFlush(fields);
  variables_.text.insert(fileStart_, fields.text);
  fields.text.swap(variables_.text);
  JsonEndObject(fields);
  std::swap(document_, fields);
  filePending_ = false;
}

const std::string& ResultsCollector::FinishedDocument() {
  if (!finished_) {
    if (filePending_) WriteFile();
    EndRun(document_, version_);
    JsonFlush(document_);
    document_.text += '\n';
    finished_ = true;
  }
  return document_.text;
}

}  // namespace torva
