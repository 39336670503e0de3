// Events that come out of their order (a variable before any file was read) are
// ignored rather than trusted: the document never refers to data it was not given. A
// file's fields, whose notes and status are known last, come first in key order: its
// variables are kept (their facts, results and figures) until the next file starts or
// the document is finished, and then written after the fields.
#include "session/results_collector.h"

#include <cstddef>

#include "stats/analysed_figures.h"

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

// The text goes to the sink in pieces of at least this size, each ending with a
// variable (one of 15 groups takes about 30 KB).
constexpr std::size_t kPieceSize = 64 * 1024;

// Collects the pieces of the document whole.
class WholeText final : public TextSink {
 public:
  explicit WholeText(std::string& text) : text_(text) {}
  void Write(std::string_view piece) override { text_ += piece; }

 private:
  std::string& text_;
};

// Hands the writer's text to the sink once it has grown to a piece.
void PassOn(JsonWriter& writer, TextSink* sink) {
  JsonFlush(writer);
  if (sink == nullptr || writer.text.size() < kPieceSize) return;
  sink->Write(writer.text);
  writer.text.clear();
}

}  // namespace

ResultsCollector::ResultsCollector(std::string_view version, const FigureOptions& options)
    : options_(options), version_(version) {
  BeginRun(document_);
}

void ResultsCollector::Stream(TextSink* json, CollectedFileSink* files) {
  json_ = json;
  files_ = files;
}

void ResultsCollector::FileStarted(const std::string& fileName) {
  if (finished_) return;
  if (filePending_) WriteFile(json_);
  file_ = DataFileRecord{};
  file_.file = fileName;
  variables_.clear();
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
  variables_.reserve(static_cast<std::size_t>(data_->variableCount));
}

void ResultsCollector::VariableAnalysed(const VariableContext& context, const Column& deviationRanks,
                                        const Column& valueRanks, const VariableResults& results,
                                        ScreenOutcome outcome, const ReportNotes& notes) {
  if (!filePending_ || data_ == nullptr) return;
  const AnalysedVariable analysed{*data_, missingThreshold_, context, deviationRanks, valueRanks, results, outcome};
  variables_.push_back(
      CollectedVariable{FactsOf(*data_, context, results), results, outcome, ComputeVariableFigures(analysed, options_)});
  file_.notes = NotesRecord{notes, data_->groupCount};
}

void ResultsCollector::GroupNamesFound(std::span<const std::string> names) {
  if (!filePending_) return;
  file_.groupNames.assign(names.begin(), names.end());
}

void ResultsCollector::FileEnded(FileStatus status, std::string_view message) {
  if (!filePending_) return;
  file_.status = StatusName(status);
  file_.message = message;
  data_ = nullptr;
}

// The pending file's fields, now all known, then its variables, each written from what
// was kept of it; with a sink, the text goes on to it piece by piece. The records then
// go to the file sink and are dropped.
void ResultsCollector::WriteFile(TextSink* sink) {
  BeginDataFile(document_, file_);
  JsonBeginArray(document_);
  const bool monteCarlo = options_.permutations > 0;
  for (const CollectedVariable& v : variables_) {
    WriteVariable(document_, {v.facts, v.results, v.outcome, v.figures, monteCarlo, file_.groupNames});
    PassOn(document_, sink);
  }
  JsonEndArray(document_);
  JsonEndObject(document_);
  if (files_ != nullptr) files_->FileCollected({file_, variables_, monteCarlo});
  variables_.clear();
  filePending_ = false;
}

void ResultsCollector::WriteDocument(TextSink& sink) {
  if (finished_) return;
  finished_ = true;
  if (filePending_) WriteFile(&sink);
  EndRun(document_, version_);
  JsonFlush(document_);
  document_.text += '\n';
  sink.Write(document_.text);
  document_.text.clear();
}

const std::string& ResultsCollector::FinishedDocument() {
  if (!finished_) {
    WholeText whole(finishedText_);
    WriteDocument(whole);
  }
  return finishedText_;
}

}  // namespace torva
