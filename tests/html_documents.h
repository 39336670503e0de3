// Results documents in the run's JSON layout, built here from an examination in memory,
// and the page's samples recorded beside them: the pages of the bundled examples.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/figure_text.h"
#include "export/sample_recorder.h"
#include "intake/data_reader.h"
#include "intake/screening.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "session/analysis_driver.h"
#include "session/run_observer.h"
#include "stats/variable_figures.h"

namespace torva {

inline nlohmann::json Figure(const std::optional<double>& x) { return x ? nlohmann::json(*x) : nlohmann::json(); }

inline nlohmann::json PFigure(const PValue& p) {
  return {{"value", Figure(p.value)}, {"method", std::string(PMethodName(p.method))}};
}

// A test's class with its trailing blanks trimmed, its p-values, and its statistics,
// none when the test was not done.
inline nlohmann::json TestDocument(ClassText label, const TestFigures& figures,
                                   std::initializer_list<std::pair<const char*, std::optional<double>>> statistics) {
  std::string trimmed(label);
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  nlohmann::json test = {{"class", trimmed}, {"p", PFigure(figures.p)}, {"pApprox", PFigure(figures.pApprox)}};
  for (const auto& [key, value] : statistics) test[key] = label == kNoTest ? nlohmann::json() : Figure(value);
  return test;
}

// Builds the document and records the samples as the run goes.
class DocumentObserver : public RunObserver {
 public:
  nlohmann::json document = {{"program", "torva"}, {"version", "test"}, {"files", nlohmann::json::array()}};
  SampleRecorder recorder;

  void FileStarted(const std::string& fileName) override {
    document["files"].push_back({{"file", fileName}, {"status", "stopped"}, {"variables", nlohmann::json::array()}});
    recorder.FileStarted();
  }
  void FileRead(const DataSet& data) override {
    data_ = &data;
    File()["title"] = data.title;
    File()["groupCount"] = data.groupCount;
    File()["missingMode"] = data.missingMode;
    for (int g = 1; g <= data.groupCount; ++g) File()["groupSizes"].push_back(data.groupSizes[g]);
    recorder.FileRead(data);
  }
  void FileAccepted(double missingThreshold) override {
    threshold_ = missingThreshold;
    recorder.FileAccepted(missingThreshold);
  }
  void VariableAnalysed(const VariableContext& context, const Column& deviationRanks,
                        const VariableResults& results, ScreenOutcome outcome, const ReportNotes&) override {
    VariableFigures figures;
    ComputeVariableFigures({*data_, threshold_, context, deviationRanks, results, outcome}, {}, figures);
    nlohmann::json variable = {{"index", context.v}, {"name", data_->variableNames[context.v]},
                               {"observations", data_->entryCount}, {"valid", context.N}};
    variable["outcome"] = outcome == ScreenOutcome::Skip ? "skipped"
                          : outcome == ScreenOutcome::Full ? "full" : "mannWhitneyOnly";
    for (int g = 1; g <= data_->groupCount; ++g) {
      variable["validPerGroup"].push_back(context.validCount[g]);
      variable["medianPerGroup"].push_back(Figure(figures.medianPerGroup[g]));
    }
    if (outcome != ScreenOutcome::Skip) variable["tests"] = Tests(context, results, figures);
    File()["variables"].push_back(variable);
    recorder.VariableAnalysed(context, outcome);
  }
  void FileEnded(FileStatus status, std::string_view message) override {
    File()["status"] = status == FileStatus::Examined ? "examined" : "not found";
    if (!message.empty()) File()["message"] = std::string(message);
  }

 private:
  nlohmann::json& File() { return document["files"].back(); }

