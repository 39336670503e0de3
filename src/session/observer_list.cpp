// Forwards each event of a run to every observer in turn.
#include "session/observer_list.h"

namespace torva {

// Fans each event of a run out to the added observers by direct calls, in the order of Add, so an
// exception from one keeps the event from those after it. The list holds plain pointers and owns
// nothing: an observer must outlive the events sent to it.
void ObserverList::FileStarted(const std::string& fileName) {
  for (RunObserver* observer : observers_) observer->FileStarted(fileName);
}

// Without this override the base class's empty default would drop the names silently.
void ObserverList::GroupNamesFound(std::span<const std::string> names) {
  for (RunObserver* observer : observers_) observer->GroupNamesFound(names);
}

void ObserverList::FileRead(const DataSet& data) {
  for (RunObserver* observer : observers_) observer->FileRead(data);
}

void ObserverList::FileAccepted(double missingThreshold) {
  for (RunObserver* observer : observers_) observer->FileAccepted(missingThreshold);
}

void ObserverList::VariableAnalysed(const VariableContext& context, const Column& deviationRanks,
                                    const Column& valueRanks, const VariableResults& results,
                                    ScreenOutcome outcome, const ReportNotes& notes) {
  for (RunObserver* observer : observers_) {
    observer->VariableAnalysed(context, deviationRanks, valueRanks, results, outcome, notes);
  }
}

void ObserverList::FileEnded(FileStatus status, std::string_view message) {
  for (RunObserver* observer : observers_) observer->FileEnded(status, message);
}

}  // namespace torva
