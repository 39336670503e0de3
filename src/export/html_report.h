// The HTML report of a run: one self-contained page (inline CSS and SVG, nothing
// fetched) with each data file's title and, per variable, its tests and charts.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "export/sample_recorder.h"

namespace torva {

// Writes the page for document, the run's results in their JSON layout ("files", each
// with its "variables" and their "tests"), drawing the charts from samples, whose
// files are the document's in the same order. A figure without value shows as a dash;
// a part of the document that is missing or of another type is shown as without value.
void WriteHtmlReport(std::ostream& out, const nlohmann::json& document, const HtmlSamples& samples);

// The page in parts, for a run whose files are written one at a time: its start, with
// the title of the run's only file when there is one (empty: none) and the program's
// version from the document; a file's section from its object in the document's
// "files", drawing from its own samples (null: none); the page's end.
void WriteHtmlStart(std::ostream& out, const std::string& onlyTitle, const std::string& version);
void WriteHtmlFile(std::ostream& out, const nlohmann::json& file, const FileSamples* samples);
void WriteHtmlEnd(std::ostream& out);

}  // namespace torva
