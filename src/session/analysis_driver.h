// The analysis of every variable of an accepted data file: screening, deviations and
// ranks, the tests that fit the group count, the reports and the files they go to.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "intake/records.h"
#include "platform/platform.h"
#include "session/run_observer.h"

namespace torva {

// The question after variable 1's screen report.
inline constexpr std::string_view kResultsPrompt =
    "Do you want results in an OUTPUT FILE? ENTER (Y/N)-->";

// How the analysis of a file ended: every variable analysed, or stopped at a tie group
// of more than kMaxTieGroup members, or at a normal-score probability outside (0, 1).
enum class AnalysisEnd { Completed, TooManyTies, BadProbability };

// Analyses variables 1 to variableCount, or up to the one where it stops. Appends blocks to companion when it is not
// null. After variable 1's report asks for a results file and creates baseName +
// ".TVO" into resultsFile, which the caller closes. Tells observer, when it is not
// null, of every variable.
AnalysisEnd AnalyseVariables(Platform& platform, const DataSet& data, double missingThreshold,
                             const std::string& baseName, CompanionSink* companion,
                             std::unique_ptr<TextOutput>& resultsFile, RunObserver* observer);

}  // namespace torva
