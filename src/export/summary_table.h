// The summary table of a run for papers: one CSV row per file, variable and test, with
// the statistic, p-value and effect size each test is reported by, in fixed columns.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace torva {

// The header row and one row per test of every variable of every examined file, in
// file and variable order: two groups squaredRanks, smirnov, mannWhitney; three or
// more squaredRanks, kruskalWallis, vanDerWaerden, then one dunn row per pair of
// groups. Cells as the CSV table writes them (RFC 4180 quoting, LF line ends); a
// figure without value, or one that does not apply to the row, is an empty cell.
std::string SummaryText(const nlohmann::json& document);

// SummaryText's rows without the header row, for a run whose files are written one at
// a time; SummaryHeader is the header row with its line feed.
std::string SummaryRows(const nlohmann::json& document);
std::string_view SummaryHeader();

// Writes SummaryText to path, or to standard output for "-" (masked: as a terminal is
// to show it). False: failure says why.
bool WriteSummary(const nlohmann::json& document, const std::string& path, std::string& failure,
                  bool masked = false);

}  // namespace torva
