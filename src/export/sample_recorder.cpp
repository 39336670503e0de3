// Copies of each variable's valid values as the analysis saw them: an entry is valid
// when strictly above the file's missing threshold, as in screening and ranking.
#include "export/sample_recorder.h"

#include <utility>

#include "two_group/smirnov.h"

namespace torva {

const VariableSamples* FindSamples(const HtmlSamples& samples, std::size_t file, int v) {
  // The index counts from the last Forget, which empties the list, so one past the files recorded
  // since then gives null.
  return file < samples.files.size() ? FindSamples(samples.files[file], v) : nullptr;
}

// The pointer refers into file.variables and dangles once another variable is appended or the file
// is forgotten.
const VariableSamples* FindSamples(const FileSamples& file, int v) {
  for (const VariableSamples& variable : file.variables) {
    if (variable.v == v) return &variable;
  }
  return nullptr;
}

void SampleRecorder::FileStarted() {
  samples_.files.emplace_back();
  // Until FileRead sets it again, VariableAnalysed records nothing, so a file that was not read
  // gets no values of the previous one.
  data_ = nullptr;
}

void SampleRecorder::FileRead(const DataSet& data) { data_ = &data; }

void SampleRecorder::FileAccepted(double missingThreshold) {
  // Must be set before the file's first VariableAnalysed, which would otherwise sort entries by
  // the previous file's threshold.
  missingThreshold_ = missingThreshold;
  if (data_ != nullptr && !samples_.files.empty()) samples_.files.back().groupCount = data_->groupCount;
}

void SampleRecorder::VariableAnalysed(const VariableContext& context, ScreenOutcome outcome) {
  if (data_ == nullptr || samples_.files.empty()) return;
  const DataSet& data = *data_;
  VariableSamples variable;
  variable.v = context.v;
  variable.outcome = outcome;
  variable.screeningMessage = context.screeningMessage;
  const Column& x = data.OX[context.v];
  for (int g = 1; g <= data.groupCount; ++g) {
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      // With a threshold of -9, an entry of -9 counts as missing and -8.5 as valid; a NaN fails
      // the comparison and counts as missing.
      if (x[j] > missingThreshold_) {
        variable.values[g].push_back(x[j]);
      } else {
        ++variable.missing[g];
        ++variable.missingTotal;
      }
    }
  }
  if (data.groupCount == 2 && outcome == ScreenOutcome::Full) {
    variable.hasClassBounds = true;
    variable.classBounds = SmirnovClassBounds(x, data.entryCount, missingThreshold_);
  }
  samples_.files.back().variables.push_back(std::move(variable));
}

}  // namespace torva
