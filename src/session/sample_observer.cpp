// The recorder needs neither the ranks, the results nor the notes (the results document
// carries those), nor a file's end: a file not examined simply keeps no variables.
#include "session/sample_observer.h"

namespace torva {

void SampleObserver::FileStarted(const std::string&) { recorder_.FileStarted(); }

void SampleObserver::FileRead(const DataSet& data) { recorder_.FileRead(data); }

void SampleObserver::FileAccepted(double missingThreshold) { recorder_.FileAccepted(missingThreshold); }

void SampleObserver::VariableAnalysed(const VariableContext& context, const Column&, const Column&,
                                      const VariableResults&, ScreenOutcome outcome, const ReportNotes&) {
  recorder_.VariableAnalysed(context, outcome);
}

void SampleObserver::FileEnded(FileStatus, std::string_view) {}

}  // namespace torva
