// Several run observers told of one run as one: each event goes to every observer in
// the order they were added.
#pragma once

#include <vector>

#include "session/run_observer.h"

namespace torva {

class ObserverList : public RunObserver {
 public:
  void Add(RunObserver& observer) { observers_.push_back(&observer); }
  bool Empty() const { return observers_.empty(); }

  void FileStarted(const std::string& fileName) override;
  void FileRead(const DataSet& data) override;
  void FileAccepted(double missingThreshold) override;
  void VariableAnalysed(const VariableContext& context, const Column& deviationRanks, const Column& valueRanks,
                        const VariableResults& results, ScreenOutcome outcome,
                        const ReportNotes& notes) override;
  void FileEnded(FileStatus status, std::string_view message) override;
  void GroupNamesFound(std::span<const std::string> names) override;

 private:
  std::vector<RunObserver*> observers_;
};

}  // namespace torva
