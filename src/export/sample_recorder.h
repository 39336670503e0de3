// What the HTML page draws beyond the results document: each variable's valid values
// per group in entry order, its missing entries, and the classes of its two-group test.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/records.h"

namespace torva {

struct VariableSamples {
  int v = 0;
  ScreenOutcome outcome = ScreenOutcome::Skip;
  std::array<std::vector<double>, kMaxGroups + 1> values;  // valid values of group g
  GroupCounts missing{};                                   // missing entries of group g
  int missingTotal = 0;
  bool hasClassBounds = false;  // the Kolmogorov-Smirnov test formed its classes
  std::array<double, 16> classBounds{};  // lowest valid entry, then the 15 upper bounds
  std::string screeningMessage;          // for a skipped variable
};

// One data file, in the order the run took them up.
struct FileSamples {
  int groupCount = 0;
  std::vector<VariableSamples> variables;
};

struct HtmlSamples {
  std::vector<FileSamples> files;
};

// The samples of variable v of the run's file-th data file (from 0), or null.
const VariableSamples* FindSamples(const HtmlSamples& samples, std::size_t file, int v);

// The samples of variable v of file, or null.
const VariableSamples* FindSamples(const FileSamples& file, int v);

// Fed with a run's events in their order (a file taken up, read, accepted, then each
// variable analysed) and keeping copies of what it needs, so that nothing refers to
// the data set once the next file is read.
class SampleRecorder {
 public:
  void FileStarted();
  void FileRead(const DataSet& data);
  void FileAccepted(double missingThreshold);
  void VariableAnalysed(const VariableContext& context, ScreenOutcome outcome);
  const HtmlSamples& Samples() const { return samples_; }

  // Drops the files recorded so far, once their page parts are written.
  void Forget() { samples_.files.clear(); }

 private:
  HtmlSamples samples_;
  const DataSet* data_ = nullptr;
  double missingThreshold_ = 0;
};

}  // namespace torva