  nlohmann::json Tests(const VariableContext& c, const VariableResults& r, const VariableFigures& f) const {
    nlohmann::json tests;
    if (data_->groupCount == 2) {
      const double Z = r.mannWhitney.statistic;
      tests["mannWhitney"] = TestDocument(r.mannWhitney.label, f.mannWhitney,
                                          {{"U", c.groupWork[1]}, {"Uprime", c.groupWork[2]},
                                           {"Z", Z < 10000 ? std::optional(Z) : std::nullopt}});
      tests["mannWhitney"]["hodgesLehmann"] = {{"estimate", Figure(f.hodgesLehmann.estimate)},
                                               {"lower", Figure(f.hodgesLehmann.lower)},
                                               {"upper", Figure(f.hodgesLehmann.upper)},
                                               {"method", std::string(PMethodName(f.hodgesLehmann.method))}};
      tests["mannWhitney"]["superiority"] = Figure(f.superiority);
      tests["mannWhitney"]["rankBiserial"] = Figure(f.rankBiserial);
      tests["smirnov"] = TestDocument(r.smirnov.label, f.smirnov,
                                      {{"Dmax", r.smirnov.statistic}, {"probability", r.smirnovProbability}});
      tests["smirnov"]["D"] = Figure(f.D);
      tests["smirnov"]["pD"] = PFigure(f.pD);
      tests["squaredRanks"] = TestDocument(r.squaredRanks.label, f.squaredRanks, {{"T", r.squaredRanks.statistic}});
      return tests;
    }
    tests["squaredRanks"] = TestDocument(r.squaredRanks.label, f.squaredRanks,
                                         {{"TSQ", c.deviationTieSum}, {"T2", r.squaredRanks.statistic}});
    tests["kruskalWallis"] = TestDocument(r.kruskalWallis.label, f.kruskalWallis, {{"H", r.kruskalWallis.statistic}});
    tests["kruskalWallis"]["epsilonSquared"] = Figure(f.epsilonSquared);
    tests["kruskalWallis"]["dunn"] = nlohmann::json::array();
    for (const DunnPair& pair : f.dunn) {
      tests["kruskalWallis"]["dunn"].push_back({{"groups", {pair.i, pair.j}}, {"z", Figure(pair.z)},
                                                {"p", Figure(pair.p)}, {"pHolm", Figure(pair.pHolm)}});
    }
    tests["vanDerWaerden"] = TestDocument(r.vanDerWaerden.label, f.vanDerWaerden, {{"T1", r.vanDerWaerden.statistic}});
    return tests;
  }

  const DataSet* data_ = nullptr;
  double threshold_ = 0;
};

// The texts of every figure of the tests' tables: each number below a variable's
// "tests" as the page writes it, and the dash when some figure has no value.
inline void CollectFigureTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_number()) texts.push_back(FigureText(node));
  if (node.is_null()) texts.push_back(FigureText(node));
  if (node.is_structured()) {
    for (const nlohmann::json& member : node) CollectFigureTexts(member, texts);
  }
}

inline std::vector<std::string> TableFigureTexts(const nlohmann::json& document) {
  std::vector<std::string> texts;
  for (const nlohmann::json& file : document["files"]) {
    for (const nlohmann::json& variable : file.value("variables", nlohmann::json::array())) {
      if (variable.contains("tests")) CollectFigureTexts(variable["tests"], texts);
    }
  }
  return texts;
}

// The examination of examples/NAME.TVS in memory, every question left unanswered.
inline void ExamineExample(const std::string& name, RunObserver& observer) {
  std::ifstream in(std::string(TORVA_SOURCE_DIR "/examples/") + name + ".TVS", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MemoryConsole console;
  MemoryFiles files;
  Platform platform{console, console, files};
  auto data = std::make_unique<DataSet>();
  observer.FileStarted(name + ".TVS");
  if (bytes.empty() || ReadDataFile(bytes, *data) != ReadEnd::Complete) {
    observer.FileEnded(FileStatus::NotFound, "File not found, TRY AGAIN!");
    return;
  }
  observer.FileRead(*data);
  ASSERT_EQ(CheckFileLimits(console, *data, name + ".TVS"), FileVerdict::Accept);
  const double missingThreshold = AnnounceMissingPolicy(console, *data);
  observer.FileAccepted(missingThreshold);
  std::unique_ptr<TextOutput> resultsFile;
  AnalyseVariables(platform, *data, missingThreshold, name, nullptr, resultsFile, &observer);
  observer.FileEnded(FileStatus::Examined, "");
}

}  // namespace torva
