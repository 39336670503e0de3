// Times the analysis of the largest files (10 variables of 500 entries, in 2 and in 15
// groups) without an observer, and with the results collected and written out as JSON
// and CSV text: the cost the --json and --csv outputs add to a run.
#include <benchmark/benchmark.h>

#include <memory>

#include "export/csv_results.h"
#include "export/json_results.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "session/analysis_driver.h"
#include "session/results_collector.h"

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
    benchmark::DoNotOptimize(JsonText(collector.Document()));
    if (csv) benchmark::DoNotOptimize(CsvText(collector.Document()));
  }
}

void BM_AnalysisWithJson(benchmark::State& state) { AnalyseCollected(state, false); }
BENCHMARK(BM_AnalysisWithJson)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_AnalysisWithJsonAndCsv(benchmark::State& state) { AnalyseCollected(state, true); }
BENCHMARK(BM_AnalysisWithJsonAndCsv)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva
