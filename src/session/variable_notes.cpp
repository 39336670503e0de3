/*
 * Turns one variable's analysis into note flags, adding to those already set, so calls for
 * successive variables accumulate in one ReportNotes.
 */
#include "session/variable_notes.h"

namespace torva {

void RaiseVariableNotes(const VariableAnalysis& analysis, int groupCount, ReportNotes& notes) {
  // Tested before the Skip return below, which would otherwise lose these flags for a skipped
  // variable.
  if (analysis.skipReason == SkipReason::SmallTwoGroups) {
    notes.noteSquaredRanksFewValues = true;
    notes.noteSmirnovNoCritical = true;
  }
  if (analysis.outcome == ScreenOutcome::Skip) {
    // In a file of three or more groups this note speaks of skipped variables.
    if (groupCount > 2) notes.noteSmirnovSigUndefined = true;
    return;
  }
  if (groupCount == 2) {
    if (analysis.outcome == ScreenOutcome::Full && analysis.smirnovClassUndefined) {
      notes.noteSmirnovSigUndefined = true;
    }
    if (analysis.mannWhitneyTablesUsed) notes.noteMannWhitneyUndefined = true;
    // Leaves the chi-square and critical H flags to files without exactly two groups.
    return;
  }
  if (analysis.chiSquareSmallGroups) notes.noteChiSquareSmallGroups = true;
  if (analysis.criticalHUnavailable) notes.noteCriticalHUnavailable = true;
}

}  // namespace torva
