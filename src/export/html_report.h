// The HTML report of a run: one self-contained page (inline CSS and SVG, nothing
// fetched) with each data file's title and, per variable, its tests and charts.
#pragma once

#include <span>
#include <string>

#include "export/json_results.h"
#include "export/page_text.h"
#include "export/sample_recorder.h"

namespace torva {

// The page in parts, for a run whose files are written one at a time: its start, with
// the title of the run's only file when there is one (empty: none) and the program's
// version; a data file's section from its records, drawing from its own samples (null:
// none); the page's end. A figure without value shows as a dash.
void WriteHtmlStart(PageText& out, const std::string& onlyTitle, const std::string& version);
void WriteHtmlFile(PageText& out, const DataFileRecord& file, std::span<const VariableRecord> variables,
                   const FileSamples* samples);
void WriteHtmlEnd(PageText& out);

// The title file gives the page when it is the run's only file; empty for none.
std::string OnlyTitle(const DataFileRecord& file);

}  // namespace torva
