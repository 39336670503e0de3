// The run's results gathered as one JSON document while the run goes: every data file
// with its header, notes and variables, each variable with its new figures.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "session/run_observer.h"
#include "stats/variable_figures.h"

namespace torva {

// A run observer that computes each analysed variable's figures and keeps the whole
// run as {"program": "torva", "version": ..., "files": [...]} for the JSON, CSV and
// HTML outputs.
class ResultsCollector final : public RunObserver {
 public:
  ResultsCollector(std::string_view version, const FigureOptions& options);

  void FileStarted(const std::string& fileName) override;
  void FileRead(const DataSet& data) override;
  void FileAccepted(double missingThreshold) override;
  void VariableAnalysed(const VariableContext& context, const Column& deviationRanks,
                        const VariableResults& results, ScreenOutcome outcome,
                        const ReportNotes& notes) override;
  void FileEnded(FileStatus status, std::string_view message) override;

  // The document as it stands; complete once the last file has ended.
  const nlohmann::json& Document() const { return document_; }

 private:
  nlohmann::json* CurrentFile();

  FigureOptions options_;
  nlohmann::json document_;
  const DataSet* data_ = nullptr;  // the file being examined, between FileRead and FileEnded
  double missingThreshold_ = 0;
};

}  // namespace torva
