// The summary table of a run for papers: one CSV row per file, variable and test, with
// the statistic, p-value and effect size each test is reported by, in fixed columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "export/json_results.h"

namespace torva {

// The header row, with its line feed.
std::string_view SummaryHeader();

// Appends one row per test of every variable of an accepted file of two groups or
// more, in variable order: two groups squaredRanks, smirnov, mannWhitney; three or more
// squaredRanks, kruskalWallis, vanDerWaerden, then one dunn row per pair of groups.
// Cells as the CSV table writes them (RFC 4180 quoting, LF line ends); a figure
// without value, or one that does not apply to the row, is an empty cell.
void AppendSummaryRows(std::string& table, const DataFileRecord& file, std::span<const VariableRecord> variables);

}  // namespace torva
