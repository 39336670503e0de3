// Times the analysis of the largest files (10 variables of 500 entries, in 2 and in 15
// groups) without an observer, and with the results collected as JSON text, and read
// back for the CSV text: the cost the --json and --csv outputs add to a run; and the
// JSON text alone, written from figures computed beforehand.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "export/csv_results.h"
#include "export/json_results.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "session/analysis_driver.h"
#include "session/results_collector.h"
#include "stats/analysed_figures.h"

namespace torva {
namespace {

// Groups as equal as 500 entries allow; entry j of variable v holds (37 v + 7 j) mod
// 1000 + 1, distinct within a variable.
std::unique_ptr<DataSet> LargestFile(int k) {
  auto data = std::make_unique<DataSet>();
  data->title = "Largest";
  data->variableCount = kMaxVariables;
  data->groupCount = k;
  data->entryCount = kMaxEntries;
  data->missingMode = 1;
  int entry = 1;
  for (int g = 1; g <= k; ++g) {
    data->groupSizes[g] = kMaxEntries / k + (g <= kMaxEntries % k ? 1 : 0);
    data->groupStart[g] = entry;
    entry += data->groupSizes[g];
  }
  data->groupStart[k + 1] = entry;
  for (int v = 1; v <= kMaxVariables; ++v) {
    data->variableNames[v] = std::string("V").append(std::to_string(v));
    for (int j = 1; j <= kMaxEntries; ++j) data->OX[v][j] = (37 * v + 7 * j) % 1000 + 1;
  }
  return data;
}

void Analyse(const DataSet& data, RunObserver* observer) {
  MemoryConsole console{"N", "N"};
  MemoryFiles files;
  Platform platform{console, console, files};
  std::unique_ptr<TextOutput> resultsFile;
  AnalyseVariables(platform, data, 0.0001, "LARGEST", nullptr, resultsFile, observer);
}

void BM_AnalysisAlone(benchmark::State& state) {
  const auto data = LargestFile(static_cast<int>(state.range(0)));
  for (auto _ : state) Analyse(*data, nullptr);
}
BENCHMARK(BM_AnalysisAlone)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond);

// The run as a batch run with --json (and with --csv too) makes it.
void AnalyseCollected(benchmark::State& state, bool csv) {
  const auto data = LargestFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ResultsCollector collector("bench", {});
    collector.FileStarted("LARGEST");
    collector.FileRead(*data);
    collector.FileAccepted(0.0001);
    Analyse(*data, &collector);
    collector.FileEnded(FileStatus::Examined, "");
    const std::string& text = collector.FinishedDocument();
    benchmark::DoNotOptimize(text.data());
    if (csv) benchmark::DoNotOptimize(CsvText(nlohmann::json::parse(text)));
  }
}

void BM_AnalysisWithJson(benchmark::State& state) { AnalyseCollected(state, false); }
BENCHMARK(BM_AnalysisWithJson)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_AnalysisWithJsonAndCsv(benchmark::State& state) { AnalyseCollected(state, true); }
BENCHMARK(BM_AnalysisWithJsonAndCsv)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond);

// Each variable's analysis and figures, kept to be written again and again.
struct AnalysedVariables final : RunObserver {
  struct Variable {
    VariableContext context;
    VariableResults results;
    ScreenOutcome outcome;
    VariableFigures figures;
  };
  const DataSet* data = nullptr;
  std::vector<Variable> variables;

  void FileStarted(const std::string&) override {}
  void FileRead(const DataSet&) override {}
  void FileAccepted(double) override {}
  void VariableAnalysed(const VariableContext& context, const Column& deviationRanks, const Column& valueRanks,
                        const VariableResults& results, ScreenOutcome outcome, const ReportNotes&) override {
    const AnalysedVariable analysed{*data, 0.0001, context, deviationRanks, valueRanks, results, outcome};
    variables.push_back(Variable{context, results, outcome, ComputeVariableFigures(analysed, {})});
  }
  void FileEnded(FileStatus, std::string_view) override {}
};

// The document of the analysed file, its fields known from the start.
void BM_JsonTextAlone(benchmark::State& state) {
  const auto data = LargestFile(static_cast<int>(state.range(0)));
  AnalysedVariables analysed;
  analysed.data = data.get();
  Analyse(*data, &analysed);
  DataFileRecord file;
  file.file = "LARGEST";
  file.title = data->title;
  file.accepted = true;
  file.groupCount = data->groupCount;
  file.groupSizes = data->groupSizes;
  file.missingMode = data->missingMode;
  file.missingThreshold = 0.0001;
  file.notes = NotesRecord{ReportNotes{}, data->groupCount};
  file.status = "examined";
  std::size_t bytes = 0;
  for (auto _ : state) {
    JsonWriter document;
    BeginRun(document);
    BeginDataFile(document, file);
    JsonBeginArray(document);
    for (const auto& v : analysed.variables) {
      WriteVariable(document, {FactsOf(*data, v.context, v.results), v.results, v.outcome, v.figures, false});
    }
    JsonEndArray(document);
    JsonEndObject(document);
    EndRun(document, "bench");
    JsonFlush(document);
    benchmark::DoNotOptimize(document.text.data());
    bytes = document.text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonTextAlone)->Arg(2)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
