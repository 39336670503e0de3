// The results collector computes the figures only when an output asks for them; the
// page's recorder keeps the values its charts draw only when the page is asked for.
// The CSV, the summary and the page read the JSON text back, so that all hold the same
// results. Before anything is written, the outputs are checked against the run's files.
#include "session/batch_outputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "export/csv_results.h"
#include "export/html_report.h"
#include "export/output_text.h"
#include "export/summary_table.h"
#include "platform/fatal_stop.h"
#include "session/batch_run.h"
#include "session/examination_loop.h"
#include "session/observer_list.h"
#include "session/output_paths.h"
#include "session/progress_bar.h"
#include "session/results_collector.h"
#include "session/sample_observer.h"

namespace torva {
namespace {

// The page whole; false when its stream could not grow (it fails without throwing).
bool HtmlText(const nlohmann::json& document, const HtmlSamples& samples, std::string& text) {
  std::ostringstream page;
  WriteHtmlReport(page, document, samples);
  if (!page) return false;
  text = page.str();
  return true;
}

// True for the spreadsheet a FILE's data file is imported from by default, BASE.csv
// beside it, when there is one: a regular file that is not a results table written
// by an earlier run (which begins with the table's header row).
bool IsSpreadsheet(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string header;
  std::getline(in, header);
  return header != "file,variable,test,figure,value,method";
}

// The outputs and every file that the run reads or writes, each named by its role.
std::vector<RunPath> PathsOf(const BatchOptions& options) {
  std::vector<RunPath> paths;
  for (const auto& [role, path] : {std::pair<const char*, const std::string&>{"--json", options.jsonPath},
                                   {"--csv", options.csvPath},
                                   {"--html", options.htmlPath},
                                   {"--summary", options.summaryPath}}) {
    if (!path.empty()) paths.push_back({role, path, true});
  }
  for (const std::string& file : options.files) {
    const DataFileNames names = BatchFileNames(file, options.csv);
    paths.push_back({"the data file", names.inputFileName});
    if (!options.noResults) paths.push_back({"the results file", names.baseName + ".TVO"});
    paths.push_back({"the companion file", names.baseName + ".TVI"});
    const std::string spreadsheet = names.baseName + ".csv";
    if (IsSpreadsheet(spreadsheet)) paths.push_back({"the spreadsheet", spreadsheet});
  }
  return paths;
}

// Why the outputs cannot be written without destroying a file of the run; empty when
// they can.
std::string RefusedOutputs(const BatchOptions& options) {
  const std::vector<RunPath> paths = PathsOf(options);
  for (const RunPath& output : paths) {
    if (!output.output || output.path == "-") continue;
    const std::string role = RunFileRole(output.path);
    if (!role.empty()) return output.role + " " + output.path + " has the name of " + role;
  }
  return SharedOutputPath(paths);
}

std::string OutOfMemory(const std::string& path) { return "cannot write " + path + ": " + std::strerror(ENOMEM); }

// Runs write, which fills failure when it fails; an allocation that fails on the way
// is a failed write of path.
template <typename Write>
bool Written(const std::string& path, std::string& failure, Write write) {
  try {
    return write();
  } catch (const std::bad_alloc&) {
    failure = OutOfMemory(path);
    return false;
  }
}

// The JSON text whole, and the CSV and the page read back from it. An allocation that
// fails before the text is read back fails every output not yet written.
int WriteReadingBack(ResultsCollector& collector, const HtmlSamples& samples, const BatchOptions& options,
                     std::ostream& err, int status) {
  std::string failure;
  const auto report = [&](bool written) {
    if (written) return;
    err << "torva: " << failure << '\n';
    status = kFileFailure;
  };
  bool jsonTried = options.jsonPath.empty();
  nlohmann::json document;
  try {
    const std::string& text = collector.FinishedDocument();
    jsonTried = true;
    if (!options.jsonPath.empty()) {
      report(Written(options.jsonPath, failure,
                     [&] { return WriteOutputText(text, options.jsonPath, failure, options.terminalOutput); }));
    }
    // The writer's own text, well-formed by construction.
    document = nlohmann::json::parse(text);
  } catch (const std::bad_alloc&) {
    for (const std::string* path : {&options.jsonPath, &options.csvPath, &options.summaryPath, &options.htmlPath}) {
      if (path->empty() || (path == &options.jsonPath && jsonTried)) continue;
      failure = OutOfMemory(*path);
      report(false);
    }
    return status;
  }
  if (!options.csvPath.empty()) {
    report(Written(options.csvPath, failure,
                   [&] { return WriteCsv(document, options.csvPath, failure, options.terminalOutput); }));
  }
  if (!options.summaryPath.empty()) {
    report(Written(options.summaryPath, failure,
                   [&] { return WriteSummary(document, options.summaryPath, failure, options.terminalOutput); }));
  }
  if (!options.htmlPath.empty()) {
    report(Written(options.htmlPath, failure, [&] {
      std::string page;
      if (HtmlText(document, samples, page)) {
        return WriteOutputText(page, options.htmlPath, failure, options.terminalOutput);
      }
      failure = OutOfMemory(options.htmlPath);
      return false;
    }));
  }
  return status;
}

}  // namespace

int RunBatchWithOutputs(FileSystem& files, std::ostream& out, std::ostream& err,
                        const BatchOptions& options) {
  const std::string refused = RefusedOutputs(options);
  if (!refused.empty()) {
    err << "torva: " << refused << '\n';
    return kUsageError;
  }
  const bool results = !options.jsonPath.empty() || !options.csvPath.empty() || !options.htmlPath.empty() ||
                       !options.summaryPath.empty();
  ResultsCollector collector(TORVA_VERSION, FigureOptions{options.permutations, options.seed});
  SampleObserver samples;
  ObserverList observers;
  if (results) observers.Add(collector);
  if (!options.htmlPath.empty()) observers.Add(samples);
  // Long work shows its progress on a terminal, unless the run is to be quiet.
  const bool longWork = options.permutations > 0 || options.files.size() > 1;
  const bool shown = options.terminalErrors && !options.quiet && longWork;
  ProgressBar progress(err, out, options.files.size(), shown);
  if (shown) observers.Add(progress);
  int status = kNormalEnd;
  try {
    status = RunBatch(files, progress.Reports(), progress.Messages(), options, observers.Empty() ? nullptr : &observers);
  } catch (const std::bad_alloc&) {
    // The results of the file it ended are incomplete: no output is written.
    for (const std::string* path : {&options.jsonPath, &options.csvPath, &options.summaryPath, &options.htmlPath}) {
      if (!path->empty()) err << "torva: " << OutOfMemory(*path) << '\n';
    }
    return kFileFailure;
  }
  progress.Erase();
  std::string failure;
  const auto fail = [&] {
    err << "torva: " << failure << '\n';
    status = kFileFailure;
  };
  if (!results) return status;
  if (options.csvPath.empty() && options.htmlPath.empty() && options.summaryPath.empty()) {
    // The JSON alone: its text goes out piece by piece and is never held whole.
    const bool written = Written(options.jsonPath, failure, [&] {
      OutputText json(options.jsonPath, options.terminalOutput);
      collector.WriteDocument(json);
      return json.Close(failure);
    });
    if (!written) fail();
    return status;
  }
  return WriteReadingBack(collector, samples.Samples(), options, err, status);
}

}  // namespace torva
