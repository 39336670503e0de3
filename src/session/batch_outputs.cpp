// The results collector computes the figures only when an output asks for them; the
// page's recorder keeps the values its charts draw only when the page is asked for.
// The CSV, the summary and the page read the JSON text back, so that all hold the same
// results.
#include "session/batch_outputs.h"

#include <sstream>
#include <string>

#include "export/csv_results.h"
#include "export/html_report.h"
#include "export/output_text.h"
#include "export/summary_table.h"
#include "platform/fatal_stop.h"
#include "session/batch_run.h"
#include "session/observer_list.h"
#include "session/results_collector.h"
#include "session/sample_observer.h"

namespace torva {
namespace {

std::string HtmlText(const nlohmann::json& document, const HtmlSamples& samples) {
  std::ostringstream page;
  WriteHtmlReport(page, document, samples);
  return page.str();
}

}  // namespace

int RunBatchWithOutputs(FileSystem& files, std::ostream& out, std::ostream& err,
                        const BatchOptions& options) {
  const bool results = !options.jsonPath.empty() || !options.csvPath.empty() || !options.htmlPath.empty() ||
                       !options.summaryPath.empty();
  ResultsCollector collector(TORVA_VERSION, FigureOptions{options.permutations, options.seed});
  SampleObserver samples;
  ObserverList observers;
  if (results) observers.Add(collector);
  if (!options.htmlPath.empty()) observers.Add(samples);
  int status = RunBatch(files, out, err, options, observers.Empty() ? nullptr : &observers);
  std::string failure;
  const auto fail = [&] {
    err << "torva: " << failure << '\n';
    status = kFileFailure;
  };
  if (!results) return status;
  if (options.csvPath.empty() && options.htmlPath.empty() && options.summaryPath.empty()) {
    // The JSON alone: its text goes out piece by piece and is never held whole.
    OutputText json(options.jsonPath);
    collector.WriteDocument(json);
    if (!json.Close(failure)) fail();
    return status;
  }
  const std::string& text = collector.FinishedDocument();
  if (!options.jsonPath.empty() && !WriteOutputText(text, options.jsonPath, failure)) fail();
  // The writer's own text, well-formed by construction.
  const nlohmann::json document = nlohmann::json::parse(text);
  if (!options.csvPath.empty() && !WriteCsv(document, options.csvPath, failure)) fail();
  if (!options.summaryPath.empty() && !WriteSummary(document, options.summaryPath, failure)) fail();
  if (!options.htmlPath.empty() &&
      !WriteOutputText(HtmlText(document, samples.Samples()), options.htmlPath, failure)) {
    fail();
  }
  return status;
}

}  // namespace torva
