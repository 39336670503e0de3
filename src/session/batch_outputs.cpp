// The results collector computes the figures only when an output asks for them; the
// page's recorder keeps the values its charts draw only when the page is asked for.
// Every output is written as the run goes, a data file at a time, so that no more than
// one file's records are held: the JSON text as the collector writes it, and the CSV,
// the summary and the page each written by its own writer from the same records.
// Before anything is written, the outputs are checked against the run's files.
#include "session/batch_outputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "export/csv_results.h"
#include "export/html_report.h"
#include "export/output_text.h"
#include "export/summary_table.h"
#include "core/exit_status.h"
#include "session/batch_run.h"
#include "session/examination_loop.h"
#include "session/observer_list.h"
#include "session/output_paths.h"
#include "session/progress_bar.h"
#include "session/results_collector.h"
#include "session/sample_observer.h"

namespace torva {
namespace {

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

// An output written as the run goes. A file is written through OutputText, to a
// temporary file that takes its name when closed; standard output is gathered and
// written when the run ends, so that it follows the run's own text as it always did.
// An allocation that fails on the way fails the output alone.
class StreamedOutput final : public TextSink {
 public:
  StreamedOutput(const std::string& path, bool masked) : path_(path), masked_(masked) {
    if (path != "-") file_.emplace(path, masked);
  }

  void Write(std::string_view piece) override {
    if (outOfMemory_) return;
    try {
      if (file_) {
        file_->Write(piece);
      } else {
        text_ += piece;
      }
    } catch (const std::bad_alloc&) {
      FailForMemory();
    }
  }

  void FailForMemory() {
    outOfMemory_ = true;
    std::string().swap(text_);
  }

  // False: failure says why the output could not be written whole.
  bool Close(std::string& failure) {
    if (outOfMemory_) {
      failure = OutOfMemory(path_);
      return false;
    }
    if (file_) return file_->Close(failure);
    try {
      return WriteOutputText(text_, path_, failure, masked_);
    } catch (const std::bad_alloc&) {
      failure = OutOfMemory(path_);
      return false;
    }
  }

 private:
  std::string path_;
  bool masked_ = false;
  std::optional<OutputText> file_;  // none: standard output
  std::string text_;                // standard output's text until the run ends
  bool outOfMemory_ = false;
};

// What the collector's document is finished into when no JSON output is asked for: it
// then writes no text.
class NoText final : public TextSink {
 public:
  void Write(std::string_view) override {}
};

// The run's outputs, each opened before the run when asked for.
struct RunOutputs {
  std::optional<StreamedOutput> json, csv, summary, html;
};

// The CSV, the summary and the page, each given a data file's part as the file is
// collected. The page's start names the title of the run's only file: in a run of one
// file it is written with the file's section, which then goes out piece by piece; in a
// run of more, the first file's section is held until a second file comes or the run
// ends.
class FileOutputs final : public CollectedFileSink {
 public:
  FileOutputs(RunOutputs& outputs, SampleObserver& samples, std::size_t fileCount)
      : outputs_(outputs), samples_(samples), fileCount_(fileCount) {}

  void FileCollected(const CollectedFile& file) override {
    ++files_;
    try {
      records_ = VariableRecords(file);
    } catch (const std::bad_alloc&) {
      for (auto* output : {&outputs_.csv, &outputs_.summary, &outputs_.html}) {
        if (*output) (*output)->FailForMemory();
      }
      samples_.Forget();
      return;
    }
    Stream(outputs_.csv, [&](TextSink& csv) {
      if (files_ == 1) csv.Write(kCsvHeader);
      WriteCsvRows(csv, file.file, records_);
    });
    Add(outputs_.summary, [&] {
      std::string rows(files_ == 1 ? SummaryHeader() : std::string_view());
      AppendSummaryRows(rows, file.file, records_);
      return rows;
    });
    if (outputs_.html) Section(file.file);
    samples_.Forget();
  }

  // The page's start and the held section when no second file came, and its end.
  void Finish() {
    if (files_ < 2 && !started_) {
      Add(outputs_.html, [&] {
        return PagePart([&](PageText& out) { WriteHtmlStart(out, heldTitle_, TORVA_VERSION); });
      });
      Add(outputs_.html, [&] { return std::move(heldSection_); });
    }
    Add(outputs_.html, [] { return PagePart(WriteHtmlEnd); });
  }

 private:
  // The text part makes, written to output when it is asked for; an allocation that
  // fails on the way fails the output.
  template <typename Part>
  static void Add(std::optional<StreamedOutput>& output, Part part) {
    Stream(output, [&](TextSink& sink) { sink.Write(part()); });
  }

