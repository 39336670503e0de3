// A variable of three or more groups analysed by the program's own driver, kept with
// everything the figures read: made from its values group by group.
#pragma once

#include <memory>
#include <string>

#include "group_design.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "session/analysis_driver.h"
#include "stats/analysed_figures.h"

namespace torva {

struct Analysed : RunObserver {
  std::unique_ptr<GroupDesign> design;
  double missingThreshold = 0;
  VariableContext context;
  Column deviationRanks{};
  Column valueRanks{};
  VariableResults results;
  ScreenOutcome outcome = ScreenOutcome::Skip;

  AnalysedVariable Variable() const {
    return AnalysedVariable{design->data, missingThreshold, context, deviationRanks, valueRanks, results, outcome};
  }

  void FileStarted(const std::string&) override {}
  void FileRead(const DataSet&) override {}
  void FileAccepted(double) override {}
  void VariableAnalysed(const VariableContext& c, const Column& d, const Column& values, const VariableResults& r,
                        ScreenOutcome o, const ReportNotes&) override {
    context = c;
    deviationRanks = d;
    valueRanks = values;
    results = r;
    outcome = o;
  }
  void FileEnded(FileStatus, std::string_view) override {}
};

// Runs the driver over variable 1 of the groups, every question answered with an empty
// line; values at or below missingThreshold are missing.
inline std::unique_ptr<Analysed> Analyse(const EntryGroups& groups, double missingThreshold = -10000000.0) {
  auto analysed = std::make_unique<Analysed>();
  analysed->design = MakeValueDesign(groups, missingThreshold);
  analysed->missingThreshold = missingThreshold;
  MemoryConsole console;
  for (int i = 0; i < 10; ++i) console.Type("");
  MemoryFiles files;
  Platform platform{console, console, files};
  std::unique_ptr<TextOutput> resultsFile;
  AnalyseVariables(platform, analysed->design->data, missingThreshold, "T", nullptr, resultsFile, analysed.get());
  return analysed;
}

}  // namespace torva
