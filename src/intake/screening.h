// Screening of a data file: its limits, its missing-data policy, and for each variable
// the valid values per group and whether the variable can be analysed.
#pragma once

#include <string>

#include "analysis/variable_analysis.h"
#include "intake/records.h"
#include "platform/console.h"

namespace torva {

// Abandon: the message was shown and answered. TooManyEntries: more than kMaxEntries
// data entries, which the store cannot hold; nothing was shown.
enum class FileVerdict { Accept, Abandon, TooManyEntries };

// Tests the group count, the header figures and the number of data entries, in this
// order.
FileVerdict CheckFileLimits(Console& console, const DataSet& data, const std::string& inputFileName);

// Shows the note of the file's missing-data mode, waits for a line and returns
// missingThreshold: a value is valid only when strictly greater than it.
double AnnounceMissingPolicy(Console& console, const DataSet& data);

// Counts the valid values of variable v per group into context, sets rankColumn to 0
// for every missing entry, and shows the messages of the verdict of a variable that
// cannot be tested; returns the verdict's outcome.
ScreenOutcome ShowScreening(Console& console, const DataSet& data, int v, double missingThreshold,
                            const ScreeningVerdict& verdict, VariableContext& context);

// ShowScreening with the verdict of the screening rules on variable v's valid counts.
ScreenOutcome ScreenVariable(Console& console, const DataSet& data, int v, double missingThreshold,
                             VariableContext& context);

}  // namespace torva
