// The report of one variable of a two-group file, on the screen and in the results
// file, with the closing notes after the last variable.
#pragma once

#include "core/records.h"
#include "platform/console.h"
#include "platform/files.h"

namespace torva {

// Clears the screen and writes the report; for the last variable asks whether the
// notes are wanted and shows them after "Y" or "y". U, U' are results.U, Uprime.
void ReportTwoGroupsScreen(Console& console, const DataSet& data, const VariableContext& context,
                           const VariableResults& results, const ReportNotes& notes);

// Appends the report to the results file, and for the last variable the notes.
void ReportTwoGroupsFile(TextOutput& file, const DataSet& data, const VariableContext& context,
                         const VariableResults& results, const ReportNotes& notes);

}  // namespace torva