  // Has write write its text to output piece by piece, when output is asked for; an
  // allocation that fails on the way fails the output.
  template <typename Write>
  static void Stream(std::optional<StreamedOutput>& output, Write write) {
    if (!output) return;
    try {
      write(*output);
    } catch (const std::bad_alloc&) {
      output->FailForMemory();
    }
  }

  // What write puts on the page.
  template <typename Write>
  static std::string PagePart(Write write) {
    PageText page;
    write(page);
    return page.Take();
  }

  // Writes the file's section; the first one is held, and written after the page's
  // start once a second one comes.
  void Section(const DataFileRecord& file) {
    const HtmlSamples& samples = samples_.Samples();
    const FileSamples* const drawn = samples.files.empty() ? nullptr : &samples.files.back();
    const auto section = [&] { return PagePart([&](PageText& out) { WriteHtmlFile(out, file, records_, drawn); }); };
    if (fileCount_ == 1) {
      started_ = true;
      Add(outputs_.html, [&] { return PagePart([&](PageText& out) { WriteHtmlStart(out, OnlyTitle(file), TORVA_VERSION); }); });
      Stream(outputs_.html, [&](TextSink& sink) {
        PageText out(&sink);
        WriteHtmlFile(out, file, records_, drawn);
        out.Finish();
      });
      return;
    }
    if (files_ == 1) {
      try {
        heldTitle_ = OnlyTitle(file);
        heldSection_ = section();
      } catch (const std::bad_alloc&) {
        outputs_.html->FailForMemory();
      }
      return;
    }
    if (files_ == 2) {
      Add(outputs_.html, [] { return PagePart([](PageText& out) { WriteHtmlStart(out, "", TORVA_VERSION); }); });
      Add(outputs_.html, [&] { return std::move(heldSection_); });
    }
    Add(outputs_.html, section);
  }

  RunOutputs& outputs_;
  SampleObserver& samples_;
  std::size_t fileCount_;  // the run's data files
  int files_ = 0;
  bool started_ = false;  // the page's start written
  std::vector<VariableRecord> records_;  // the file's variables, as the outputs read them
  std::string heldTitle_;    // the first file's title
  std::string heldSection_;  // the first file's section, until a second file comes
};

}  // namespace

int RunBatchWithOutputs(FileSystem& files, std::ostream& out, std::ostream& err,
                        const BatchOptions& options) {
  const std::string refused = RefusedOutputs(options);
  if (!refused.empty()) {
    err << "torva: " << refused << '\n';
    return kUsageError;
  }
  RunOutputs outputs;
  for (const auto& [output, path] : {std::pair{&outputs.json, &options.jsonPath}, {&outputs.csv, &options.csvPath},
                                     {&outputs.summary, &options.summaryPath}, {&outputs.html, &options.htmlPath}}) {
    if (!path->empty()) output->emplace(*path, options.terminalOutput);
  }
  const bool results = outputs.json || outputs.csv || outputs.summary || outputs.html;
  const bool fromRecords = outputs.csv || outputs.summary || outputs.html;
  ResultsCollector collector(TORVA_VERSION, FigureOptions{options.permutations, options.seed, options.alternative});
  SampleObserver samples;
  FileOutputs fileOutputs(outputs, samples, options.files.size());
  NoText noJson;
  TextSink& json = outputs.json ? static_cast<TextSink&>(*outputs.json) : noJson;
  collector.Stream(outputs.json ? &json : nullptr, fromRecords ? &fileOutputs : nullptr);
  ObserverList observers;
  // The collector hears of a file's start before the recorder does: the file it then
  // completes is the recorder's last one.
  if (results) observers.Add(collector);
  if (outputs.html) observers.Add(samples);
  // Long work shows its progress on a terminal, unless the run is to be quiet.
  const bool longWork = options.permutations > 0 || options.files.size() > 1;
  const bool shown = options.terminalErrors && !options.quiet && longWork;
  ProgressBar progress(err, out, options.files.size(), shown);
  if (shown) observers.Add(progress);
  int status = kNormalEnd;
  try {
    status = RunBatch(files, progress.Reports(), progress.Messages(), options, observers.Empty() ? nullptr : &observers);
    if (results) collector.WriteDocument(json);
  } catch (const std::bad_alloc&) {
    // The results of the file it ended are incomplete: no output is written.
    for (const std::string* path : {&options.jsonPath, &options.csvPath, &options.summaryPath, &options.htmlPath}) {
      if (!path->empty()) err << "torva: " << OutOfMemory(*path) << '\n';
    }
    return kFileFailure;
  }
  progress.Erase();
  if (!results) return status;
  fileOutputs.Finish();
  std::string failure;
  for (auto* output : {&outputs.json, &outputs.csv, &outputs.summary, &outputs.html}) {
    if (*output && !(*output)->Close(failure)) {
      err << "torva: " << failure << '\n';
      status = kFileFailure;
    }
  }
  return status;
}

}  // namespace torva
