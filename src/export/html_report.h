// The HTML report of a run: one self-contained page (inline CSS and SVG, nothing
// fetched) with each data file's title and, per variable, its tests and charts.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

#include "export/sample_recorder.h"

namespace torva {

// Writes the page for document, the run's results in their JSON layout ("files", each
// with its "variables" and their "tests"), drawing the charts from samples, whose
// files are the document's in the same order. A figure without value shows as a dash;
// a part of the document that is missing or of another type is shown as without value.
void WriteHtmlReport(std::ostream& out, const nlohmann::json& document, const HtmlSamples& samples);

}  // namespace torva
