// The run observer of the HTML report: hands a run's events to the recorder of the
// values its charts draw.
#pragma once

#include "export/sample_recorder.h"
#include "session/run_observer.h"

namespace torva {

class SampleObserver : public RunObserver {
 public:
  void FileStarted(const std::string& fileName) override;
  void FileRead(const DataSet& data) override;
  void FileAccepted(double missingThreshold) override;
  void VariableAnalysed(const VariableContext& context, const Column& deviationRanks, const Column& valueRanks,
                        const VariableResults& results, ScreenOutcome outcome, const ReportNotes& notes) override;
  void FileEnded(FileStatus status, std::string_view message) override;
  const HtmlSamples& Samples() const { return recorder_.Samples(); }
  void Forget() { recorder_.Forget(); }

 private:
  SampleRecorder recorder_;
};

}  // namespace torva
