// Events that come out of their order (a variable before any file was read) are
// ignored rather than trusted: the document never refers to data it was not given.
#include "session/results_collector.h"

#include "export/json_results.h"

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

}  // namespace

ResultsCollector::ResultsCollector(std::string_view version, const FigureOptions& options)
    : options_(options), document_(RunJson(version)) {}

nlohmann::json* ResultsCollector::CurrentFile() {
  nlohmann::json& files = document_["files"];
  return files.empty() ? nullptr : &files.back();
}

void ResultsCollector::FileStarted(const std::string& fileName) {
  document_["files"].push_back(DataFileJson(fileName));
  data_ = nullptr;
}

void ResultsCollector::FileRead(const DataSet& data) {
  nlohmann::json* file = CurrentFile();
  if (file == nullptr) return;
  data_ = &data;
  SetFileTitle(*file, data);
}

void ResultsCollector::FileAccepted(double missingThreshold) {
  nlohmann::json* file = CurrentFile();
  if (file == nullptr || data_ == nullptr) return;
  missingThreshold_ = missingThreshold;
  SetFileHeader(*file, *data_, missingThreshold);
}

void ResultsCollector::VariableAnalysed(const VariableContext& context, const Column& deviationRanks,
                                        const VariableResults& results, ScreenOutcome outcome,
                                        const ReportNotes& notes) {
  nlohmann::json* file = CurrentFile();
  if (file == nullptr || data_ == nullptr) return;
  VariableFigures figures;
  ComputeVariableFigures({*data_, missingThreshold_, context, deviationRanks, results, outcome}, options_,
                         figures);
  (*file)["variables"].push_back(
      VariableJson({*data_, context, results, outcome, figures, options_.permutations > 0}));
  (*file)["notes"] = NotesJson(notes, data_->groupCount);
}

void ResultsCollector::FileEnded(FileStatus status, std::string_view message) {
  nlohmann::json* file = CurrentFile();
  if (file == nullptr) return;
  SetFileEnd(*file, StatusName(status), message);
  data_ = nullptr;
}

}  // namespace torva
