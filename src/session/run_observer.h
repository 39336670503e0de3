// What the outputs beside the reports (JSON, CSV, HTML) learn of a run: each data
// file's outcome and, as the driver goes, each variable's analysis.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/records.h"

namespace torva {

// How a data file's examination ended.
enum class FileStatus { Examined, NotFound, Unreadable, Refused, Stopped };

// Told of a run's events in this order per data file: FileStarted, then FileRead and
// FileAccepted as far as the file gets, VariableAnalysed per variable, GroupNamesFound
// where the file names its groups, FileEnded.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A data file is taken up, by the name as given.
  virtual void FileStarted(const std::string& fileName) = 0;
  // The file was read to its declared point; data stays valid until FileEnded.
  virtual void FileRead(const DataSet& data) = 0;
  // The file passed its checks; its variables are analysed with this threshold.
  virtual void FileAccepted(double missingThreshold) = 0;
  // A variable after its tests (with two groups the value ranks in context.rankColumn
  // and U and U' in results; with more, the normal scores in results;
  // the value ranks in valueRanks, and with outcome Full the deviation ranks in
  // deviationRanks), or after its screening when skipped. The notes are the file's
  // flags as they stand after this variable.
  virtual void VariableAnalysed(const VariableContext& context, const Column& deviationRanks,
                                const Column& valueRanks, const VariableResults& results,
                                ScreenOutcome outcome, const ReportNotes& notes) = 0;
  // The examination ended; message holds the message texts when it was not examined.
  virtual void FileEnded(FileStatus status, std::string_view message) = 0;
  // The names of the groups, one per group, from the record after the observations;
  // told before FileEnded, and only when the file names them.
  virtual void GroupNamesFound(std::span<const std::string> names) { (void)names; }
};

}  // namespace torva
