// The closing notes one variable calls for: the flags its screening and its tests
// raise, the same for a data file's variable and for a table's.
#pragma once

#include "analysis/variable_analysis.h"
#include "core/records.h"

namespace torva {

// Raises in notes the flags of a variable of a file of groupCount groups, from its
// analysis: screening's small two-group case, a skipped variable of three or more
// groups, and the class tables each test found wanting. No flag is lowered.
void RaiseVariableNotes(const VariableAnalysis& analysis, int groupCount, ReportNotes& notes);

}  // namespace torva
